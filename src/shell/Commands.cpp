// The main window's commands as game state: they run the same with a real window or none.
#include <string>

#include "bots/bots.h"
#include "net/Slots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "settings/Extras.h"
#include "shell/shell.h"

void StartUpGame() {
  for (int slot = 0; slot < SlotCount; ++slot)
    Platform.Images->LoadPicture(slot, SlotLayouts[slot].File);
  NetCadence = DefaultNetCadence;
  NetFrameCount = 0;
  Randomize();
}

// The hooks sit on the surface and session in place now; one put in later has none until this runs
// again.
void ConnectPlatform() {
  Platform.Surface->OnInitialize = StartFrameTimer;
  Platform.Surface->OnFinalize = StopFrameTimer;
  Session->OnMessage = ReceiveMessage;
  Session->OnAddPlayer = MemberJoined;
  Session->OnDeletePlayer = MemberLeft;
  OnWatcher = MemberWatches;
  Session->Census = HostCensus;
  OnHostArena = FollowHostArena;
  Session->OnNotice = [](const std::string& text) { Platform.Window->ShowMessage(text); };
  // Looked up at each call, so a key set for this run wins over the one in Extras.
  Session->SessionKey = [] {
    return NetRunNames.SessionKey.empty() ? Extras.SessionKey : NetRunNames.SessionKey;
  };
}

void StartFrameTimer() {
  WindowPaused = false;
  Platform.Timer->SetEnabled(true);
}
void StopFrameTimer() {
  WindowPaused = true;
  Platform.Timer->SetEnabled(false);
}

void StartMatch() {
  for (int32_t& s : Scores) s = 0;
  EndTakeOvers();
  MatchStarting = true;
  // Forgets the slots steered in the last match, so that a member who leaves now does not hand
  // them to the computer; GiveBackSteeredSlots fills the mask again.
  SteeredThisMatch = 0;
  NewRound();
}

void ToggleSound() {
  SoundOn = !SoundOn;
  if (!SoundOn) {
    // Switching off releases the device, so switching on has to initialize it again.
    Platform.Sound->Finalize();
  } else if (!Platform.Sound->Initialized() && !Platform.Sound->Initialize()) {
    SoundOn = false;  // no device: stay silent without a word
  }
}

void ExitGame() { Platform.Window->Close(); }

namespace {
// One frame-rate command: rate, timer interval and its radio item.
void SetFrameRate(int16_t fps, int intervalMs) {
  CurrentFps = fps;
  Platform.Timer->SetInterval(intervalMs);
  Menu.Fps60 = fps == 60;
  Menu.Fps30 = fps == 30;
  Menu.Fps15 = fps == 15;
  // Comes after CurrentFps is set, as the settings keep a separate send interval for each rate.
  ApplyNetSpeed();
}

// The three rates the menu offers and their timer intervals.
struct TFrameRate {
  int16_t Fps;
  int IntervalMs;
};
// Intervals are whole milliseconds, 1000 / Fps rounded down: 1000 / 60 = 16.67 gives 16.
constexpr TFrameRate FrameRates[] = {{60, 16}, {30, 33}, {15, 66}};
}  // namespace

// A rate outside the table, such as 0, changes nothing and returns false, which lets the loading
// of settings report it.
bool ChooseFrameRate(int fps) {
  for (const TFrameRate& rate : FrameRates)
    if (rate.Fps == fps) return SetFrameRate(rate.Fps, rate.IntervalMs), true;
  return false;
}

void Choose60Fps() { ChooseFrameRate(60); }
void Choose30Fps() { ChooseFrameRate(30); }
void Choose15Fps() { ChooseFrameRate(15); }

void ToggleClearEveryFrame() {
  if (Platform.Surface->Initialized()) {
    Platform.Surface->FillBlack();
    Platform.Surface->Flip();
  }
  Menu.ClearEveryFrame = !Menu.ClearEveryFrame;
}
