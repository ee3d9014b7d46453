#pragma once
// Monster actors, their table and their pathfinding.
#include <cstdint>

#include "arena/arena.h"

struct TArena;

// A picture reference: the image-list slot a monster draws from.
struct TPictureRef {
  int Slot = -1;          // image-list slot, -1 none
  int PatternWidth = 0;   // pixels
  int PatternHeight = 0;  // pixels
};

// A walking thing on the grid.
class TUnit {
 public:
  virtual ~TUnit() = default;
  // One motion step.
  virtual void Step();
  // Fills the slot's object: picture, cell, speed and look.
  void Place(const char* picture, int patternWidth, int patternHeight, int cellX, int cellY,
             double speed, int pictureBase);

  TPictureRef Picture;      // the picture the unit draws from
  bool InUse = false;       // live or dying monster in this slot
  int32_t CellX = 0;        // column
  int32_t CellY = 0;        // row
  double OffsetX = 0;       // pixels inside the cell along x, 0 <= v < 32
  double OffsetY = 0;       // pixels inside the cell along y
  uint8_t Direction = 0;    // 0 right, 1 up, 2 left, 3 down, 4 still
  int32_t Frame = 0;        // 0..3 walking, 4..10 dying
  double Speed = 0;         // pixels per motion step
  int32_t PictureBase = 0;  // look * 11
  int32_t AnimCounter = 0;  // motion steps since the last frame change
  bool Alive = false;       // cleared for good by a flame
};

// A monster: motion, then animation and death timing.
class TMonster : public TUnit {
 public:
  void Step() override;
};

inline constexpr int MonsterSlots = 30;
extern TMonster* Monsters[MonsterSlots];  // the 30 slots of this round
extern int32_t MonsterSubSteps;           // motion sub-steps per frame (SpeedFactor)
extern bool MonsterDied;                  // a flame touched a monster since the last sound

// Replaces all 30 monster objects with fresh, unused ones.
void CreateMonsters();
// Places one monster on a floor cell far from the corners; nothing when none fits.
void SpawnMonster(const TArena& arena);
// SpawnMonster `count` times, with the arena's acceptable cells found once.
void SpawnMonsters(const TArena& arena, int count);
// The flame test of one sub-step.
void CheckFlame(TMonster& monster, const TArena& arena);
// The fallen-pillar test of one sub-step.
void CheckCrushed(TMonster& monster, const TArena& arena);
// One frame of every monster.
void UpdateMonsters(const TArena& arena);
// Occupied cell: the next one when the offset is above 16.
int MonsterCellX(const TUnit& unit);
int MonsterCellY(const TUnit& unit);
// Pixel position on the surface.
int MonsterPixelX(const TUnit& unit);
int MonsterPixelY(const TUnit& unit);

// Pathfinding grids: 16-bit, 65535 not walkable, 65534 dangerous, 1..65533 step numbers.
inline constexpr uint16_t GridBlocked = 65535;
inline constexpr uint16_t GridDanger = 65534;
extern uint16_t WalkGrid[MaxArena * MaxArena];
extern uint16_t StepGrid[MaxArena * MaxArena];
extern uint16_t DangerGrid[MaxArena * MaxArena];

// Floor without a bomb (of Arena).
bool IsWalkable(int x, int y);
// Rebuilds WalkGrid from the arena and the bombs (once per frame), and takes the frame's
// danger marks from its bombs and flames for the decisions that follow.
void RebuildWalkGrid(const TArena& arena);
// Depth-first numbering of StepGrid from (x, y) with step n (right, down, left, up), within
// Arena; a start outside it, or n outside 1..63034 (so that 2500 cells stay below 65534),
// numbers nothing.
void FloodSteps(int x, int y, uint16_t n);
// DangerGrid := StepGrid with every blast line and burning cell of Arena marked dangerous.
void MarkDanger();
// Sets the monster's direction when it is aligned on a cell, from WalkGrid and the danger
// marks of the last RebuildWalkGrid; exactly what copying WalkGrid, FloodSteps, MarkDanger
// and scanning for the target would give, without filling StepGrid or DangerGrid. A monster
// outside the arena stands still.
void ChooseDirection(TUnit& monster, const TArena& arena);

// Frees every monster object and clears the module's globals.
void ResetMonsters();
