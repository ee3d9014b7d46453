// Menu commands, window keys and sounds as game state.
#include <algorithm>
#include <iterator>

#include "support/GameFixture.h"
#include "support/SpySession.h"

// A game whose session remembers what was sent.
class Commands : public GameFixture {
 protected:
  TSpySession session_;
};

TEST_F(Commands, FrameRateItemsFormOneRadioGroupAndDecideSpeedFactor) {
  struct Case {
    void (*click)();
    int16_t fps;
    int interval;
    int speedFactor;
  };
  // The order makes each click move the mark away from the item checked by the row before.
  const Case cases[] = {
      {Choose60Fps, 60, 16, 1}, {Choose15Fps, 15, 66, 4}, {Choose30Fps, 30, 33, 2}};
  nulls_.Surface.Initialize();
  for (const Case& c : cases) {
    c.click();
    EXPECT_EQ(CurrentFps, c.fps);
    EXPECT_EQ(nulls_.Timer.Interval(), c.interval);
    // The marks add up as 0 or 1, so a sum of 1 means exactly one item is checked.
    EXPECT_EQ(Menu.Fps60 + Menu.Fps30 + Menu.Fps15, 1);
    FrameTick();
    // The factor is 60 / fps, so 15 fps gives 4. It is read after a tick, since the test asks for
    // it only once a frame has run.
    EXPECT_EQ(SpeedFactor, c.speedFactor);
  }
}

TEST_F(Commands, FrameRateAppliesTheRolesTiming) {
  // Each entry holds 10 plus its index, so the cadence tells which one was taken: 11 is the
  // server's at 30 fps, 13 the client's at 60.
  for (int i = 0; i < 6; ++i) Settings.NetTimings[i] = 10 + i;
  NetCadence = 3;
  Choose15Fps();
  EXPECT_EQ(NetCadence, 3) << "no role keeps the cadence";
  NetRole = TNetRole::Server;
  Choose30Fps();
  EXPECT_EQ(NetCadence, 11);
  NetRole = TNetRole::Client;
  Choose60Fps();
  EXPECT_EQ(NetCadence, 13) << "the client's entry wins";
}

TEST_F(Commands, SoundToggleFallsBackSilentlyWithoutDevice) {
  nulls_.Sound.Succeeds = false;
  ToggleSound();
  EXPECT_FALSE(SoundOn);
  nulls_.Sound.Succeeds = true;
  // The failed attempt left the sound off, so this click tries the device again and does not
  // switch off.
  ToggleSound();
  EXPECT_TRUE(SoundOn);
  EXPECT_TRUE(nulls_.Sound.Initialized());
  ToggleSound();
  EXPECT_FALSE(SoundOn);
  EXPECT_FALSE(nulls_.Sound.Initialized());
  EXPECT_TRUE(nulls_.Window.Errors.empty() && nulls_.Window.Messages.empty());
}

TEST_F(Commands, PlaySoundMarksItsBitWhetherSoundIsOnOrNot) {
  PlaySound("EXPLAYER", false);
  PlaySound("ponos", false);
  // The request bits are set even while the sound is off. Names match in either case: "EXPLAYER"
  // and "explayer" both lead to sound 1.
  EXPECT_EQ(SoundRequests, (1 << 1) | (1 << 9));
  EXPECT_EQ(nulls_.Sound.Plays[1], 0) << "sound is off";
  nulls_.Sound.Succeeds = true;
  ToggleSound();
  PlaySound("explayer", false);
  PlaySound("explayer", false);
  EXPECT_EQ(nulls_.Sound.Plays[1], 2);
}

TEST_F(Commands, MainKeyboardZeroTogglesTheCounterAndKeypadZeroDoesNot) {
  // The keypad's zero has its own key code, different from the character '0' that the main
  // keyboard sends.
  WindowKeyDown(VK_NUMPAD0, false);
  EXPECT_FALSE(ShowFps);
  WindowKeyDown('0', false);
  EXPECT_TRUE(ShowFps);
  WindowKeyDown('0', false);
  EXPECT_FALSE(ShowFps);
}

TEST_F(Commands, AltEnterSwitchesFullScreenAndRestartsTheTimer) {
  WindowKeyDown(VK_RETURN, true);
  EXPECT_TRUE(nulls_.Window.FullScreen());
  EXPECT_TRUE(nulls_.Surface.Initialized());
  EXPECT_EQ(nulls_.Surface.SurfaceWidth(), 601) << "design size before the first round";
  EXPECT_TRUE(nulls_.Timer.Enabled());
  WindowKeyDown(VK_RETURN, true);
  EXPECT_FALSE(nulls_.Window.FullScreen());
  WindowKeyDown(VK_RETURN, false);
  EXPECT_FALSE(nulls_.Window.FullScreen()) << "Enter alone does not switch";
}

TEST_F(Commands, FullScreenBeforeTheFirstRoundShowsAnEmptyScoreScreen) {
  WindowKeyDown(VK_RETURN, true);
  FrameTick();
  EXPECT_TRUE(Waiting);
  // Stops the test if nothing was drawn, since the next lines read the first record.
  ASSERT_EQ(DrawCount, 1);
  EXPECT_EQ(FrameBuffer.DrawList[0].Image, TextPrompt);
  EXPECT_EQ(int{FrameBuffer.DrawList[0].Y}, 50);  // copied: a packed field takes no reference
}

TEST_F(Commands, StatusTextShowsEveryCharacterAndEnterStartsOnlyFromTheScoreScreen) {
  EnablePlayers(2);
  WindowKeyPress('a');
  EXPECT_EQ(StatusText, "Status:97");
  WindowKeyPress(VK_RETURN);
  EXPECT_FALSE(nulls_.Surface.Initialized()) << "no round before Start";
  StartMatch();
  EXPECT_TRUE(Waiting);
  EXPECT_FALSE(nulls_.Timer.Enabled());
  WindowKeyPress(VK_RETURN);
  EXPECT_EQ(StatusText, "Status:13");
  EXPECT_FALSE(Waiting);
  EXPECT_TRUE(nulls_.Timer.Enabled());
  // Taken after the round has begun, so a difference below can only come from the second Enter.
  int variant = Arena.Variant;
  uint32_t seed = RandSeed;
  WindowKeyPress(VK_RETURN);
  EXPECT_EQ(RandSeed, seed) << "Enter during play builds nothing";
  EXPECT_EQ(Arena.Variant, variant);
}

TEST_F(Commands, CrashSystemClearsEveryPlayingFrame) {
  EnablePlayers(2);
  StartPlaying();
  ToggleClearEveryFrame();
  EXPECT_TRUE(Menu.ClearEveryFrame);
  int fills = nulls_.Surface.Fills;
  FrameTick();
  EXPECT_EQ(nulls_.Surface.Fills, fills + 1);
  ToggleClearEveryFrame();
  FrameTick();
  // The tick above adds one fill. Switching off adds another by itself, and the tick after it adds
  // none, which makes two.
  EXPECT_EQ(nulls_.Surface.Fills, fills + 2) << "the click itself clears once";
}

TEST_F(Commands, StartAbandonsTheRoundAndZeroesTheScores) {
  EnablePlayers(2);
  Scores[0] = 4;
  Scores[1] = 2;
  StartPlaying();
  FrameTick();
  // Comes in the middle of a round, with scores of 4 and 2 on the board.
  StartMatch();
  EXPECT_TRUE(Waiting);
  EXPECT_EQ(Scores[0] + Scores[1], 0);
}

// Is Client, checked or unchecked, starts the send count afresh at every third tick; checking it
// also floors the whole terrain layer. Is Server leaves the cadence as it was. Checking one role
// takes the other's mark away.
// Checking a role takes that role's send interval at the frame rate and starts counting again;
// unchecking the server changes nothing, unchecking the client goes back to every frame.
TEST_F(Commands, RoleItemsToggleAndCheckingOneTakesItsSendCadence) {
  const struct {
    void (*click)();
    int32_t cadenceBefore, countBefore;
    bool server, client;
    int32_t cadence, count;
  } steps[] = {
      {ToggleServerRole, 7, 5, true, false, 10, 0}, {ToggleClientRole, 7, 5, false, true, 13, 0},
      {ToggleClientRole, 9, 4, false, false, 1, 0}, {ToggleServerRole, 9, 4, true, false, 10, 0},
      {ToggleServerRole, 9, 4, false, false, 9, 4}, {ToggleServerRole, 8, 2, true, false, 10, 0},
      {ToggleClientRole, 9, 4, false, true, 13, 0}};
  // At 60 fps the server's entry is index 0 and the client's index 3, which gives the cadences 10
  // and 13 in the steps.
  for (int i = 0; i < 6; ++i) Settings.NetTimings[i] = 10 + i;
  Choose60Fps();
  EnablePlayers(2);
  StartPlaying();
  // The steps build on each other: the marks stay as the previous click left them, while cadence,
  // count and the wood cell are set anew. In the fifth step the server is unchecked, so 9 and 4
  // stay.
  for (const auto& step : steps) {
    NetCadence = step.cadenceBefore;
    NetFrameCount = step.countBefore;
    // Wood is laid again before each click, so floor found afterwards was made by that click.
    Arena.Terrain[CellIndex(0, 2)] = TerrainWood;
    step.click();
    EXPECT_EQ(IsServer(), step.server);
    EXPECT_EQ(IsClient(), step.client);
    EXPECT_EQ(NetCadence, step.cadence);
    EXPECT_EQ(NetFrameCount, step.count);
    EXPECT_EQ(Arena.Terrain[CellIndex(0, 2)], step.client ? TerrainFloor : TerrainWood);
  }
  // The last step checked the client, so the whole layer of 2500 cells is floor, beyond the arena
  // in play as well.
  EXPECT_EQ(std::count(std::begin(Arena.Terrain), std::end(Arena.Terrain), TerrainFloor), 2500);
  session_.ToAll.clear();
  NetCadence = 3;  // as Set Net Speed may slow it
  // The last click set the count to 0, so with a cadence of 3 the messages go out at ticks 3 and
  // 6.
  for (size_t sends : {0u, 0u, 1u, 1u, 1u, 2u}) {
    FrameTick();
    EXPECT_EQ(session_.ToAll.size(), sends) << "a key message every third tick";
  }
}
