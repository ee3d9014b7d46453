// Laying bombs and the trigger key.
#include "PlayerFixture.h"

using BombActions = PlayerFixture;

// A bomb needs free floor under the player, a bomb left and no Freeze.
TEST_F(BombActions, LayingConditions) {
  struct Case {
    const char* name;
    uint8_t terrain;
    bool bombThere;
    int bombsLeft, freeze;
    bool laid;
  };
  const Case cases[] = {
      {"floor", TerrainFloor, false, 1, 0, true},
      {"standing on wood", TerrainWood, false, 1, 0, false},
      {"standing on burning wood", TerrainBurning1, false, 1, 0, false},
      {"a bomb already there", TerrainFloor, true, 1, 0, false},
      {"no bomb left", TerrainFloor, false, 0, 0, false},
      {"frozen", TerrainFloor, false, 1, 30, false},
      {"frozen for good", TerrainFloor, false, 1, -1, false},
  };
  for (const Case& c : cases) {
    // Each case needs an empty field, since the count checked below is absolute: a bomb or wood
    // left from the case before would change it.
    ResetArena();
    OpenArena(7, 7);
    Arena.Terrain[CellIndex(2, 2)] = c.terrain;
    if (c.bombThere) AddBomb(2, 2, 1, 50, 1, false);
    TPlayer& p = Start(0, 2, 2);
    // A time of -1 never counts down, so NoClip is in force in every case, also where the player
    // stands on wood; what refuses the bomb there is the terrain.
    p.NoClipTime = -1;
    p.BombsLeft = c.bombsLeft;
    p.FreezeTime = c.freeze;
    Hold({VK_SPACE});
    Step(p);
    EXPECT_EQ(BombCount(), (c.bombThere ? 1 : 0) + (c.laid ? 1 : 0)) << c.name;
    EXPECT_EQ(p.BombsLeft, c.bombsLeft - (c.laid ? 1 : 0)) << c.name;
  }
}

TEST_F(BombActions, TheNewBombTakesTheRoundedCellAndThePlayersValues) {
  struct Case {
    int32_t bombTime;
    int speedFactor;
    int32_t triggerTime;
    int fuse;
  };
  // BombTime 160 is divided by the factor, to 160 and 80. BombTime 3 gives 7 at factor 1 and 1 at
  // factor 4, which fits a lower bound of 7 applied before the whole-number division (7 / 4 = 1).
  // Trigger times -1 and 9 both make a held bomb: only 0 means no trigger.
  for (Case c : {Case{160, 1, 0, 160}, Case{160, 2, -1, 80}, Case{3, 1, 0, 7}, Case{3, 4, 9, 1}}) {
    ClearBombs();
    Settings.BombTime = c.bombTime;
    SpeedFactor = c.speedFactor;
    TPlayer& p = Start(3, 2, 0);
    p.OffsetX = 17;  // nearer to column 3
    p.BombLength = 5;
    p.TriggerTime = c.triggerTime;
    Hold({SlotKeys[3][4]});
    Step(p);
    ASSERT_EQ(BombCount(), 1);
    // Cells are 32 pixels wide: 2 * 32 + 17 = 81 lies past 80, the middle between columns 2 and 3.
    EXPECT_EQ(Bombs->X, 3);
    EXPECT_EQ(Bombs->Y, 0);
    EXPECT_EQ(Bombs->Owner, 3);
    EXPECT_EQ(Bombs->Fuse, c.fuse) << "BombTime " << c.bombTime << " at factor " << c.speedFactor;
    EXPECT_EQ(Bombs->Length, 5);
    EXPECT_EQ(Bombs->Trigger, c.triggerTime != 0);
  }
}

// Held Bomb key and MultiBomb both act in every frame: one bomb in each new cell.
TEST_F(BombActions, BombsAreLaidInEveryFrameTheyCanBe) {
  for (bool multiBomb : {false, true}) {
    ResetArena();
    OpenArena(7, 7);
    TPlayer& p = Start(0, 0, 0);
    p.BombsLeft = 3;
    p.MultiBombTime = multiBomb ? -1 : 0;
    // With MultiBomb the Bomb key is left out, so the power alone must lay the bombs.
    Hold(multiBomb ? std::initializer_list<uint8_t>{VK_RIGHT}
                   : std::initializer_list<uint8_t>{VK_RIGHT, VK_SPACE});
    Steps(p, 120);
    EXPECT_EQ(p.BombsLeft, 0) << "multibomb " << multiBomb;
    ASSERT_EQ(BombCount(), 3);
    // New bombs go to the head of the list, so it reads backwards along the walk: columns 2, 1, 0.
    EXPECT_EQ(Bombs->X, 2);
    EXPECT_EQ(Bombs->Next->X, 1);
    EXPECT_EQ(Bombs->Next->Next->X, 0);
  }
}

TEST_F(BombActions, TriggerReleasesEveryHeldBombOfThePlayerEvenWhenFrozen) {
  TPlayer& p = Start(1, 2, 2);
  p.FreezeTime = -1;
  TBomb* mineHeld1 = AddBomb(0, 0, 1, 40, 1, true);
  TBomb* otherHeld = AddBomb(2, 0, 0, 40, 1, true);
  TBomb* mineTicking = AddBomb(4, 0, 1, 40, 1, false);
  TBomb* mineHeld2 = AddBomb(6, 0, 1, 40, 1, true);
  Hold({SlotKeys[1][5]});
  Step(p);
  for (TBomb* b : {mineHeld1, mineHeld2}) {
    EXPECT_FALSE(b->Trigger);
    EXPECT_EQ(b->Fuse, 1);
  }
  // Another player's bomb stays held. The ticking bomb's unchanged 40 shows that Step leaves fuses
  // alone, so the 1 above was set by the trigger key.
  EXPECT_TRUE(otherHeld->Trigger);
  EXPECT_EQ(otherHeld->Fuse, 40);
  EXPECT_EQ(mineTicking->Fuse, 40);
}
