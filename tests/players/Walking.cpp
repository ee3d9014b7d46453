// Input and walking on the grid.
#include <vector>

#include "PlayerFixture.h"

using Walking = PlayerFixture;

// With several direction keys down, Right beats Left, Left beats Down, Down beats Up.
TEST_F(Walking, LaterDirectionKeysWin) {
  struct Case {
    std::initializer_list<uint8_t> keys;
    int facing, x, y;
    long double ox, oy;
  };
  const Case cases[] = {
      {{VK_LEFT, VK_RIGHT}, 0, 2, 2, 1.5L, 0},
      {{VK_UP, VK_LEFT}, 2, 1, 2, 30.5L, 0},
      {{VK_UP, VK_DOWN}, 3, 2, 2, 0, 1.5L},
      {{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}, 0, 2, 2, 1.5L, 0},
      {{VK_UP}, 1, 2, 1, 0, 30.5L},
  };
  for (const Case& c : cases) {
    TPlayer& p = Start(0, 2, 2);
    Hold(c.keys);
    StepPlayer(p);
    EXPECT_EQ(p.Facing, c.facing) << "case facing " << c.facing;
    EXPECT_EQ(p.X, c.x);
    EXPECT_EQ(p.Y, c.y);
    EXPECT_EQ(p.OffsetX, c.ox);
    EXPECT_EQ(p.OffsetY, c.oy);
  }
}

// Asked to turn between two rows, the player first finishes onto the even one.
TEST_F(Walking, BetweenRowsThePlayerFirstReachesThePillarFreeRow) {
  struct Case {
    int y;
    int framesToAlign;
    int rowAfter;
  };
  for (Case c : {Case{2, 7, 2}, Case{3, 15, 4}}) {
    TPlayer& p = Start(0, 2, c.y);
    p.OffsetY = 10;
    Hold({VK_LEFT});
    Steps(p, c.framesToAlign - 1);
    EXPECT_NE(p.OffsetY, 0) << "row " << c.y;
    EXPECT_EQ(p.X, 2);
    StepPlayer(p);
    EXPECT_EQ(p.OffsetY, 0) << "row " << c.y;
    EXPECT_EQ(p.Y, c.rowAfter);
    EXPECT_EQ(p.X, 2);
    StepPlayer(p);
    EXPECT_EQ(p.X, 1) << "then it walks left";
    EXPECT_EQ(p.OffsetX, 30.5L);
    EXPECT_EQ(p.Facing, 2);
  }
}

TEST_F(Walking, BetweenColumnsUpFirstReachesThePillarFreeColumn) {
  TPlayer& p = Start(0, 1, 2);
  p.OffsetX = 20;
  Hold({VK_UP});
  StepPlayer(p);
  EXPECT_EQ(p.OffsetX, 21.5L) << "column 1 is odd: on toward column 2";
  EXPECT_EQ(p.OffsetY, 0);
}

TEST_F(Walking, ACellTakesTwentyOneFramesAtSpeedOneAndAHalf) {
  TPlayer& p = Start(0, 0, 0);
  Hold({VK_RIGHT});
  for (int frame = 1; frame <= 20; ++frame) {
    StepPlayer(p);
    ASSERT_EQ(p.X, 0) << "frame " << frame;
    ASSERT_EQ(p.OffsetX, 1.5L * frame) << "frame " << frame;
  }
  StepPlayer(p);
  EXPECT_EQ(p.X, 1) << "31.5 rounds to 32: the next cell is reached";
  EXPECT_EQ(p.OffsetX, 0);
}

TEST_F(Walking, WalkingLeftAtThirtyFramesSnapsOntoTheCellEdge) {
  SpeedFactor = 2;
  TPlayer& p = Start(0, 2, 0);
  Hold({VK_LEFT});
  std::vector<long double> offsets;
  for (int frame = 0; frame < 11; ++frame) {
    StepPlayer(p);
    EXPECT_EQ(p.X, 1);
    offsets.push_back(p.OffsetX);
  }
  EXPECT_EQ(offsets, (std::vector<long double>{29, 26, 23, 20, 17, 14, 11, 8, 5, 2, 0}));
}

// Below half a pixel per frame a step left or up is undone by the cell advance at once; at
// the slowest setting a step right never gets past the cell edge either.
TEST_F(Walking, TooSlowToWalk) {
  struct Case {
    int32_t setting;
    uint8_t key;
    long double offsetX;
  };
  const Case cases[] = {{2, VK_LEFT, 0}, {2, VK_UP, 0}, {2, VK_RIGHT, 0.6L}, {1, VK_RIGHT, 0.1L}};
  for (Case c : cases) {
    Settings.InitialSpeed = c.setting;
    TPlayer& p = Start(0, 2, 2);
    Hold({c.key});
    Steps(p, 3);
    EXPECT_EQ(p.X, 2);
    EXPECT_EQ(p.Y, 2);
    EXPECT_EQ(p.OffsetY, 0);
    EXPECT_EQ(p.OffsetX, c.offsetX) << "speed " << c.setting << " key " << int(c.key);
  }
}

TEST_F(Walking, EnterableCells) {
  struct Case {
    uint8_t terrain;
    bool bomb, noClip, bombClip, enterable;
  };
  const Case cases[] = {
      {TerrainFloor, false, false, false, true},     {TerrainWood, false, false, false, false},
      {TerrainWood, false, true, false, true},       {TerrainWoodShown, false, true, false, true},
      {TerrainBurning1, false, false, false, false}, {TerrainBurning7, false, true, false, true},
      {TerrainPillar, false, true, true, false},     {TerrainFloor, true, false, false, false},
      {TerrainFloor, true, false, true, true},       {TerrainWood, true, true, false, false},
      {TerrainWood, true, true, true, true},
  };
  for (const Case& c : cases) {
    ResetArena();
    OpenArena(7, 7);
    Arena.Terrain[CellIndex(3, 2)] = c.terrain;
    if (c.bomb) AddBomb(3, 2, 1, 100, 1, false);
    TPlayer& p = Start(0, 2, 2);
    p.NoClipTime = c.noClip ? -1 : 0;
    p.BombClipTime = c.bombClip ? 7 : 0;
    EXPECT_EQ(Enterable(p, 3, 2), c.enterable)
        << "terrain " << int(c.terrain) << " bomb " << c.bomb << " noclip " << c.noClip
        << " bombclip " << c.bombClip;
  }
  TPlayer& p = Start(0, 0, 0);
  p.NoClipTime = -1;
  EXPECT_FALSE(Enterable(p, -1, 0)) << "the outside is never entered";
  EXPECT_FALSE(Enterable(p, 0, 7));
}

TEST_F(Walking, ThePlayerIsStoppedAtABombButWalksOffItsOwn) {
  TPlayer& p = Start(0, 2, 0);
  AddBomb(3, 0, 0, 100, 1, false);
  AddBomb(2, 0, 0, 100, 1, false);
  Hold({VK_RIGHT});
  Steps(p, 5);
  EXPECT_EQ(p.X, 2);
  EXPECT_EQ(p.OffsetX, 0) << "blocked by its own bomb ahead";
  Hold({VK_LEFT});
  StepPlayer(p);
  EXPECT_EQ(p.X, 1) << "but it leaves the cell it stands on";
}

TEST_F(Walking, RemotePlayersFollowTheirNetworkByteNotTheKeyboard) {
  Settings.PlayerRemote[0] = 1;
  Settings.PlayerRemote[2] = 1;
  TPlayer& p = Start(2, 2, 2);  // the second remote slot reads RemoteKeys[1]
  Hold({SlotKeys[2][3], SlotKeys[2][4]});
  RemoteKeys[0] = 8;
  StepPlayer(p);
  EXPECT_EQ(p.OffsetX, 0) << "local keys and the other remote byte are ignored";
  EXPECT_EQ(BombCount(), 0);
  RemoteKeys[1] = 4 | 16;
  StepPlayer(p);
  EXPECT_EQ(p.X, 1) << "Left from bit 4";
  EXPECT_EQ(p.Facing, 2);
  ASSERT_EQ(BombCount(), 1) << "Bomb from bit 16";
  EXPECT_EQ(Bombs->X, 2);
}

TEST_F(Walking, AFrozenPlayerNeitherMovesNorTurns) {
  TPlayer& p = Start(0, 2, 2);
  p.FreezeTime = -1;
  p.Pattern = 4;
  Hold({VK_DOWN});
  Steps(p, 12);
  EXPECT_EQ(p.OffsetY, 0);
  EXPECT_EQ(p.Facing, 0);
  EXPECT_EQ(p.Pattern, 4);
}
