#pragma once
#include <QColor>
#include <QPainter>

// One picture of a player figure: facing (0 right, 1 up, 2 left, 3 down) and walk frame.
struct TFigurePose {
  int Facing;
  int Frame;     // 0..3 walking; 4 is drawn as the standing pose
  bool Monster;  // the horned Monster form
};

// Draws the 32 x 32 player figure in the player's colour.
void DrawBomber(QPainter& p, const QColor& colour, const TFigurePose& pose);
