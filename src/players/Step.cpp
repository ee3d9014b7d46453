// One frame of the players: each living player's powers, input, motion, bombs, contacts and walk
// animation, and the bombs that come back to their owners.
#include "arena/arena.h"
#include "core/Clock.h"
#include "core/Sizes.h"
#include "players/players.h"
#include "settings/Wrap.h"

namespace {
// What the player asks for in this frame.
struct TInput {
  bool Moving = false;   // some direction is held
  int NewFacing = 0;     // facing asked for
  int DirX = 0;          // wished motion along the row
  int DirY = 0;          // wished motion along the column
  bool Bomb = false;     // Bomb key or bit
  bool Trigger = false;  // Trigger key or bit
};

// Facing of the direction bits Up, Down, Left, Right.
constexpr int BitFacing[4] = {1, 3, 2, 0};

// Positive powers count down; Freeze and Monster give back the ordinary look when they end.
void CountDownPowers(TPlayer& p) {
  for (int32_t TPlayer::*power : TimedPowers) {
    if (!power || p.*power <= 0) continue;
    if (--(p.*power) == 0 && (power == &TPlayer::FreezeTime || power == &TPlayer::MonsterTime)) {
      p.SpriteBase = p.Index * 20;
      p.Pattern = p.Facing * 5;
      p.AnimDelay = 0;
    }
  }
}

// Direction bits are read Up, Down, Left, Right: a later one replaces an earlier choice.
TInput ReadInput(const TPlayer& p, uint8_t bits) {
  TInput in;
  in.NewFacing = p.Facing;
  for (int k = 0; k < 4; ++k) {
    if (!(bits & (1 << k))) continue;
    in.Moving = true;
    in.NewFacing = BitFacing[k];
    in.DirX = Directions[in.NewFacing].dx;
    in.DirY = Directions[in.NewFacing].dy;
  }
  in.Bomb = bits & 16;
  in.Trigger = bits & 32;
  return in;
}

// The trigger lets every held bomb of the player go off from the next bomb pass on.
void ReleaseHeldBombs(const TPlayer& p) {
  for (TBomb* b = Bombs; b; b = b->Next) {
    if (!b->Trigger || b->Owner != p.Index) continue;
    b->Trigger = false;
    b->Fuse = 1;
  }
}

// A bomb goes on free floor while the player has one left and is not frozen.
void LayBomb(TPlayer& p, int cx, int cy) {
  if (p.BombsLeft <= 0 || p.FreezeTime != 0) return;
  if (CellAt(Arena, cx, cy) != TerrainFloor || BombAt(cx, cy)) return;
  AddBomb(cx, cy, p.Index, EffectiveBombTime() / SpeedFactor, p.BombLength, p.TriggerTime != 0);
  --p.BombsLeft;
}

// Turning shows the first walk frame; walking cycles four frames (five for a warrior);
// standing shows the first frame. A frozen player keeps its picture.
void Animate(TPlayer& p, const TInput& in) {
  ++p.AnimDelay;
  if (p.FreezeTime != 0) return;
  if (p.Facing != in.NewFacing) {
    p.Facing = in.NewFacing;
    p.Pattern = in.NewFacing * 5;
    p.AnimDelay = 0;
  }
  if (in.Moving && p.AnimDelay == 10 / SpeedFactor) {
    p.AnimDelay = 0;
    ++p.Pattern;
    // Reaching or passing the end wraps, so the frozen picture (frame 4) never leads on
    // into the next facing's pictures.
    if (p.Pattern >= (p.Facing + 1) * 5 - (p.Warcraft ? 0 : 1)) p.Pattern = p.Facing * 5;
  }
  if (!in.Moving) {
    p.AnimDelay = 0;
    p.Pattern = in.NewFacing * 5;
  }
}
}  // namespace

// The fixed order of a player's frame.
void StepPlayer(TPlayer& p, uint8_t keys) {
  ++p.Ticks;
  CountDownPowers(p);
  TInput in = ReadInput(p, keys);
  if (p.FreezeTime != 0) in.DirX = in.DirY = 0;
  MovePlayer(p, in.DirX, in.DirY);
  int cx = RoundedCellX(p), cy = RoundedCellY(p);
  if (in.Trigger) ReleaseHeldBombs(p);
  if (in.Bomb || p.MultiBombTime != 0) LayBomb(p, cx, cy);
  PlayerDeathsAndPickUp(p, cx, cy);
  Animate(p, in);
}

// Slot order; each slot's Alive is tested when the loop reaches it.
void StepPlayers(const TFrameInput& input) {
  for (TPlayer& p : Players)
    if (p.Alive) StepPlayer(p, input.Keys[p.Index]);
}

// The bombs gone off since the last frame are the owners' again, dead or alive.
void TakeBackBombs() {
  for (int i = 0; i < PlayerSlots; ++i) {
    Players[i].BombsLeft = WrapAdd(Players[i].BombsLeft, BombsReturned[i]);
    BombsReturned[i] = 0;
  }
}
