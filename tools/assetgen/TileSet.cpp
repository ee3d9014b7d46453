/*
 * Keeps the colours of the ten tile-set variants in one fixed table and hands out a row by variant
 * number.
 */
#include "TileSet.h"

const TTileSet& TileSet(int variant) {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The lookup goes by row position, so rows must stay in TFloorKind order for Kind to match.
  static const TTileSet sets[10] = {
      {Grass, QColor(82, 150, 58), QColor(50, 112, 40), QColor(146, 150, 160),
       QColor(176, 118, 62)},
      {Sand, QColor(222, 192, 128), QColor(190, 156, 96), QColor(116, 108, 104),
       QColor(170, 100, 44)},
      {Stone, QColor(136, 136, 142), QColor(96, 96, 104), QColor(70, 74, 90), QColor(170, 112, 60)},
      {Ice, QColor(176, 220, 242), QColor(120, 180, 220), QColor(110, 180, 230),
       QColor(150, 110, 80)},
      {Lava, QColor(52, 40, 40), QColor(150, 44, 28), QColor(150, 142, 148), QColor(196, 126, 60)},
      {Moss, QColor(54, 72, 44), QColor(84, 122, 56), QColor(218, 218, 204), QColor(176, 108, 46)},
      {Brick, QColor(150, 74, 56), QColor(118, 86, 72), QColor(66, 70, 84), QColor(236, 196, 110)},
      {Snow, QColor(234, 242, 250), QColor(186, 206, 232), QColor(120, 130, 150),
       QColor(168, 112, 64)},
      {Metal, QColor(148, 158, 170), QColor(104, 114, 128), QColor(90, 104, 124),
       QColor(172, 120, 66)},
      {Night, QColor(44, 52, 92), QColor(90, 110, 190), QColor(128, 134, 178),
       QColor(166, 112, 70)},
  };
  // Numbers from ten up wrap round: 13 gives row 3, Ice. A negative variant would index before the
  // table.
  return sets[variant % 10];
}
