// The main window's commands as game state: they run the same with a real window or none.
#include <string>

#include "bots/bots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "shell/Main.h"

void FormCreate() {
  for (int slot = 0; slot < SlotCount; ++slot)
    Platform.Images->LoadPicture(slot, SlotLayouts[slot].File);
  NetCadence = DefaultNetCadence;
  NetFrameCount = 0;
  Randomize();
}

void ConnectPlatform() {
  Platform.Surface->OnInitialize = DXDrawInitialize;
  Platform.Surface->OnFinalize = DXDrawFinalize;
  Session->OnMessage = DXPlay1Message;
  Session->OnAddPlayer = DXPlay1AddPlayer;
  Session->OnDeletePlayer = DXPlay1DeletePlayer;
}

void DXDrawInitialize() {
  WindowPaused = false;
  Platform.Timer->SetEnabled(true);
}
void DXDrawFinalize() {
  WindowPaused = true;
  Platform.Timer->SetEnabled(false);
}

void Start1Click() {
  for (int32_t& s : Scores) s = 0;
  EndTakeOvers();
  NewRound();
}

void Sound1Click() {
  SoundOn = !SoundOn;
  if (!SoundOn) {
    Platform.Sound->Finalize();
  } else if (!Platform.Sound->Initialized() && !Platform.Sound->Initialize()) {
    SoundOn = false;  // no device: stay silent without a word
  }
}

void Exit1Click() { Platform.Window->Close(); }

namespace {
// One frame-rate command: rate, timer interval and its radio item.
void SetFrameRate(int16_t fps, int intervalMs) {
  CurrentFps = fps;
  Platform.Timer->SetInterval(intervalMs);
  Menu.N60Framespersecond1 = fps == 60;
  Menu.N30Framespersecond1 = fps == 30;
  Menu.N15Framespersecond1 = fps == 15;
  ApplyNetSpeed();
}

// The three rates the menu offers and their timer intervals.
struct TFrameRate {
  int16_t Fps;
  int IntervalMs;
};
constexpr TFrameRate FrameRates[] = {{60, 16}, {30, 33}, {15, 66}};
}  // namespace

bool FrameRateCommand(int fps) {
  for (const TFrameRate& rate : FrameRates)
    if (rate.Fps == fps) return SetFrameRate(rate.Fps, rate.IntervalMs), true;
  return false;
}

void N60Framespersecond1Click() { FrameRateCommand(60); }
void N30Framespersecond1Click() { FrameRateCommand(30); }
void N15Framespersecond1Click() { FrameRateCommand(15); }

void spec1Click() {
  if (Platform.Surface->Initialized()) {
    Platform.Surface->FillBlack();
    Platform.Surface->Flip();
  }
  Menu.spec1 = !Menu.spec1;
}
