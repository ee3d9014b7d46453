#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>

// The ten tile-set variants of a map picture.
enum TFloorKind { Grass, Sand, Stone, Ice, Lava, Moss, Brick, Snow, Metal, Night };

// Colours of one tile-set variant.
struct TTileSet {
  TFloorKind Kind;
  QColor Floor;   // floor base
  QColor Detail;  // floor marks
  QColor Pillar;  // pillar block
  QColor Wood;    // crate planks
};
const TTileSet& TileSet(int variant);

// The floor tile of a variant; it repeats without seams.
QImage FloorTile(int variant);
// The indestructible pillar block, painted over the floor.
void DrawPillar(QPainter& p, int variant);
// A wooden crate; burnt 0..1 chars it, broken 0..2 knocks planks out and collapses it.
void DrawCrate(QPainter& p, int variant, double burnt, int broken);
// Flames rising from the bottom of the cell, height 0..1 of the cell.
void DrawFire(QPainter& p, double height, int seed);
// A drift of snow over the top edge between left and right, depth pixels deep.
void DrawSnowCap(QPainter& p, double left, double right, double depth);
// The glowing mark of a crate that hides a bonus.
void DrawHiddenMark(QPainter& p);
