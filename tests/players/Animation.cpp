// The walk cycle and the looks that timed powers give and take back.
#include <vector>

#include "PlayerFixture.h"

using Animation = PlayerFixture;

// Patterns over 60 frames of walking right at 60 frames a second.
static std::vector<int> WalkRight(TPlayer& p) {
  std::vector<int> patterns;
  for (int frame = 1; frame <= 60; ++frame) {
    Step(p);
    if (frame % 10 == 0) patterns.push_back(p.Pattern);
  }
  return patterns;
}

TEST_F(Animation, OrdinaryPlayersWalkOnFourFramesWarriorsOnFive) {
  OpenArena(21, 3);
  Hold({VK_RIGHT});
  TPlayer& p = Start(0, 0, 0);
  EXPECT_EQ(WalkRight(p), (std::vector<int>{1, 2, 3, 0, 1, 2}));
  TPlayer& w = Start(0, 0, 0);
  w.Warcraft = true;
  EXPECT_EQ(WalkRight(w), (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(Animation, TheWalkFrameChangesEveryTenSixtiethsAtEveryRate) {
  OpenArena(21, 3);
  for (int factor : {1, 2, 4}) {
    SpeedFactor = factor;
    TPlayer& p = Start(0, 0, 0);
    Hold({VK_RIGHT});
    Steps(p, 10 / factor - 1);
    EXPECT_EQ(p.Pattern, 0) << "factor " << factor;
    Step(p);
    EXPECT_EQ(p.Pattern, 1) << "factor " << factor;
  }
}

TEST_F(Animation, TurningAndStoppingShowTheFirstFrameOfTheFacing) {
  TPlayer& p = Start(0, 2, 2);
  Hold({VK_RIGHT});
  Steps(p, 10);
  ASSERT_EQ(p.Pattern, 1);
  Hold({VK_DOWN});
  Step(p);  // turns: between two columns it walks right first
  EXPECT_EQ(p.Facing, 3);
  EXPECT_EQ(p.Pattern, 15);
  EXPECT_EQ(p.AnimDelay, 0);
  Hold({});
  Steps(p, 3);
  EXPECT_EQ(p.Pattern, 15);
  EXPECT_EQ(p.AnimDelay, 0);
  p.Pattern = 5;  // the start look of an automatic Monster form
  p.Facing = 0;
  Step(p);
  EXPECT_EQ(p.Pattern, 0);
}

// When Freeze or Monster counts down to its end, the ordinary look of the facing comes back.
TEST_F(Animation, TheEndOfFreezeOrMonsterFormResetsTheLook) {
  struct Case {
    const char* name;
    int freeze, monster;
    bool reset;
  };
  const Case cases[] = {
      {"Freeze ends", 1, 0, true},
      {"Monster form ends", 0, 1, true},
      {"Freeze ends in Monster form", 1, 50, true},
      {"Freeze runs on", 2, 0, false},
      {"lasting Freeze", -1, 0, false},
  };
  for (const Case& c : cases) {
    TPlayer& p = Start(2, 2, 2);
    p.Facing = 1;
    p.Pattern = 9;
    p.AnimDelay = 6;
    p.SpriteBase = 40 + 80;
    p.FreezeTime = c.freeze;
    p.MonsterTime = c.monster;
    Step(p);
    EXPECT_EQ(p.SpriteBase, c.reset ? 40 : 120) << c.name;
    EXPECT_EQ(p.Pattern, c.reset ? 5 : 9) << c.name << ": a frozen player keeps its picture";
  }
}

TEST_F(Animation, PositivePowersCountDownLastingOnesStay) {
  TPlayer& p = Start(0, 2, 2);
  p.TriggerTime = 3, p.BombClipTime = 1, p.BombLiveTime = -1, p.NoClipTime = 2;
  p.GodTime = 5, p.MultiBombTime = 0, p.FreezeTime = 4, p.MonsterTime = 6;
  int ticks = p.Ticks;
  Steps(p, 2);
  EXPECT_EQ(p.Ticks, ticks + 2);
  EXPECT_EQ(p.TriggerTime, 1);
  EXPECT_EQ(p.BombClipTime, 0);
  EXPECT_EQ(p.BombLiveTime, -1);
  EXPECT_EQ(p.NoClipTime, 0);
  EXPECT_EQ(p.GodTime, 3);
  EXPECT_EQ(p.MultiBombTime, 0);
  EXPECT_EQ(p.FreezeTime, 2);
  EXPECT_EQ(p.MonsterTime, 4);
}
