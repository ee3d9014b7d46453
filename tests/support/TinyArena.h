#pragma once
// The settings of a tiny open arena for matches against a server process: no monsters, 60
// frames a second, player 1 enabled and every player on the arrow keys, so rounds end quickly.
#include <cstring>

#include "settings/settings.h"

inline TGameSettings TinyArenaSettings() {
  TGameSettings s{};
  s.ArenaWidth = 5;
  s.ArenaHeight = 5;
  s.PlayerEnabled[0] = 1;
  const uint8_t arrows[6] = {3, 2, 0, 1, 5, 4};  // Up, Down, Left, Right, Space, Enter
  for (auto& keys : s.PlayerKeys) std::memcpy(keys, arrows, sizeof arrows);
  s.MapPicture.Set("map.bmp");
  s.BombTime = 100;
  s.InitialBombs = 2;
  s.InitialBombLength = 3;
  s.InitialSpeed = 20;
  s.MonsterCount = -1;
  s.DefaultFps = 60;
  return s;
}
