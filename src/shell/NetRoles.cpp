// The network role items of the menu.
#include <cstring>

#include "arena/pole.h"
#include "shell/Main.h"

void IsServer1Click() { Menu.IsServer1 = !Menu.IsServer1; }

void IsClient1Click() {
  Menu.IsClient1 = !Menu.IsClient1;
  NetCadence = 3;
  NetFrameCount = 0;
  if (Menu.IsClient1) std::memset(Arena.Terrain, TerrainFloor, sizeof Arena.Terrain);
}

void Chat1Click() { Menu.Chat1 = !Menu.Chat1; }
