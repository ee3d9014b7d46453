// Sudden death: the arena of a long round closes in, one falling pillar after another.
#include "arena/arena.h"
#include "settings/Wrap.h"

TSuddenDeath SuddenDeath;

// Ring by ring, so the players are driven from the edge towards the middle; a ring of one row
// or one column is walked once.
std::vector<int> SpiralOrder(int width, int height) {
  std::vector<int> cells;
  cells.reserve(static_cast<size_t>(width > 0 && height > 0 ? width * height : 0));
  for (int r = 0; 2 * r < width && 2 * r < height; ++r) {
    const int left = r, top = r, right = width - 1 - r, bottom = height - 1 - r;
    for (int x = left; x <= right; ++x) cells.push_back(CellIndex(x, top));
    for (int y = top + 1; y <= bottom; ++y) cells.push_back(CellIndex(right, y));
    if (bottom > top)
      for (int x = right - 1; x >= left; --x) cells.push_back(CellIndex(x, bottom));
    if (right > left)
      for (int y = bottom - 1; y > top; --y) cells.push_back(CellIndex(left, y));
  }
  return cells;
}

// The times are kept in seconds and frames at 60 a second; the rate of the round's first
// frame turns them into frames.
void StartSuddenDeath(bool on, int32_t afterSeconds, int32_t everyFrames) {
  SuddenDeath = TSuddenDeath{};
  if (!on) return;
  SuddenDeath.On = true;
  SuddenDeath.AfterSeconds = afterSeconds;
  SuddenDeath.EveryFrames = everyFrames;
  SuddenDeath.Spiral = SpiralOrder(Arena.Width, Arena.Height);
}

// The pillar takes the whole cell; no blast comes out of a pillar, so a bomb there is simply
// given back.
void DropPillar(int x, int y) {
  while (BombAt(x, y)) {
    BombsReturned[FoundBomb->Owner] = WrapAdd(BombsReturned[FoundBomb->Owner], 1);
    RemoveBomb(FoundBomb);
  }
  const int cell = CellIndex(x, y);
  Arena.Terrain[cell] = TerrainPillar;
  Arena.Flame[cell] = Arena.Timer[cell] = Arena.Item[cell] = Arena.FlameOwner[cell] = 0;
  Arena.Fallen[cell] = FallenPillar;
}

namespace {
// The next cell of the spiral that is not a pillar yet; false when none is left. The pillars
// passed over are closed too, so that no one outlives the closing inside one.
bool NextOpenCell(int& cell) {
  std::vector<int>& spiral = SuddenDeath.Spiral;
  size_t& next = SuddenDeath.Next;
  for (; next < spiral.size() && Arena.Terrain[spiral[next]] == TerrainPillar; ++next)
    if (!Arena.Fallen[spiral[next]]) Arena.Fallen[spiral[next]] = PassedPillar;
  if (next == spiral.size()) return false;
  cell = spiral[next++];
  return true;
}
}  // namespace

// Pillars already standing are passed over, so one falls on an open cell at every turn.
void CloseIn() {
  TSuddenDeath& s = SuddenDeath;
  if (!s.On) return;
  if (s.FramesLeft < 0) s.FramesLeft = FramesAtSpeed(s.AfterSeconds * 60);
  if (--s.FramesLeft > 0) return;
  s.FramesLeft = FramesAtSpeed(s.EveryFrames);
  int cell;
  if (NextOpenCell(cell)) DropPillar(cell / MaxArena, cell % MaxArena);
}

int ComingPillars(int32_t withinFrames, int cells[], int32_t frames[], int most) {
  const TSuddenDeath& s = SuddenDeath;
  if (!s.On) return 0;
  int32_t at = s.FramesLeft < 0 ? FramesAtSpeed(s.AfterSeconds * 60) : s.FramesLeft;
  const int32_t every = FramesAtSpeed(s.EveryFrames);
  int n = 0;
  for (size_t next = s.Next; next < s.Spiral.size() && n < most && at <= withinFrames; ++next) {
    if (Arena.Terrain[s.Spiral[next]] == TerrainPillar) continue;
    cells[n] = s.Spiral[next], frames[n++] = at;
    at += every;
  }
  return n;
}
