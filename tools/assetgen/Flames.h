#pragma once
#include <QPainter>

// The pieces of a blast, each drawn in one 32 x 32 cell.
enum TFlamePiece {
  FlameCentre,
  FlameLeftEnd,
  FlameHorizontal,
  FlameRightEnd,
  FlameUpEnd,
  FlameVertical,
  FlameDownEnd
};

// Draws one piece at stage 0..3 (growing, full, shrinking, dying). Pieces of the same stage
// join without seams at the cell edges: their width depends only on the position along the
// arm, never on the piece.
void DrawFlame(QPainter& p, TFlamePiece piece, int stage);
