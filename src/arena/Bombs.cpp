#include "arena/pole.h"
#include "settings/Unit1.h"

TBomb* Bombs = nullptr;
TBomb* FoundBomb = nullptr;

bool BombAt(int x, int y) {
  for (TBomb* b = Bombs; b; b = b->Next) {
    if (b->X == x && b->Y == y) {
      FoundBomb = b;
      return true;
    }
  }
  return false;
}

TBomb* AddBomb(int x, int y, int owner, int fuse, int length, bool trigger) {
  Bombs = new TBomb{x, y, owner, fuse, length, Bombs, trigger};
  return Bombs;
}

void ClearBombs() {
  while (Bombs) {
    TBomb* next = Bombs->Next;
    delete Bombs;
    Bombs = next;
  }
  FoundBomb = nullptr;
}

int32_t EffectiveBombTime() { return Settings.BombTime < 7 ? 7 : Settings.BombTime; }
