#pragma once
// The monsters' decision written out plainly, step by step, on grids of its own: the game's
// faster decision must agree with it exactly, draws of the random generator included.
#include <cstdint>

#include "monsters/monsters.h"

namespace reference {
extern uint16_t Walk[MaxArena * MaxArena];    // 0 walkable, 65535 not
extern uint16_t Steps[MaxArena * MaxArena];   // depth-first numbers
extern uint16_t Danger[MaxArena * MaxArena];  // Steps with 65534 on dangerous cells

// Walk := IsWalkable asked for every cell of Arena.
void BuildWalk();
// Recursive depth-first numbering of Steps: right, down, left, up.
void Flood(int x, int y, uint16_t n);
// Danger := Steps, then every blast line and live flame marked.
void MarkDanger();
// The whole decision for an aligned monster, from Walk (build it first).
void ChooseDirection(TUnit& monster);
}  // namespace reference
