#pragma once
// The flight of a player under MultiBomb, who lays a bomb on every cell it enters while it has
// bombs: a walk planned cell by cell with that trail of bombs in it, so that it neither walks
// into a dead end its own bombs close nor stops in their crosses.
#include <cstdint>

#include "bots/View.h"

struct TPlayer;

// The walk from `start` (reached `pace.Start` frames from now) to a cell out of every cross,
// the trail's included, reached before the trail goes off, with the most ways on from there
// and the most time to spare. Writes the cells, start first, into `route` (at most `capacity`)
// and returns their count; 0 when no walk it tries outruns the trail.
int PlanCursedWalk(const TPlayer& p, const botview::TView& v, int start, const botview::TPace& pace,
                   int16_t* route, int capacity);
