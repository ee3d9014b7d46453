// Pads take player slots and hold the slots' keys.
#include "shell/Gamepads.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/Sizes.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// The key-byte bit (Up 1, Down 2, Left 4, Right 8, Bomb 16, Trigger 32) of each control, in
// the order of TPadControl: the d-pad, A, B, then Start and the stick, which hold no key.
constexpr uint8_t ControlBits[] = {1, 2, 4, 8, 16, 32, 0, 0, 0};
static_assert(std::size(ControlBits) == static_cast<size_t>(TPadControl::StickY) + 1);

// The directions the stick leans in, outside the dead zone.
uint8_t StickBits(int x, int y) {
  return (y < -PadDeadZone ? 1 : 0) | (y > PadDeadZone ? 2 : 0) | (x < -PadDeadZone ? 4 : 0) |
         (x > PadDeadZone ? 8 : 0);
}

std::string PlayerName(int slot) { return "Player " + std::to_string(slot + 1); }
}  // namespace

bool PadMayDrive(int slot) {
  return Settings.PlayerEnabled[slot] && (Settings.PlayerRemote[slot] != 0) == IsClient();
}

TGamepads::~TGamepads() {
  for (TPad& pad : pads_) Let(pad);
}

bool TGamepads::Poll(IPadSource& source) {
  bool changed = false;
  for (TPadEvent event; source.Poll(event);) changed |= Take(event);
  for (TPad& pad : pads_) Hold(pad);
  return changed;
}

int TGamepads::SlotOf(int32_t pad) const {
  for (const TPad& p : pads_)
    if (p.Id == pad) return p.Slot;
  return -1;
}

TGamepads::TPad* TGamepads::Find(int32_t id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const TPad& p) { return p.Id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

// One event; true when a slot was taken or freed.
bool TGamepads::Take(const TPadEvent& event) {
  TPad* pad = Find(event.Pad);
  if (event.Kind == TPadEvent::Added) {
    if (!pad) pads_.push_back({event.Pad});
    return false;
  }
  if (!pad) return false;  // a pad we never saw come
  if (event.Kind == TPadEvent::Removed) {
    Let(*pad);
    int slot = pad->Slot;
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    if (slot < 0) return false;
    StatusText = "Status: the gamepad of " + PlayerName(slot) + " was removed";
    return true;
  }
  if (event.Which == TPadControl::StickX) pad->StickX = event.Value;
  if (event.Which == TPadControl::StickY) pad->StickY = event.Value;
  return Press(*pad, event.Which, event.Value != 0);
}

// A button went down or up; A or Start on a pad without a slot asks for one.
bool TGamepads::Press(TPad& pad, TPadControl control, bool down) {
  bool asks = control == TPadControl::A || control == TPadControl::Start;
  if (pad.Slot < 0 && down && asks) {
    TakeSlot(pad);
    return true;  // the press that takes the slot lays no bomb
  }
  uint8_t bit = ControlBits[static_cast<int>(control)];
  pad.Buttons = down ? pad.Buttons | bit : pad.Buttons & ~bit;
  return false;
}

// The first slot a pad may drive that no other pad drives yet.
void TGamepads::TakeSlot(TPad& pad) {
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    if (!PadMayDrive(slot) ||
        std::any_of(pads_.begin(), pads_.end(), [slot](const TPad& p) { return p.Slot == slot; }))
      continue;
    pad.Slot = slot;
    StatusText = "Status: a gamepad drives " + PlayerName(slot);
    return;
  }
  StatusText = "Status: no free player for the gamepad";
}

// Holds the slot's keys that the pad asks for now and lets go of the others; the slot's keys
// are read afresh, since each round setup gives them anew.
void TGamepads::Hold(TPad& pad) {
  if (pad.Slot < 0) return;
  uint8_t wanted = pad.Buttons | StickBits(pad.StickX, pad.StickY);
  const uint8_t* keys = Players[pad.Slot].Keys;
  for (int i = 0; i < 6; ++i) {
    uint8_t key = (wanted >> i & 1) ? keys[i] : 0;
    if (pad.Holding[i] == key) continue;
    if (pad.Holding[i]) keyboard_.Unhold(pad.Holding[i]);
    if (key) keyboard_.Hold(key);
    pad.Holding[i] = key;
  }
}

// Lets go of every key the pad holds.
void TGamepads::Let(TPad& pad) {
  for (uint8_t& key : pad.Holding) {
    if (key) keyboard_.Unhold(key);
    key = 0;
  }
}
