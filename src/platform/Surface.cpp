/*
 * Holds the picture slot table and wraps a subclass's DoInitialize and DoFinalize with the
 * initialized flag and the callbacks.
 */
#include "platform/Surface.h"

// Rows are indexed by the Slot constants, so their order must match.
const TSlotLayout SlotLayouts[SlotCount] = {
    {"imgno2", "players.bmp", 32, 32, true, 0x000000},
    {"imgno3", "map.bmp", 32, 32, false, 0x000000},
    {"imgno4", "bombfir2.bmp", 32, 32, true, 0x000000},
    {"imgno5", "explose.bmp", 32, 41, true, 0x000000},
    {"imgno6", "warrior.bmp", 64, 64, true, 0x0F0000},
    {"monsters", "monsters1.bmp", 32, 32, true, 0x000000},
    {"Invul", "invul.bmp", 64, 64, true, 0x000000},
};

void IDrawSurface::Initialize() {
  DoInitialize();
  // Set before the callback, so OnInitialize can already draw.
  initialized_ = true;
  if (OnInitialize) OnInitialize();
}

void IDrawSurface::Finalize() {
  if (initialized_) DoFinalize();
  initialized_ = false;
  // Runs even when the surface was never initialised.
  if (OnFinalize) OnFinalize();
}
