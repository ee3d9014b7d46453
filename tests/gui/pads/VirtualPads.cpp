// Gamepads through SDL's game-controller part, played with SDL's virtual joysticks.
#include <SDL.h>

#include <QDir>
#include <QStatusBar>
#include <QTest>

#include "platform/sdl/SdlGamepads.h"
#include "shell/Gamepads.h"
#include "shell/qt/GamepadPump.h"
#include "shell/qt/MainForm.h"
#include "support/GameFixture.h"

namespace {
// A virtual pad with a game-controller layout, attached for the lifetime of the object.
class TVirtualPad {
 public:
  TVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "OrbaFulm test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
    id_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
  }
  ~TVirtualPad() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
  }
  bool Attached() const { return joystick_ != nullptr; }
  int32_t Id() const { return id_; }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down);
  }
  void Axis(SDL_GameControllerAxis a, int16_t value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
  }
  void Tap(SDL_GameControllerButton b, TGamepads& pads, IPadSource& source) {
    Button(b, true);
    pads.Poll(source);
    Button(b, false);
    pads.Poll(source);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  int32_t id_ = -1;
};
}  // namespace

class VirtualPads : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(sdl_.Started()) << SDL_GetError();
    EnablePlayers(2);
    const uint8_t wasd[6] = {68, 64, 46, 49, 62, 50};  // W, S, A, D, Q, E
    std::memcpy(Settings.PlayerKeys[1], wasd, 6);
    StartPlaying();
  }
  // n frames of play with the pads read before each, as the window does.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      pads_.Poll(sdl_);
      FrameTick();
    }
  }
  // Whether any key of the two players is down in a fresh snapshot.
  static bool AnyPlayerKeyDown() {
    Keyboard.Refresh();
    for (int i = 0; i < 2; ++i)
      for (uint8_t key : Players[i].Keys)
        if (Keyboard.Down(key)) return true;
    return false;
  }

  TSdlGamepads sdl_;
  TGamepads pads_{Keyboard};
};

TEST_F(VirtualPads, SecondPadWalksAndBombsWithPlayer2) {
  TVirtualPad first, second;
  ASSERT_TRUE(first.Attached() && second.Attached()) << SDL_GetError();
  pads_.Poll(sdl_);
  first.Tap(SDL_CONTROLLER_BUTTON_A, pads_, sdl_);
  second.Tap(SDL_CONTROLLER_BUTTON_START, pads_, sdl_);
  EXPECT_EQ(pads_.SlotOf(first.Id()), 0);
  EXPECT_EQ(pads_.SlotOf(second.Id()), 1);
  EXPECT_EQ(StatusText, "Status: a gamepad drives Player 2");
  ASSERT_EQ(Players[1].X, 0);
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frames(30);
  EXPECT_GE(Players[1].X, 1);
  EXPECT_EQ(Players[0].X, 0);
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(2);
  ASSERT_NE(Bombs, nullptr);
  EXPECT_EQ(Bombs->Owner, 1);
}

TEST_F(VirtualPads, UnpluggingWhileHoldingLeavesNoKeyHeld) {
  for (int round = 0; round < 12; ++round) {
    {
      TVirtualPad pad;
      ASSERT_TRUE(pad.Attached()) << SDL_GetError();
      pads_.Poll(sdl_);
      pad.Tap(SDL_CONTROLLER_BUTTON_A, pads_, sdl_);
      pad.Button(SDL_CONTROLLER_BUTTON_A, true);
      pad.Button(SDL_CONTROLLER_BUTTON_B, true);
      pad.Button(round % 2 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
      pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, round % 3 ? 30000 : -30000);
      pads_.Poll(sdl_);
      ASSERT_TRUE(AnyPlayerKeyDown()) << "round " << round;
      Frames(round % 4);
    }  // unplugged with everything held
    Frames(1);
    EXPECT_FALSE(AnyPlayerKeyDown()) << "round " << round;
  }
}

// The window reads the pads itself and its status line names the player a pad takes.
TEST(VirtualPadWindow, StatusLineNamesThePlayerAPadTakes) {
  ResetGame();
  Settings.PlayerEnabled[0] = Settings.PlayerEnabled[1] = 1;
  Settings.PlayerRemote[0] = 1;
  const QString old = QDir::currentPath();
  QDir::setCurrent(OF_SOURCE_DIR "/assets");  // the window reads its pictures at start-up
  {
    TMainForm form;
    form.Prepare();  // the pads come with the rest of what waits for the first window
    TVirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    // The window's pump sees the pad first: a button already down when it comes sends nothing.
    QTest::qWait(2 * TGamepadPump::IdlePollMs);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    const QString taken = "Status: a gamepad drives Player 2";
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.statusBar()->currentMessage() == taken; }))
        << form.statusBar()->currentMessage().toStdString();
  }
  QDir::setCurrent(old);
  ResetGame();
}
