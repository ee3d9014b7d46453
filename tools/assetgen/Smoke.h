#pragma once
#include <QPainter>
#include <QPointF>

// A cloud of shaded grey puffs around centre, radius r; darker = soot-black smoke.
void DrawSmoke(QPainter& p, QPointF centre, double r, int seed, double darker = 0);
