// Taking bonuses: effects, sounds, time scaling and the curses on the others.
#include <functional>
#include <vector>

#include "PlayerFixture.h"

// Lays a bonus under a standing player, runs the death and pickup check on it, and compares
// timers, pictures and sound counts with the expected ones. Take does this without a step, so no
// walking or input mixes into the result. The tests share the global Players, Arena, Settings and
// SpeedFactor, and what one Take leaves behind stays for the next. A test that needs fresh values
// therefore calls Start again, and one that changes a time or the speed factor must do so before
// Take.
class PickUps : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    for (int k = 0; k < 9; ++k) Settings.BonusTimes[k] = 600;
    // The players stand on columns 0, 2, 4 and 6 of row 2, which has no pillars. With a cell each,
    // an item or flame under one of them touches no other.
    for (int i = 0; i < 4; ++i) Start(i, 2 * i, 2);
  }
  // Player `index` walks onto nothing but the bonus `code` lying where it stands.
  void Take(int index, uint8_t code) {
    TPlayer& p = Players[index];
    Arena.Item[CellIndex(p.X, p.Y)] = code;
    PlayerDeathsAndPickUp(p, p.X, p.Y);
  }
};

TEST_F(PickUps, EachBonusHasItsEffectAndSound) {
  SpeedFactor = 2;  // timed powers last 600 / 2 frames
  struct Case {
    uint8_t code;
    const char* sound;
    std::function<bool(const TPlayer&)> taken;
  };
  const Case cases[] = {
      {BonusPower, "bonus", [](const TPlayer& p) { return p.BombLength == 3; }},
      {BonusBomb, "bonus", [](const TPlayer& p) { return p.BombsLeft == 2; }},
      {BonusTrigger, "hohoho", [](const TPlayer& p) { return p.TriggerTime == 300; }},
      {BonusSpeed, "speed", [](const TPlayer& p) { return p.Speed == 2.0L; }},
      {BonusBombLive, "coolgame", [](const TPlayer& p) { return p.BombLiveTime == 300; }},
      {BonusBombClip, "bonus", [](const TPlayer& p) { return p.BombClipTime == 300; }},
      {BonusGodMode, "coolgame", [](const TPlayer& p) { return p.GodTime == 300; }},
      {BonusNoClip, "bonus", [](const TPlayer& p) { return p.NoClipTime == 300; }},
      {BonusShowMap, "bonus", [](const TPlayer&) { return Arena.ShowMapTime == 300; }},
      {BonusMonster, "coolgame",
       [](const TPlayer& p) { return p.MonsterTime == 300 && p.SpriteBase == 20 + 80; }},
  };
  for (const Case& c : cases) {
    // Starting over in each case keeps the powers from adding up: a BombLength of 3 is the initial
    // 2 plus one bonus.
    TPlayer& p = Start(1, 2, 2);
    TPlayer before = p;
    // Sound counts run on through the cases, so each case compares with the count just before its
    // own pickup.
    int plays = Plays(c.sound);
    Take(1, c.code);
    EXPECT_TRUE(c.taken(p)) << "bonus " << int(c.code);
    EXPECT_EQ(Plays(c.sound), plays + 1) << "bonus " << int(c.code);
    EXPECT_EQ(Arena.Item[CellIndex(2, 2)], 0);
    EXPECT_EQ(Players[0].MultiBombTime + Players[0].FreezeTime, 0) << "others untouched";
    EXPECT_EQ(p.Alive, before.Alive);
  }
  // The table expects 5 bonus, 1 hohoho, 1 speed and 3 coolgame sounds. A total of 10 also catches
  // a pickup that plays a second sound from this set, which the check inside the loop would miss.
  EXPECT_EQ(Plays("bonus") + Plays("hohoho") + Plays("speed") + Plays("coolgame"), 10)
      << "one sound per bonus";
}

TEST_F(PickUps, AgainMeansMoreOrAFreshStart) {
  Take(0, BonusPower);
  Take(0, BonusPower);
  EXPECT_EQ(Players[0].BombLength, 4);
  Take(0, BonusTrigger);
  // An odd remainder tells the two rules apart: adding would give 617, setting gives 600.
  Players[0].TriggerTime = 17;
  Take(0, BonusTrigger);
  EXPECT_EQ(Players[0].TriggerTime, 600) << "set, not added";
  for (int i = 0; i < 20; ++i) Take(0, BonusSpeed);
  // Equality with MaxSpeed means the speed stops at the cap instead of growing with each of the
  // twenty pickups.
  EXPECT_EQ(Players[0].Speed, MaxSpeed);
}

// A time above 5 frames is divided by SpeedFactor, 5 or less (0 and -1 too) is kept; the
// Freeze time alone is always divided, so -1 at a lower rate becomes 0.
TEST_F(PickUps, TimesScaleWithTheFrameRateAboveFiveFramesAndFreezeAlways) {
  // Division drops the fraction towards zero: 601 / 4 is 150, 90 / 4 is 22 and -1 / 2 is 0. The
  // row with time 5 shows the two rules side by side: the clip time stays 5, while the freeze
  // becomes 5 / 2 = 2.
  const struct {
    int32_t time;
    int speedFactor;
    int32_t scaled, frozen;
  } cases[] = {{600, 2, 300, 300}, {600, 4, 150, 150}, {601, 4, 150, 150}, {6, 4, 1, 1},
               {5, 2, 5, 2},       {0, 4, 0, 0},       {-1, 2, -1, 0},     {600, 1, 600, 600},
               {-1, 1, -1, -1},    {0, 1, 0, 0},       {90, 4, 22, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " at factor " << c.speedFactor);
    SpeedFactor = c.speedFactor;
    Settings.BonusTimes[2] = Settings.BonusTimes[4] = c.time;
    EXPECT_EQ(ScaleTime(c.time), c.scaled);
    Take(0, BonusBombClip);
    EXPECT_EQ(Players[0].BombClipTime, c.scaled);
    // A nonzero time beforehand makes the rows that expect 0 meaningful, since the pickup has to
    // overwrite the 40.
    Players[2].FreezeTime = 40;  // already frozen: restarted or thawed
    Take(0, BonusFreeze);
    EXPECT_EQ(Players[2].FreezeTime, c.frozen);
    // Each facing has five pictures, and the last of them, number 4, is the frozen one.
    EXPECT_EQ(Players[2].Pattern % 5, 4);
  }
}

TEST_F(PickUps, CursesFallOnEveryOtherLivingPlayer) {
  Players[3].Alive = false;
  // The frozen picture is Facing * 5 + 4, so facing 1 goes from 7 to 9 and facing 3 from 15 to 19.
  Players[0].Facing = 1, Players[0].Pattern = 7;
  Players[2].Facing = 3, Players[2].Pattern = 15;
  Take(1, BonusFreeze);
  Take(1, BonusMultiBomb);
  // Two players are cursed by each pickup, yet its sound plays once, for the pickup and not per
  // victim.
  EXPECT_EQ(Plays("freeze"), 1);
  EXPECT_EQ(Plays("ponos"), 1);
  for (int i : {0, 2}) {
    EXPECT_EQ(Players[i].FreezeTime, 600) << i;
    EXPECT_EQ(Players[i].MultiBombTime, 600) << i;
  }
  EXPECT_EQ(Players[0].Pattern, 9) << "the frozen picture of its facing";
  EXPECT_EQ(Players[2].Pattern, 19);
  EXPECT_EQ(Players[1].FreezeTime + Players[1].MultiBombTime, 0) << "not the taker";
  EXPECT_EQ(Players[3].FreezeTime + Players[3].MultiBombTime, 0) << "not the dead";
}

// A Freeze that divides to 0 only changes the picture; walking on stays in the own five.
TEST_F(PickUps, AFreezeOfNoTimeLeavesTheFrozenPictureForTheWalk) {
  SpeedFactor = 2;
  Settings.BonusTimes[4] = -1;
  TPlayer& p = Start(1, 0, 0);
  Take(0, BonusFreeze);
  EXPECT_EQ(p.FreezeTime, 0);
  EXPECT_EQ(p.Pattern, 4);
  Hold({SlotKeys[1][3]});
  std::vector<int> patterns;
  for (int frame = 0; frame < 30; ++frame) {
    Step(p);
    patterns.push_back(p.Pattern);
  }
  // The picture changes on every fifth step. The frozen 4 lasts four steps, then wraps to 0 within
  // the same facing instead of running on to 5, which belongs to the next one.
  EXPECT_EQ(std::vector<int>(patterns.begin(), patterns.begin() + 10),
            (std::vector<int>{4, 4, 4, 4, 0, 0, 0, 0, 0, 1}));
  for (int pattern : patterns) EXPECT_LE(pattern, 4) << "inside the pictures facing right";
}

TEST_F(PickUps, OnlyFloorGivesTheBonusButEveryItemUnderThePlayerIsGone) {
  TPlayer& p = Players[0];
  // Wood can be entered only while NoClipTime is nonzero, so this gives the player a valid reason
  // to stand there.
  p.NoClipTime = -1;
  Arena.Terrain[CellIndex(p.X, p.Y)] = TerrainWood;
  Take(0, BonusBomb);
  EXPECT_EQ(p.BombsLeft, 1) << "nothing taken through the wood";
  EXPECT_EQ(Arena.Item[CellIndex(p.X, p.Y)], 0) << "the hidden bonus is wiped out";
  EXPECT_EQ(Plays("bonus"), 0);
}

TEST_F(PickUps, AKilledPlayerStillTakesTheBonus) {
  TPlayer& p = Players[0];
  // Death and pickup are handled in the same call, and dying does not end it early: BombsLeft
  // still goes from 1 to 2 and both sounds play.
  Arena.Flame[CellIndex(p.X, p.Y)] = FlameCentre;
  Take(0, BonusBomb);
  EXPECT_FALSE(p.Alive);
  EXPECT_EQ(p.BombsLeft, 2);
  EXPECT_EQ(Plays("explayer"), 1);
  EXPECT_EQ(Plays("bonus"), 1);
}
