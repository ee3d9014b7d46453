// What each frame records for the clients, and the score screen.
#include <algorithm>
#include <vector>

#include "support/GameFixture.h"

class DrawList : public GameFixture {
 protected:
  // An arena of w x h with pillars and floor only, players 1 and 2 in play, SpeedFactor 1.
  void OpenArena(int w, int h) {
    EnablePlayers(2);
    Settings.ArenaWidth = w;
    Settings.ArenaHeight = h;
    StartPlaying();
    SpeedFactor = 1;
    DrawCount = 0;
  }
  // The arena's and the bombs' part of a frame: their update, then their passes.
  static void ArenaAndBombs() {
    UpdateArena();
    UpdateBombs();
    ArenaPass();
    BombPass();
  }
};

TEST_F(DrawList, FloorAndPillarsAreNotRecordedButWoodBurningAndBlinkAre) {
  OpenArena(5, 5);
  Arena.Terrain[CellIndex(0, 2)] = TerrainWood;
  Arena.Terrain[CellIndex(2, 0)] = TerrainBurning1 + 2;
  Arena.Timer[CellIndex(2, 0)] = 5;
  Arena.Terrain[CellIndex(4, 2)] = TerrainWood;
  Arena.Item[CellIndex(4, 2)] = BonusPower;
  ShowMapBlink = true;
  ArenaAndBombs();
  auto tiles = RecordsOf(SlotMap);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0].X, 0);
  EXPECT_EQ(tiles[0].Y, 64);
  EXPECT_EQ(tiles[0].Pattern, TerrainWood);
  EXPECT_EQ(tiles[1].Pattern, TerrainBurning1 + 2) << "recorded without the variant";
  EXPECT_EQ(tiles[2].Pattern, TerrainWoodShown);
}

// The reveal counts down one per playing frame; hidden bonuses show in the phases where the
// remaining time div (20 div SpeedFactor) is odd. From 45 frames: at 60 fps the times 39..20
// (ticks 6..25), at 30 fps the times 39..30 and 19..10 (ticks 6..15 and 26..35).
TEST_F(DrawList, ShowMapRevealCountsDownAndBlinksWhilePlaying) {
  const struct {
    void (*rate)();
    std::vector<std::pair<int, int>> shown;  // tick ranges that show the bonus
  } rates[] = {{Choose60Fps, {{6, 25}}}, {Choose30Fps, {{6, 15}, {26, 35}}}};
  for (const auto& rate : rates) {
    OpenArena(5, 5);
    rate.rate();
    Arena.Terrain[CellIndex(4, 2)] = TerrainWood;
    Arena.Item[CellIndex(4, 2)] = BonusPower;
    Arena.ShowMapTime = 45;
    for (int tick = 1; tick <= 47; ++tick) {
      FrameTick();
      bool shown = false;
      for (auto [first, last] : rate.shown) shown |= tick >= first && tick <= last;
      ASSERT_EQ(Arena.ShowMapTime, std::max(45 - tick, 0));
      auto tiles = RecordsOf(SlotMap);
      ASSERT_EQ(tiles.size(), 1u);
      EXPECT_EQ(tiles[0].Pattern, shown ? TerrainWoodShown : TerrainWood) << "tick " << tick;
    }
  }
}

TEST_F(DrawList, LyingBonusesBlinkEveryThirdOfASecond) {
  struct Case {
    int speedFactor;
    int32_t frame;
    int pattern;
  };
  const Case cases[] = {{1, 19, BonusFreeze},      {1, 20, BonusFreeze + 13}, {1, 40, BonusFreeze},
                        {2, 10, BonusFreeze + 13}, {4, 5, BonusFreeze + 13},  {4, 4, BonusFreeze}};
  OpenArena(5, 5);
  Arena.Item[CellIndex(2, 1)] = BonusFreeze;
  for (const Case& c : cases) {
    SpeedFactor = c.speedFactor;
    FrameCount = c.frame;
    DrawCount = 0;
    ArenaAndBombs();
    auto tiles = RecordsOf(SlotMap);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].Pattern, c.pattern) << "speed " << c.speedFactor << " frame " << c.frame;
  }
}

TEST_F(DrawList, ItemExplosionInRowZeroReachesAboveTheSurface) {
  OpenArena(5, 5);
  Arena.Flame[CellIndex(2, 0)] = FlameItemExplosion + 3;
  Arena.Timer[CellIndex(2, 0)] = 3;
  ArenaAndBombs();
  auto bursts = RecordsOf(SlotExplose);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].X, 64);
  EXPECT_EQ(bursts[0].Y, -9);
  EXPECT_EQ(bursts[0].Pattern, 3);
}

TEST_F(DrawList, PlayersRecordTheirPicturesAndOverlays) {
  OpenArena(5, 5);
  Players[0].Warcraft = true;
  Players[0].Pattern = 7;
  Players[1].GodTime = 100;
  Players[1].Ticks = 17;
  DrawPlayers();
  auto warrior = RecordsOf(SlotWarrior);
  ASSERT_EQ(warrior.size(), 1u);
  EXPECT_EQ(warrior[0].X, -16);
  EXPECT_EQ(warrior[0].Y, -16);
  EXPECT_EQ(warrior[0].Pattern, 7);
  auto glow = RecordsOf(SlotInvul);
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_EQ(glow[0].Pattern, 2) << "(17 div 8) mod 3";
  EXPECT_EQ(glow[0].Y, 4 * 32 - 16);
  EXPECT_EQ(RecordsOf(SlotPlayers).size(), 1u);
}

TEST_F(DrawList, PowerLettersAreDrawnNotRecordedAndKeepTheFont) {
  OpenArena(5, 5);
  Players[0].BombLiveTime = -1;
  Players[0].MultiBombTime = 5;
  Players[0].FreezeTime = 2;
  Players[0].GodTime = 9;
  nulls_.Surface.Texts.clear();
  DrawPlayers();
  ASSERT_GE(nulls_.Surface.Texts.size(), 2u);
  auto red = nulls_.Surface.Texts[0], lime = nulls_.Surface.Texts[1];
  EXPECT_EQ(red.Bytes,
            "\xE1\xCF"
            "F");
  EXPECT_EQ(red.X, 1);
  EXPECT_EQ(red.Font.Colour, TTextColour::Red);
  EXPECT_EQ(lime.X, 3);
  EXPECT_TRUE(lime.Font.Bold);
  EXPECT_EQ(lime.Font.Size, 8);
  EXPECT_EQ(DrawCount, 3) << "two pictures and the glow, no text";

  ShowFps = true;
  DrawFpsText();
  EXPECT_EQ(nulls_.Surface.Texts.back().Bytes, "FPS: 0");
  EXPECT_TRUE(nulls_.Surface.Texts.back().Font.Bold) << "the counter keeps the last font";
}

TEST_F(DrawList, ScoreScreenListsEveryoneWhoTookPart) {
  struct Case {
    int listed;
    int promptY;
  };
  for (Case c : {Case{0, 50}, Case{2, 130}, Case{4, 210}}) {
    for (int i = 0; i < 4; ++i) TookPart[i] = i < c.listed;
    Scores[c.listed > 0 ? c.listed - 1 : 0] = 300;
    DrawCount = 0;
    DrawScoreScreen();
    ASSERT_EQ(DrawCount, 2 * c.listed + 1);
    const TDrawRecord& prompt = FrameBuffer.DrawList[DrawCount - 1];
    EXPECT_EQ(prompt.Image, TextPrompt);
    EXPECT_EQ(int{prompt.X}, 32);  // copied: a packed field takes no reference
    EXPECT_EQ(int{prompt.Y}, c.promptY);
    if (c.listed > 0) {
      const TDrawRecord& score = FrameBuffer.DrawList[DrawCount - 2];
      EXPECT_EQ(score.Image, TextScore);
      EXPECT_EQ(score.Pattern, 300 & 0xFF) << "clients see the low byte";
    }
  }
  EXPECT_EQ(nulls_.Surface.Texts.back().Bytes, "Press Enter to begin...");
}

TEST_F(DrawList, RecordingStopsAtTheCapacity) {
  DrawCount = 0;
  for (int i = 0; i < DrawListCapacity + 50; ++i) RecordDraw(i, 0, 2, 1);
  EXPECT_EQ(DrawCount, DrawListCapacity);
  EXPECT_EQ(int{FrameBuffer.DrawList[DrawListCapacity - 1].X}, DrawListCapacity - 1);
}

TEST_F(DrawList, FlamesBombsAndMonstersAreRecordedWithTheirPatterns) {
  OpenArena(5, 5);
  Arena.Flame[CellIndex(2, 1)] = FlameVertical + 1;
  Arena.Timer[CellIndex(2, 1)] = 5;
  AddBomb(4, 0, 0, 100, 1, false);
  CreateMonsters();
  TMonster& m = *Monsters[3];
  m.Place("monsters", 32, 32, 1, 2, 0.5, 22);
  m.Frame = 2;
  m.OffsetX = 16.5;  // drawn at the rounded pixel, halves to even
  ArenaAndBombs();
  DrawMonsters();
  auto flames = RecordsOf(SlotBombs);
  ASSERT_EQ(flames.size(), 2u);
  EXPECT_EQ(flames[0].Pattern, FlameVertical + 1 + 24);
  EXPECT_EQ(flames[0].Y, 32);
  EXPECT_EQ(flames[1].X, 128) << "the bomb at its cell";
  // Fuse 100 of BombTime 160: phase (160 - 100) div (160 div 7) = 2, flicker (100 div 10) mod 4
  // = 2, so pattern 2 * 4 + 2.
  EXPECT_EQ(flames[1].Pattern, 10) << "drawn before its fuse burns on";
  auto monsters = RecordsOf(SlotMonsters);
  ASSERT_EQ(monsters.size(), 1u);
  EXPECT_EQ(monsters[0].Pattern, 24);
  EXPECT_EQ(monsters[0].X, 32 + 16);
  EXPECT_EQ(monsters[0].Y, 64);
}

// The frame a bomb goes off in shows the field as it was before: the bomb's last picture, the
// wood unburnt and the bonus still lying; older bombs wait unseen. The blast shows next frame.
TEST_F(DrawList, AnExplosionShowsFromTheFrameAfterIt) {
  OpenArena(5, 5);
  Arena.Terrain[CellIndex(3, 2)] = TerrainWood;
  Arena.Item[CellIndex(2, 3)] = BonusPower;
  AddBomb(4, 4, 0, 50, 1, false);
  AddBomb(2, 2, 0, 1, 1, false);
  const auto patterns = [&](int image) {
    std::vector<int> out;
    for (const TDrawRecord& r : RecordsOf(image)) out.push_back(r.Pattern);
    return out;
  };
  ArenaAndBombs();
  ASSERT_EQ(RecordsOf(SlotBombs).size(), 1u);
  EXPECT_EQ(int{RecordsOf(SlotBombs)[0].X}, 64);
  EXPECT_EQ(patterns(SlotBombs), std::vector<int>{28}) << "the last phase of its fuse";
  EXPECT_EQ(patterns(SlotMap), (std::vector<int>{BonusPower, TerrainWood}));
  EXPECT_TRUE(RecordsOf(SlotExplose).empty());
  DrawCount = 0;
  ArenaAndBombs();
  EXPECT_EQ(patterns(SlotBombs),
            (std::vector<int>{FlameLeftEnd + 24, FlameUpEnd + 24, FlameCentre + 24, 21}));
  // Still fuse 50, held back a frame: phase (160 - 50) div 22 = 5, flicker (50 div 10) mod 4 = 1.
  EXPECT_EQ(int{RecordsOf(SlotBombs).back().X}, 128) << "the older bomb shows again";
  EXPECT_EQ(patterns(SlotMap), std::vector<int>{TerrainBurning1});
  ASSERT_EQ(RecordsOf(SlotExplose).size(), 1u);
  EXPECT_EQ(int{RecordsOf(SlotExplose)[0].Y}, 3 * 32 - 9);
}

// Two monsters burnt in the same frame ask for one "exmonster"; a frame without a death for none.
TEST_F(DrawList, MonsterDeathsSoundOncePerFrame) {
  OpenArena(5, 5);
  nulls_.Sound.Succeeds = true;
  ToggleSound();
  CreateMonsters();
  for (int i : {0, 1}) {
    Monsters[i]->Place("monsters", 32, 32, 2, 1 + 2 * i, 0.5, 22);
    Arena.Flame[CellIndex(2, 1 + 2 * i)] = FlameVertical;
    Arena.Timer[CellIndex(2, 1 + 2 * i)] = 5;
  }
  FrameTick();
  EXPECT_EQ(nulls_.Sound.Plays[2], 1);
  EXPECT_EQ(SoundRequests, 1 << 2);
  EXPECT_FALSE(Monsters[0]->Alive || Monsters[1]->Alive);
  for (int y : {1, 3}) Arena.Flame[CellIndex(2, y)] = 0;
  FrameTick();
  EXPECT_EQ(nulls_.Sound.Plays[2], 1) << "dying monsters ask for no second sound";
}
