#include "TileSet.h"

const TTileSet& TileSet(int variant) {
  static const TTileSet sets[10] = {
      {Grass, QColor(82, 150, 58), QColor(50, 112, 40), QColor(128, 134, 122),
       QColor(176, 118, 62)},
      {Sand, QColor(222, 192, 128), QColor(190, 156, 96), QColor(198, 150, 92),
       QColor(160, 104, 56)},
      {Stone, QColor(136, 136, 142), QColor(96, 96, 104), QColor(92, 96, 110),
       QColor(170, 112, 60)},
      {Ice, QColor(176, 220, 242), QColor(120, 180, 220), QColor(110, 180, 230),
       QColor(150, 110, 80)},
      {Lava, QColor(66, 50, 48), QColor(255, 118, 24), QColor(54, 40, 60), QColor(120, 76, 44)},
      {Moss, QColor(96, 112, 80), QColor(62, 110, 48), QColor(100, 110, 96), QColor(150, 110, 64)},
      {Brick, QColor(176, 96, 70), QColor(214, 190, 160), QColor(150, 62, 46),
       QColor(186, 132, 70)},
      {Snow, QColor(234, 242, 250), QColor(186, 206, 232), QColor(120, 130, 150),
       QColor(168, 112, 64)},
      {Metal, QColor(148, 158, 170), QColor(104, 114, 128), QColor(90, 104, 124),
       QColor(172, 120, 66)},
      {Night, QColor(44, 52, 92), QColor(90, 110, 190), QColor(60, 64, 110), QColor(120, 90, 80)},
  };
  return sets[variant % 10];
}
