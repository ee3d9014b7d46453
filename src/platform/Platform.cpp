#include "platform/Platform.h"

namespace {
TNullPlatform StartupNulls;
}

TPlatform Platform = {&StartupNulls.Surface, &StartupNulls.Images, &StartupNulls.Sound,
                      &StartupNulls.Timer,   &StartupNulls.Window, &StartupNulls.Chat};

void UseStartupPlatform() { StartupNulls.Install(); }

void TNullImageList::LoadPicture(int slot, const std::string& file) {
  if (slot >= 0 && slot < 7) Files[slot] = file;
}

// Only the current frame's texts are kept, so a long run stays the same size.
void TNullSurface::TextOut(int x, int y, const std::string& bytes) {
  if (flipped_) Texts.clear(), flipped_ = false;
  Texts.push_back({x, y, bytes, Font});
}

void TNullPlatform::Install() { Platform = {&Surface, &Images, &Sound, &Timer, &Window, &Chat}; }
