// The bomb list, its lookup and each bomb's fuse.
#include "arena/arena.h"
#include "core/Sizes.h"
#include "settings/settings.h"

TBomb* Bombs = nullptr;
TBomb* FoundBomb = nullptr;
std::vector<TBombView> BombViews;
int32_t BombsReturned[PlayerSlots] = {};

// Newest bomb first: players, blasts and monsters ask what lies on a cell.
bool BombAt(int x, int y) {
  for (TBomb* b = Bombs; b; b = b->Next) {
    if (b->X == x && b->Y == y) {
      FoundBomb = b;
      return true;
    }
  }
  return false;
}

// New bombs go to the head, so the list runs newest to oldest.
TBomb* AddBomb(int x, int y, int owner, int fuse, int length, bool trigger) {
  Bombs = new TBomb{x, y, owner, fuse, length, Bombs, trigger};
  return Bombs;
}

// Takes a bomb out of the list and releases it.
void RemoveBomb(TBomb* bomb) {
  for (TBomb** link = &Bombs; *link; link = &(*link)->Next) {
    if (*link == bomb) {
      *link = bomb->Next;
      break;
    }
  }
  if (FoundBomb == bomb) FoundBomb = nullptr;
  delete bomb;
}

// Round setup starts with an empty field, and no bomb of the last round comes back.
void ClearBombs() {
  while (Bombs) RemoveBomb(Bombs);
  for (int32_t& owed : BombsReturned) owed = 0;
}

// A bomb time below 7 would leave the phase divisor at 0, so it is raised to 7.
int32_t EffectiveBombTime() { return Settings.BombTime < 7 ? 7 : Settings.BombTime; }

// Fuse phase (eight of them) times four, plus a flicker that changes every 10 frames.
int BombPicture(const TBomb& bomb) {
  if (bomb.Fuse == 0) return 0;
  int32_t time = EffectiveBombTime();
  return (time - bomb.Fuse) / (time / 7) * 4 + (bomb.Fuse / 10) % 4;
}

// One frame of a bomb's fuse; a held bomb is wound back whenever it reaches its second phase.
bool RunBombFuse(TBomb* bomb, int picture) {
  --bomb->Fuse;
  if (bomb->Trigger && picture >= 4) bomb->Fuse = EffectiveBombTime();
  if (bomb->Fuse != 0 || bomb->Trigger) return false;
  ExplodeBomb(bomb);
  return true;
}

// Each bomb is seen with the picture it had before its fuse burnt on; the list's next bomb is
// taken first, as an explosion releases the bomb.
void UpdateBombs() {
  BombViews.clear();
  for (TBomb* b = Bombs; b;) {
    int picture = BombPicture(*b);
    BombViews.push_back({b->X, b->Y, picture});
    TBomb* next = b->Next;
    if (RunBombFuse(b, picture)) break;  // at most one explosion per frame
    b = next;
  }
}
