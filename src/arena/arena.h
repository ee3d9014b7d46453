#pragma once
// The arena grid, its generator, the bomb list and the rules of blasts and burning.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Sizes.h"

inline constexpr int MaxArena = 50;  // cells a side that the layers hold
// Patterns in one row of the map picture: each tile-set variant's terrain lies one row further
// on, and a lying bonus's blink phase one row below its plain one.
inline constexpr int MapRowPatterns = 13;

// Terrain codes.
enum : uint8_t {
  TerrainPillar = 52,
  TerrainWood = 53,
  TerrainWoodShown = 54,
  TerrainBurning1 = 55,
  TerrainBurning7 = 61,
  TerrainFloor = 62
};
// Bonus codes (Item layer), in the order of the settings' bonus lists.
enum : uint8_t {
  BonusPower = 26,
  BonusBomb,
  BonusTrigger,
  BonusSpeed,
  BonusBombLive,
  BonusBombClip,
  BonusGodMode,
  BonusFreeze,
  BonusNoClip,
  BonusShowMap,
  BonusMultiBomb,
  BonusMonster
};
// Flame codes: the first of four stage codes of each shape, and the item explosion.
enum : uint8_t {
  FlameCentre = 4,
  FlameLeftEnd = 8,
  FlameHorizontal = 12,
  FlameRightEnd = 16,
  FlameUpEnd = 20,
  FlameVertical = 24,
  FlameDownEnd = 28,
  FlameItemExplosion = 100,
  FlameItemLast = 114
};

// A (dx, dy) step of a direction code: 0 right, 1 up, 2 left, 3 down, 4 still.
struct TDirection {
  int8_t dx;
  int8_t dy;
};
extern const TDirection Directions[5];

// The playing field of one round. Layers are indexed column by column: [x * 50 + y].
struct TArena {
  int32_t Variant;                          // tile-set variant 0..9
  int32_t ShowMapTime;                      // frames left of the ShowMap reveal; 0 off
  int32_t Width;                            // columns, 1..50
  int32_t Height;                           // rows, 1..50
  int32_t Woods;                            // wooden blocks asked for
  uint8_t Terrain[MaxArena * MaxArena];     // terrain codes
  uint8_t Flame[MaxArena * MaxArena];       // 0, flame code 4..31 or item explosion 100..114
  uint8_t Timer[MaxArena * MaxArena];       // frames left in the cell's current stage
  uint8_t Item[MaxArena * MaxArena];        // 0 or a bonus code 26..37
  uint8_t FlameOwner[MaxArena * MaxArena];  // player whose blast reached the cell last
  uint8_t Fallen[MaxArena * MaxArena];      // sudden death's mark (below); 0 none
};
// Sudden death's marks of the Fallen layer: a cell that it has closed crushes whoever stands
// there.
enum : uint8_t {
  FallenPillar = 1,  // a pillar has fallen on the cell
  PassedPillar = 2   // the closing passed over a pillar of the arena's own (which a player
                     // starting in a corner of an arena of even sizes may stand in)
};
extern TArena Arena;  // the arena of the current round

// A blast flame (codes 1..34) burns; item explosions do not.
inline bool IsLiveFlame(uint8_t flame) { return flame >= 1 && flame <= 34; }
// A lying bonus bursting, stages 100..114.
inline bool IsItemExplosion(uint8_t flame) {
  return flame >= FlameItemExplosion && flame <= FlameItemLast;
}

// Index of cell (x, y) in a layer.
inline int CellIndex(int x, int y) { return x * MaxArena + y; }
// Terrain of a cell; 52 (pillar) outside. Coordinates are taken as unsigned bytes.
uint8_t CellAt(const TArena& arena, int x, int y);
// Every distance to the four corners is greater than 2.5 cells.
bool CornerClear(const TArena& arena, int x, int y);
// Builds a new arena; counts = the 12 bonus counts followed by the wood count.
// Width and height are clamped to 1..50.
void GenerateArena(TArena& arena, int width, int height, const int32_t counts[13]);
// Places `count` woods on floor cells passing the corner test (as many as fit).
void PlaceWoods(TArena& arena, int count);
// Hides `count` bonuses of `code` under woods that hide none yet (as many as fit).
void PlaceBonuses(TArena& arena, int count, uint8_t code);

// One live bomb; the list runs from the newest to the oldest.
struct TBomb {
  int32_t X;       // column
  int32_t Y;       // row
  int32_t Owner;   // player who laid it
  int32_t Fuse;    // frames until the explosion
  int32_t Length;  // blast length
  TBomb* Next;     // next (older) bomb, or null
  bool Trigger;    // held: waits for the owner's trigger key
};
extern TBomb* Bombs;      // head of the list (newest bomb)
extern TBomb* FoundBomb;  // the bomb found by the last successful BombAt

// Whether a bomb lies on (x, y); stores it in FoundBomb.
bool BombAt(int x, int y);
// Puts a new bomb at the head of the list.
TBomb* AddBomb(int x, int y, int owner, int fuse, int length, bool trigger);
// Takes a bomb out of the list and releases it.
void RemoveBomb(TBomb* bomb);
// Releases every bomb and forgets the returns not yet taken back (round setup).
void ClearBombs();
// The bomb time in use: Settings.BombTime, at least 7.
int32_t EffectiveBombTime();

// A time of k/60 s in frames at the current SpeedFactor, at least 1.
int32_t FramesAtSpeed(int32_t k);
// A stage of k/60 s in frames at the current SpeedFactor, at least 1.
uint8_t StageLength(int k);
// Stage advances of one cell, each run after the cell's view has kept what it showed.
void AdvanceBurning(int x, int y);        // burning wood
void AdvanceFlame(int x, int y);          // flame stages (Flame 1..34)
void AdvanceItemExplosion(int x, int y);  // item explosion stages (Flame 100..114)

// One cell as the arena pass draws it: its codes at the moments the frame's update met them,
// so the picture stays that of the frame's order (ground, flame, explosion, then bombs).
struct TCellView {
  uint8_t Terrain;    // terrain, before the burning stage advanced
  uint8_t Item;       // bonus lying or hidden there, before the frame's explosion
  uint8_t Flame;      // flame code, before its stage advanced
  uint8_t ItemBlast;  // flame layer after the flame's advance, before the explosion's
};
extern TCellView CellViews[MaxArena * MaxArena];  // this frame's view of each cell, [x*50+y]
// Every cell's burning, flame and item explosion advance one frame, column by column, each
// cell's view taken on the way.
void UpdateArena();

// One bomb as the bomb pass draws it.
struct TBombView {
  int32_t X;    // column
  int32_t Y;    // row
  int Picture;  // pattern before its fuse burnt on in this frame
};
extern std::vector<TBombView> BombViews;  // this frame's bombs up to the one that went off
// The fuses of one frame, newest bomb first; the first explosion ends the run, so at most one
// bomb goes off per frame and the older ones neither burn on nor show.
void UpdateBombs();

// Pattern of the bomb-and-flame pictures showing a bomb now.
int BombPicture(const TBomb& bomb);
// One frame of a bomb's fuse, `picture` being its pattern before: fuse, held-bomb rewind and
// explosion. Returns true when the bomb exploded and was removed (the run then stops).
bool RunBombFuse(TBomb* bomb, int picture);
// Explodes a bomb: flames, chains, burning, destroyed bonuses, its return to its owner;
// removes and releases it.
void ExplodeBomb(TBomb* bomb);
// Bombs gone off or crushed per owner (slot 0..3) that the owners have not taken back yet: the
// arena keeps no player record, the players' module takes them back.
extern int32_t BombsReturned[PlayerSlots];

// Sudden death: once a round has lasted long enough, a pillar falls on one cell after another,
// in a spiral from the edge inwards, until the arena is closed and the round surely over.
struct TSuddenDeath {
  bool On = false;           // this round closes in
  int32_t AfterSeconds = 0;  // the round's length before the first pillar falls
  int32_t EveryFrames = 0;   // frames (at 60 a second) between two pillars
  int32_t FramesLeft = -1;   // frames until the next pillar; -1 before the round's first frame
  size_t Next = 0;           // the next place in Spiral to fall on
  std::vector<int> Spiral;   // the arena's cells, edge inwards
};
extern TSuddenDeath SuddenDeath;  // the closing in of the current round

// The cells of a width x height arena from the edge inwards, as cell indices: each ring
// clockwise from its top-left corner, then the ring inside it.
std::vector<int> SpiralOrder(int width, int height);
// Round setup: whether and when the new round's arena closes in (from the arena's size).
void StartSuddenDeath(bool on, int32_t afterSeconds, int32_t everyFrames);
// One frame of the closing in: a pillar falls when its time has come. Without sudden death
// it does nothing.
void CloseIn();
// The next cells sudden death closes, edge inwards, with the frames until each one's pillar
// falls, as long as that is within `withinFrames`; at most `most` of them. The count found; 0
// when the round does not close in. Cells that turn into pillars later change nothing: only
// pillars standing now are passed over.
int ComingPillars(int32_t withinFrames, int cells[], int32_t frames[], int most);
// A pillar falls on one cell: whatever lay there is gone (a bomb goes back to its owner
// unexploded), and whoever stands there finds its death in its next step.
void DropPillar(int x, int y);

// Puts Arena and the bomb list back to their start-up state.
void ResetArena();
