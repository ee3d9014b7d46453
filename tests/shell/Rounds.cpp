// Round setup, the round phases and scoring.
#include <vector>

#include "settings/Extras.h"
#include "support/GameFixture.h"
#include "support/SpySession.h"

// A game whose session remembers what was sent.
class Rounds : public GameFixture {
 protected:
  TSpySession session_;
};

TEST_F(Rounds, MonsterCountSpawnsOneMoreThanItSays) {
  Settings.ArenaWidth = Settings.ArenaHeight = 15;
  struct Case {
    int16_t count;
    int monsters;
  };
  for (Case c : {Case{-1, 0}, Case{0, 1}, Case{5, 6}}) {
    Settings.MonsterCount = c.count;
    NewRound();
    int inUse = 0;
    for (TMonster* m : Monsters) inUse += m && m->InUse;
    EXPECT_EQ(inUse, c.monsters) << "MonsterCount " << c.count;
  }
}

// Each round whose arena differs from the surface sizes the window and the surface to it, as
// the first round does; a round of the same size moves nothing.
TEST_F(Rounds, WindowFollowsEveryRoundWhoseArenaSizeDiffers) {
  EnablePlayers(2);
  struct Case {
    int16_t w, h;
    int sizings;  // SizeToArena calls so far
  };
  const Case rounds[] = {{21, 15, 1}, {21, 15, 1}, {31, 21, 2},
                         {9, 21, 3},  {9, 21, 3},  {21, 15, 4}};
  for (const Case& c : rounds) {
    Settings.ArenaWidth = c.w;
    Settings.ArenaHeight = c.h;
    StartMatch();
    EXPECT_EQ(nulls_.Window.Sizings, c.sizings) << c.w << "x" << c.h;
    EXPECT_EQ(nulls_.Window.SizedW, c.w);
    EXPECT_EQ(nulls_.Window.SizedH, c.h);
    EXPECT_EQ(nulls_.Surface.SurfaceWidth(), c.w * 32);
    EXPECT_EQ(nulls_.Surface.SurfaceHeight(), c.h * 32);
    EXPECT_TRUE(nulls_.Surface.Initialized());
  }
}

// Sizes outside 1 to 50 cells are clamped before the window and the surface take them.
TEST_F(Rounds, WindowTakesTheClampedArenaSize) {
  EnablePlayers(2);
  Settings.ArenaWidth = 60;
  Settings.ArenaHeight = -2;
  StartMatch();
  EXPECT_EQ(nulls_.Window.SizedW, 50);
  EXPECT_EQ(nulls_.Window.SizedH, 1);
  EXPECT_EQ(nulls_.Surface.SurfaceWidth(), 1600);
  EXPECT_EQ(nulls_.Surface.SurfaceHeight(), 32);
}

TEST_F(Rounds, SetupPreparesPlayersAndLeavesTheScoreScreen) {
  EnablePlayers(2);
  Settings.PlayerWarcraft[1] = 1;
  StartMatch();
  EXPECT_TRUE(Players[0].Alive && Players[1].Alive);
  EXPECT_FALSE(Players[2].Alive);
  EXPECT_TRUE(TookPart[0] && TookPart[1] && !TookPart[2]);
  EXPECT_TRUE(Players[1].Warcraft);
  EXPECT_EQ(Players[0].Keys[0], VK_UP);
  EXPECT_EQ(RoundEndCountdown, -1);
  EXPECT_TRUE(Waiting);
  EXPECT_EQ(nulls_.Images.Files[SlotMap], "map2.bmp");

  Settings.PlayerWarcraft[1] = 0;
  Settings.PlayerEnabled[1] = 0;
  WindowKeyPress(VK_RETURN);
  EXPECT_TRUE(Players[1].Warcraft) << "the warrior look stays for the run";
  EXPECT_FALSE(Players[1].Alive) << "a disabled slot leaves play";
  EXPECT_TRUE(TookPart[1]) << "and stays on the score screen";
}

TEST_F(Rounds, ShowMapAutoBonusStartsTheReveal) {
  EnablePlayers(2);
  Settings.AutoBonuses[6] = 1;
  Settings.BonusTimes[6] = 300;
  NewRound();
  EXPECT_EQ(Arena.ShowMapTime, 300);
}

TEST_F(Rounds, LastPlayerStandingScoresThreeSecondsLaterAtEveryRate) {
  struct Case {
    void (*click)();
    int frames;
  };
  for (auto [click, frames] :
       {Case{Choose60Fps, 180}, Case{Choose30Fps, 90}, Case{Choose15Fps, 45}}) {
    ResetGame();
    SetUp();
    EnablePlayers(1);
    click();
    StartPlaying();
    int ticks = 0;
    while (!Waiting && ticks < 1000) FrameTick(), ++ticks;
    EXPECT_EQ(ticks, frames + 1) << "the last tick ends the round and shows the scores";
    EXPECT_EQ(Scores[0], 1);
    EXPECT_FALSE(nulls_.Timer.Enabled());
  }
}

// When the last players die, together or during the ending countdown, the next tick shows the
// score screen and nobody scores.
TEST_F(Rounds, NoOneScoresWhenTheLastPlayersDie) {
  const struct {
    const char* name;
    std::vector<int> first;  // slots that die first
    int ticks;               // ticks before the others die
    bool counting;           // the ending countdown runs by then
  } cases[] = {{"together", {}, 1, false}, {"during the countdown", {1}, 10, true}};
  for (const auto& c : cases) {
    ResetGame();
    SetUp();
    EnablePlayers(2);
    StartPlaying();
    for (int slot : c.first) Players[slot].Alive = false;
    for (int i = 0; i < c.ticks; ++i) FrameTick();
    EXPECT_EQ(RoundEndCountdown > 0, c.counting) << c.name;
    Players[0].Alive = Players[1].Alive = false;
    FrameTick();
    EXPECT_TRUE(Waiting) << c.name;
    EXPECT_EQ(Scores[0] + Scores[1], 0) << c.name;
  }
}

// With sudden death the pillars reach the four idle players in their corners in spiral order,
// (0,0), (6,0), (6,6) and (0,6) on 7 x 7: the last dies before the ending countdown is out, at
// every rate and with GodMode for the whole round, and nobody scores. On 8 x 8 player 4 starts
// inside the pillar at (7,7), and is crushed when the closing passes it, with the 11th pillar.
TEST_F(Rounds, SuddenDeathEndsARoundOfIdlePlayersWhenThePillarsReachTheLast) {
  const struct {
    int16_t size;
    void (*click)();
    bool god;
    int ticks;  // the last corner's pillar falls two ticks before: 1 s, then a pillar every 0.2 s
  } cases[] = {{7, Choose60Fps, false, 60 + 18 * 12 + 2},
               {7, Choose60Fps, true, 60 + 18 * 12 + 2},
               {7, Choose15Fps, false, 15 + 18 * 3 + 2},
               {8, Choose60Fps, false, 60 + 14 * 12 + 2}};
  for (const auto& c : cases) {
    ResetGame();
    SetUp();
    EnablePlayers(4);
    Settings.ArenaWidth = Settings.ArenaHeight = c.size;
    Settings.AutoBonuses[3] = c.god;
    Settings.BonusTimes[3] = -1;
    Extras.SuddenDeath = true;
    Extras.SuddenDeathAfterSeconds = 1;
    Extras.SuddenDeathEveryFrames = 12;
    c.click();
    StartPlaying();
    int ticks = 0;
    while (!Waiting && ticks < 5000) FrameTick(), ++ticks;
    EXPECT_EQ(ticks, c.ticks) << c.size << " GodMode " << c.god;
    EXPECT_EQ(Scores[0] + Scores[1] + Scores[2] + Scores[3], 0);
  }
}

// A window whose surface is released (on its way to full screen) pauses the game of either
// role: no rule runs and nothing is sent until the surface is back.
TEST_F(Rounds, TicksDoNothingWhileTheWindowCannotShowFrames) {
  EnablePlayers(2);
  StartPlaying();
  NetCadence = 1;
  for (TNetRole role : {TNetRole::Server, TNetRole::Client}) {
    NetRole = role;
    nulls_.Surface.Finalize();
    const int32_t frames = FrameCount, netFrames = NetFrameCount;
    const size_t sent = session_.ToAll.size();
    FrameTick();
    EXPECT_EQ(FrameCount, frames);
    EXPECT_EQ(NetFrameCount, netFrames);
    EXPECT_EQ(session_.ToAll.size(), sent);
    nulls_.Surface.Initialize();
    FrameTick();
    EXPECT_EQ(session_.ToAll.size(), sent + 1) << "the role's message once it is back";
    NetRole = TNetRole::None;
  }
  FrameTick();
  EXPECT_EQ(FrameCount, 2) << "the server's frame and this one";
}

// A host with no window plays on whatever its surface can do: the rules and the frame
// messages need no drawing.
TEST_F(Rounds, AHostPlaysOnASurfaceThatCannotDraw) {
  EnablePlayers(2);
  NetRole = TNetRole::Server;
  NetCadence = 1;
  StartPlaying();
  nulls_.Surface.Lost = true;
  Players[1].Alive = false;
  for (int tick = 0; tick < 5; ++tick) FrameTick();
  EXPECT_EQ(FrameCount, 5);
  EXPECT_EQ(RoundEndCountdown, 180 / SpeedFactor - 4);
  EXPECT_GT(DrawCount, 0) << "the draw list is recorded for the clients";
  EXPECT_EQ(session_.ToAll.size(), 7u) << "two score screens, then five frames";
}
