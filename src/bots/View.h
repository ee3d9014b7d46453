#pragma once
// A computer player's picture of the arena and the breadth-first search over it: where it may
// step, when each blast comes (chains included), where monsters reach, and how fast the player
// gets about.
//
// The picture lies on the monsters' padded walk grid and marks the blast cells of every bomb
// as the monsters' danger marks do, with the frames left until each blast comes. The search
// counts a cell as reachable only if the player would be through it before its blast comes:
// the monsters' depth-first numbers are path lengths, not distances, so they cannot tell
// whether a way out is quick enough; the breadth-first order can.
#include <climits>
#include <cstdint>

#include "monsters/Pathing.h"

struct TPlayer;

namespace botview {
constexpr int32_t Never = INT32_MAX;  // no blast is coming

// One player's picture of the arena.
struct TView {
  uint16_t Walk[PadCells];  // 0 where the player may step, padded
  int32_t Blast[PadCells];  // frames until a blast reaches the cell; 0 burning now; Never
  bool Unsafe[PadCells];    // in the cross of some bomb (its own held ones too), or burning
};

// The breadth-first search from the player's cell.
struct TSearch {
  int16_t Dist[PadCells];        // cells from the start; -1 not reached
  int16_t From[PadCells];        // the cell it was reached from; the start's is itself
  int16_t Order[MaxArenaCells];  // reached cells, nearest first
  int Count;                     // cells in Order
};

// How fast the player gets about, in frames.
struct TPace {
  int32_t Start;   // to stand square on its own cell
  int32_t Cell;    // to cross one cell
  int32_t Half;    // from a cell's centre to the next cell being its rounded one
  int32_t Margin;  // slack kept before a blast
};

// A bomb as a look sees it.
struct TBombTime {
  int32_t X, Y, Length;
  int32_t Time;  // frames until it goes off; Never for the player's own held ones
};

// Bombs that are not there yet: the player's own planned one, and those its opponents might
// lay where they stand.
struct TPlanned {
  TBombTime Bomb[4];
  int Count = 0;
};

// Cells (walking, as far as MonsterReach) from the nearest monster, over floor; MonsterReach + 1
// beyond. Worked out once per look: a wary player keeps its ways out away from them.
constexpr int MonsterReach = 4;
extern int8_t MonsterSteps[PadCells];
void MeasureMonsterSteps();
// A wary player takes the cells a monster reaches in two steps for a cross to leave: it is
// gone before the monster comes, not caught between it and a blast.
void ShunMonsters(const TPlayer& me, TView& v);
// The first frame each opponent of `me` that has a bomb to lay could stand square on each
// cell about it and lay it there, as far as a fuse and a second, with the player's new bomb on
// (bx, by) in their way: a bomb laid on the way out shuts it as surely as a blast.
void MeasureCutters(const TPlayer& me, int bx, int by);
// Shuts each cell to the player's ways from the frame an opponent could bomb it on, as if a
// blast came then. Even an opponent caught in the new cross counts: it may lay a bomb on its
// way out, and so may one cursed to lay bombs wherever it stands.
void RaceCutters(TView& v);

// The player's picture of the arena, with the bombs planned; the others' bombs with more than
// `notice` frames to go are not seen yet. A flame that dies within `flamesDieIn` frames bars
// nothing: a player waiting for a bomb that far off walks through where it burned. A monster
// bars the cells about it too, unless `aroundMonsters` is false.
void BuildView(const TPlayer& me, const TPlanned& planned, TView& v, int32_t notice = Never,
               int32_t flamesDieIn = 0, bool aroundMonsters = true);
// Frames until the flame on cell (x, y) dies; 0 when none burns there.
int32_t FlameLeft(int x, int y);
// Breadth first from `start`, through cells the player would have left before their blast;
// with `untilSafe`, only until the first cell out of every cross is reached (the start aside).
void Search(const TView& v, int start, const TPace& pace, TSearch& s, bool untilSafe = false);
// Frames the player needs to cover `pixels` at its speed.
int32_t FramesFor(const TPlayer& p, long double pixels);
// The pace from the player's rounded cell; a frozen player starts once it thaws. The step
// moves the player on to the next cell once its offset rounds to 32 pixels, and the rounded
// cell changes once the offset passes half a cell.
TPace PaceOf(const TPlayer& p, int32_t margin);
// The nearest reached cell out of every cross, if any; -1 none.
int NearestSafe(const TView& v, const TSearch& s);

// Cell (x, y) of a padded index.
inline int PadX(int cell) { return cell / PadStride - 1; }
inline int PadY(int cell) { return cell % PadStride - 1; }
// Cells between two padded cells, as the crow walks.
int Apart(int a, int b);
// Open ways out of a cell: neighbours the player may step on, out of every cross.
int Exits(const TView& v, int cell);
// The frames the player's own new bomb waits: its fuse, or for ever while Trigger holds it.
int32_t OwnFuse(const TPlayer& p);
// Whether cell (x, y) lies in the cross of a bomb of blast length `length` on (bx, by).
bool InCross(int bx, int by, int length, int x, int y);
}  // namespace botview
