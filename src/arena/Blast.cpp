// A bomb's explosion: the cross of flames, chains, burning wood and destroyed bonuses.
#include "arena/arena.h"
#include "core/SoundRequests.h"
#include "settings/Wrap.h"

namespace {
// Middle and end flame codes of the arms, in direction order: right, up, left, down.
constexpr uint8_t ArmMiddle[4] = {FlameHorizontal, FlameVertical, FlameHorizontal, FlameVertical};
constexpr uint8_t ArmEnd[4] = {FlameRightEnd, FlameUpEnd, FlameLeftEnd, FlameDownEnd};

// What a blast does to one cell that it reaches; false when the arm stops there.
bool BlastCell(int x, int y, uint8_t flame, int owner) {
  int cell = CellIndex(x, y);
  bool open = true;
  uint8_t& terrain = Arena.Terrain[cell];
  if (BombAt(x, y)) {
    FoundBomb->Fuse = 1;  // goes off in a coming bomb pass
    FoundBomb->Trigger = false;
    open = false;
  } else if (terrain >= TerrainWood && terrain <= TerrainBurning7) {
    terrain = terrain + 1 < TerrainBurning1 ? TerrainBurning1 : terrain + 1;
    open = false;
  } else if (Arena.Item[cell] != 0) {
    PlaySound("exitem", false);
    Arena.Item[cell] = 0;
    Arena.Flame[cell] = FlameItemExplosion;
  } else {
    Arena.Flame[cell] = flame;
  }
  Arena.Timer[cell] = StageLength(5);
  Arena.FlameOwner[cell] = static_cast<uint8_t>(owner);
  return open;
}
}  // namespace

// The arms grow one cell at a time, all four in direction order, until each is stopped.
void ExplodeBomb(TBomb* bomb) {
  PlaySound("explosive", false);
  BombsReturned[bomb->Owner] = WrapAdd(BombsReturned[bomb->Owner], 1);
  int centre = CellIndex(bomb->X, bomb->Y);
  Arena.Flame[centre] = FlameCentre;
  Arena.Timer[centre] = StageLength(5);
  Arena.FlameOwner[centre] = static_cast<uint8_t>(bomb->Owner);
  bool open[4] = {true, true, true, true};
  int arms = 4;
  for (int d = 1; d <= bomb->Length && arms > 0; ++d) {
    for (int dir = 0; dir < 4; ++dir) {
      if (!open[dir]) continue;
      int x = bomb->X + Directions[dir].dx * d, y = bomb->Y + Directions[dir].dy * d;
      uint8_t flame = d == bomb->Length ? ArmEnd[dir] : ArmMiddle[dir];
      if (CellAt(Arena, x, y) == TerrainPillar || !BlastCell(x, y, flame, bomb->Owner)) {
        open[dir] = false;
        --arms;
      }
    }
  }
  RemoveBomb(bomb);
}
