// What kills a player where it stands, and the second half of its step.
#include "arena/arena.h"
#include "core/Sizes.h"
#include "core/SoundRequests.h"
#include "monsters/monsters.h"
#include "players/players.h"

namespace {
// Every cause that catches the player is heard, so two causes sound twice.
void Kill(TPlayer& p) {
  p.Alive = false;
  PlaySound("explayer", false);
}

// Blast flames (not item explosions) burn unless GodMode, or BombLive
// and the cell was last reached by our own blast.
bool BurnedBy(const TPlayer& p, int cell) {
  uint8_t flame = Arena.Flame[cell];
  if (!IsLiveFlame(flame) || p.GodTime != 0) return false;
  return p.BombLiveTime == 0 || Arena.FlameOwner[cell] != p.Index;
}

// Other living Monster-form players standing on the cell catch the player.
void MeetMonsterPlayers(TPlayer& p, int cx, int cy) {
  for (int j = 0; j < PlayerSlots; ++j) {
    const TPlayer& other = Players[j];
    if (j == p.Index || !other.Alive || other.MonsterTime == 0) continue;
    if (RoundedCellX(other) == cx && RoundedCellY(other) == cy) Kill(p);
  }
}

// A live or dying monster occupying the cell catches the player.
void MeetMonsters(TPlayer& p, int cx, int cy) {
  for (const TMonster* m : Monsters)
    if (m && m->InUse && MonsterCellX(*m) == cx && MonsterCellY(*m) == cy) Kill(p);
}
}  // namespace

// A fallen pillar crushes even GodMode, so that a closing arena surely ends the round; Monster
// form and GodMode keep the walkers away.
void PlayerDeaths(TPlayer& p, int cx, int cy) {
  if (OnArena(cx, cy) && Arena.Fallen[CellIndex(cx, cy)]) Kill(p);
  if (OnArena(cx, cy) && BurnedBy(p, CellIndex(cx, cy))) Kill(p);
  if (p.MonsterTime != 0 || p.GodTime != 0) return;
  MeetMonsterPlayers(p, cx, cy);
  MeetMonsters(p, cx, cy);
}

// A player killed here still takes the bonus it stands on.
void PlayerDeathsAndPickUp(TPlayer& p, int cx, int cy) {
  PlayerDeaths(p, cx, cy);
  PickUpItem(p, cx, cy);
}
