// Start values of a slot at round setup.
#include "PlayerFixture.h"

using StartValues = PlayerFixture;

// Calls InitPlayer on slots with leftover values or altered settings and checks the fields it
// writes. Position comes from the slot number and the arena size, while speed, bombs and automatic
// powers come from Settings. Settings and arena must therefore be in place before the call.
TEST_F(StartValues, EachSlotStartsInItsCorner) {
  // A size other than the fixture's 7 by 7 shows that the corners follow the arena: the far column
  // is 21 - 1 = 20 and the far row 15 - 1 = 14.
  OpenArena(21, 15);
  struct Case {
    int index, x, y;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, 0, 14}, Case{2, 20, 0}, Case{3, 20, 14}}) {
    TPlayer& p = Players[c.index];
    p.OffsetX = 12;  // left over from the last round
    InitPlayer(p, SlotKeys[c.index], c.index);
    EXPECT_EQ(p.X, c.x) << "slot " << c.index;
    EXPECT_EQ(p.Y, c.y) << "slot " << c.index;
    EXPECT_EQ(p.OffsetX, 0) << "slot " << c.index;
    EXPECT_EQ(p.SpriteBase, c.index * 20);
    EXPECT_EQ(p.Keys[5], SlotKeys[c.index][5]);
  }
}

TEST_F(StartValues, SpeedIsTheSettingInTenthsCappedAbove) {
  struct Case {
    int32_t setting;
    long double speed;
  };
  // A setting of 200 would mean 20.0 and is cut to MaxSpeed, but there is no lower limit: -5
  // passes through as -0.5.
  for (Case c :
       {Case{15, 1.5L}, Case{10, 1.0L}, Case{75, 7.5L}, Case{200, MaxSpeed}, Case{-5, -0.5L}}) {
    Settings.InitialSpeed = c.setting;
    InitPlayer(Players[0], SlotKeys[0], 0);
    EXPECT_EQ(Players[0].Speed, c.speed) << "InitialSpeed " << c.setting;
  }
}

TEST_F(StartValues, ANewRoundClearsTheLastOneButKeepsTicksAndWarriorLook) {
  TPlayer& p = Players[1];
  p = TPlayer{};
  p.Ticks = 77;
  p.Warcraft = true;
  // The fields get values unlike their start values, so a field that InitPlayer skipped would show
  // up below.
  p.Facing = 3, p.Pattern = 17, p.AnimDelay = 4, p.Alive = false;
  p.GodTime = 50, p.FreezeTime = -1;
  Settings.InitialBombs = 3;
  Settings.InitialBombLength = 4;
  InitPlayer(p, SlotKeys[1], 1);
  EXPECT_EQ(p.Ticks, 77);
  EXPECT_TRUE(p.Warcraft);
  EXPECT_TRUE(p.Alive);
  EXPECT_EQ(p.Facing, 0);
  EXPECT_EQ(p.Pattern, 0);
  EXPECT_EQ(p.AnimDelay, 0);
  EXPECT_EQ(p.BombsLeft, 3);
  EXPECT_EQ(p.BombLength, 4);
  EXPECT_EQ(p.GodTime, 0);
  EXPECT_EQ(p.FreezeTime, 0);
}

// Each automatic bonus flag gives exactly its power, for the settings' time unscaled.
TEST_F(StartValues, AutomaticBonusesGiveTheirPowerForTheFullTime) {
  SpeedFactor = 2;
  // A different time for each index reveals a mixed-up setting, and SpeedFactor 2 would roughly
  // halve a time that was scaled by mistake.
  for (int k = 0; k < 9; ++k) Settings.BonusTimes[k] = 600 + k;
  struct Case {
    int flag;
    int32_t TPlayer::*power;
  };
  const Case cases[] = {{0, &TPlayer::TriggerTime},
                        {1, &TPlayer::BombLiveTime},
                        {2, &TPlayer::BombClipTime},
                        {3, &TPlayer::GodTime},
                        {4, &TPlayer::FreezeTime},
                        {5, &TPlayer::NoClipTime},
                        {6, nullptr},
                        {7, &TPlayer::MultiBombTime},
                        {8, &TPlayer::MonsterTime}};
  for (Case c : cases) {
    for (int k = 0; k < 9; ++k) Settings.AutoBonuses[k] = k == c.flag;
    const TPlayer& p = Players[2];
    InitPlayer(Players[2], SlotKeys[2], 2);
    // If the sum equals the flag's time and its own field holds that time, the other powers add up
    // to 0. Flag 6 has no field in the player, so its sum must be 0.
    int32_t all = p.TriggerTime + p.BombLiveTime + p.BombClipTime + p.GodTime + p.FreezeTime +
                  p.NoClipTime + p.MultiBombTime + p.MonsterTime;
    EXPECT_EQ(all, c.power ? 600 + c.flag : 0) << "only the flag's own power, flag " << c.flag;
    if (c.power) {
      EXPECT_EQ(p.*c.power, 600 + c.flag) << "flag " << c.flag;
    }
  }
  EXPECT_EQ(Arena.ShowMapTime, 0) << "the reveal is the round's, not the player's";
}

TEST_F(StartValues, AutomaticMonsterFormKeepsTheOrdinaryPictures) {
  Settings.AutoBonuses[8] = 1;
  Settings.BonusTimes[8] = -1;
  InitPlayer(Players[3], SlotKeys[3], 3);
  EXPECT_EQ(Players[3].MonsterTime, -1);
  EXPECT_EQ(Players[3].Pattern, 5);
  // Slot 3 keeps its base of 3 * 20 = 60. Taking BonusMonster during play adds 80 to the base,
  // which the automatic form does not.
  EXPECT_EQ(Players[3].SpriteBase, 60);
}
