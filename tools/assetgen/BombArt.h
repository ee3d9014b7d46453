#pragma once
#include <QPainter>
#include <QPointF>

// A round bomb with a fuse: fuse 0..1 of its full length, heat 0..1 reddens the shell,
// spark -1 for none or 0..3 for one of four flicker pictures of the burning tip.
void DrawBomb(QPainter& p, QPointF centre, double radius, double fuse, double heat, int spark);
