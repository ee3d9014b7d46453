// Input and walking on the grid.
#include <tuple>
#include <vector>

#include "PlayerFixture.h"

using Walking = PlayerFixture;

namespace {
// A player's cell and offsets, compared in one go.
using TPlace = std::tuple<int, int, long double, long double>;
TPlace PlaceOf(const TPlayer& p) { return {p.X, p.Y, p.OffsetX, p.OffsetY}; }
}  // namespace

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
    Step(p);
    EXPECT_EQ(p.Facing, c.facing) << "case facing " << c.facing;
    EXPECT_EQ(PlaceOf(p), TPlace(c.x, c.y, c.ox, c.oy));
  }
}

// Asked to turn between two rows (columns), the player first finishes onto the pillar-free
// one: back to row 2, on to row 4, on to column 2; then it walks the asked way.
TEST_F(Walking, BetweenCellsThePlayerFirstReachesThePillarFreeLine) {
  const struct {
    uint8_t Key;
    int X, Y;
    long double OffsetX, OffsetY;
    long double FirstX, FirstY;  // offsets after the first frame
    int FramesToAlign, AlignedX, AlignedY;
    int NextX, NextY;  // cell after one more frame
    long double NextOffsetX, NextOffsetY;
    int Facing;
  } cases[] = {
      {VK_LEFT, 2, 2, 0, 10, 0, 8.5L, 7, 2, 2, 1, 2, 30.5L, 0, 2},
      {VK_LEFT, 2, 3, 0, 10, 0, 11.5L, 15, 2, 4, 1, 4, 30.5L, 0, 2},
      {VK_UP, 1, 2, 20, 0, 21.5L, 0, 8, 2, 2, 2, 1, 0, 30.5L, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.X << "," << c.Y);
    TPlayer& p = Start(0, c.X, c.Y);
    p.OffsetX = c.OffsetX;
    p.OffsetY = c.OffsetY;
    Hold({c.Key});
    Step(p);
    EXPECT_EQ(p.OffsetX, c.FirstX);
    EXPECT_EQ(p.OffsetY, c.FirstY);
    Steps(p, c.FramesToAlign - 2);
    EXPECT_NE(p.OffsetX + p.OffsetY, 0) << "not aligned yet";
    EXPECT_EQ(p.X, c.X);
    Step(p);
    EXPECT_EQ(PlaceOf(p), TPlace(c.AlignedX, c.AlignedY, 0, 0));
    Step(p);
    EXPECT_EQ(PlaceOf(p), TPlace(c.NextX, c.NextY, c.NextOffsetX, c.NextOffsetY))
        << "then it walks the asked way";
    EXPECT_EQ(p.Facing, c.Facing);
  }
}

// Frame by frame: at speed 1.5 a cell takes 21 frames (31.5 rounds to 32, the next cell); at
// 30 frames per second the player walks 3 pixels a frame and snaps onto the cell edge.
TEST_F(Walking, OffsetTracesOfACell) {
  const struct {
    int SpeedFactor, X;
    uint8_t Key;
    std::vector<long double> Offsets;
    std::vector<int> Cells;
  } traces[] = {
      {1,
       0,
       VK_RIGHT,
       {1.5, 3,    4.5, 6,    7.5, 9,    10.5, 12,   13.5, 15, 16.5,
        18,  19.5, 21,  22.5, 24,  25.5, 27,   28.5, 30,   0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {2, 2, VK_LEFT, {29, 26, 23, 20, 17, 14, 11, 8, 5, 2, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& t : traces) {
    SpeedFactor = t.SpeedFactor;
    TPlayer& p = Start(0, t.X, 0);
    Hold({t.Key});
    std::vector<long double> offsets;
    std::vector<int> cells;
    for (size_t frame = 0; frame < t.Offsets.size(); ++frame) {
      Step(p);
      offsets.push_back(p.OffsetX);
      cells.push_back(p.X);
    }
    EXPECT_EQ(offsets, t.Offsets) << "speed factor " << t.SpeedFactor;
    EXPECT_EQ(cells, t.Cells) << "speed factor " << t.SpeedFactor;
  }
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
  Step(p);
  EXPECT_EQ(p.X, 1) << "but it leaves the cell it stands on";
}

TEST_F(Walking, RemotePlayersFollowTheirNetworkByteNotTheKeyboard) {
  Settings.PlayerRemote[0] = 1;
  Settings.PlayerRemote[2] = 1;
  TPlayer& p = Start(2, 2, 2);  // the second remote slot reads RemoteKeys[1]
  Hold({SlotKeys[2][3], SlotKeys[2][4]});
  RemoteKeys[0] = 8;
  Step(p);
  EXPECT_EQ(p.OffsetX, 0) << "local keys and the other remote byte are ignored";
  EXPECT_EQ(BombCount(), 0);
  RemoteKeys[1] = 4 | 16;
  Step(p);
  EXPECT_EQ(p.X, 1) << "Left from bit 4";
  EXPECT_EQ(p.Facing, 2);
  ASSERT_EQ(BombCount(), 1) << "Bomb from bit 16";
  EXPECT_EQ(Bombs->X, 2);
}

// One record a frame: each slot's byte from what drives it, the keyboard for local slots only.
TEST_F(Walking, TheFrameInputTakesEachSlotFromItsOwnSource) {
  Settings.PlayerRemote[1] = Settings.PlayerRemote[3] = 1;
  for (int i = 0; i < 4; ++i) Start(i, 0, 0);
  ComputerLevel[2] = 1;
  ComputerKeys[2] = 32;
  RemoteKeys[0] = 16;
  RemoteKeys[1] = 2;
  Hold({SlotKeys[0][0], SlotKeys[1][0], SlotKeys[2][0], SlotKeys[3][0]});
  const TFrameInput input = GatherFrameInput();
  EXPECT_EQ(std::vector<int>(input.Keys, input.Keys + 4), (std::vector<int>{1, 16, 32, 2}));
}

// The step goes by the byte it is given, whatever the keyboard holds.
TEST_F(Walking, TheStepFollowsItsByteNotTheKeyboard) {
  TPlayer& p = Start(0, 2, 2);
  Hold({VK_LEFT});
  StepPlayer(p, 8);  // Right
  EXPECT_EQ(p.X, 2);
  EXPECT_GT(p.OffsetX, 0);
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
