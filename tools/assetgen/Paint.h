#pragma once
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

// The outline colour every sprite shares: near-black, never a key colour.
extern const QColor kInk;

// Colour between a and b, t = 0 giving a.
QColor Mix(const QColor& a, const QColor& b, double t);
// The colour scaled towards white (f > 0) or black (f < 0), |f| <= 1.
QColor Tone(const QColor& c, double f);
// A colour with the given alpha, 0..1.
QColor Alpha(const QColor& c, double a);

// Deterministic value noise in [0, 1) for a lattice point and a seed.
double Hash01(int x, int y, int seed);

// A pen of the outline colour.
QPen InkPen(double width = 1.2);
// A brush lit from the top-left: a highlight spot fading into the base and a darker rim.
QBrush LitBrush(const QRectF& r, const QColor& base);
// A shaded, outlined ellipse in rect r.
void Ball(QPainter& p, const QRectF& r, const QColor& base, double ink = 1.2);
// A shaded, outlined path.
void Blob(QPainter& p, const QPainterPath& path, const QColor& base, double ink = 1.2);
// A small white gloss spot near the top-left of rect r.
void Gloss(QPainter& p, const QRectF& r, double alpha = 0.8);
// A four-pointed sparkle centred on c.
QPainterPath Sparkle(QPointF c, double outer, double inner);
// A regular star of n points centred on c.
QPainterPath Star(QPointF c, int points, double outer, double inner, double turn = 0);
// Smooth value noise in [0, 1) that repeats every 32 pixels, for seamless tiles.
double TileNoise(double x, double y, int cellSize, int seed);
