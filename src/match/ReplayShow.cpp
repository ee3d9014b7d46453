/*
 * Shows one recorded frame after bringing the arena, window, surface and tiles to those of its
 * round. The caller keeps shown between calls, and only differences from it cause a resize or a
 * picture load.
 */
#include "match/ReplayShow.h"

#include <exception>

#include "arena/arena.h"
#include "core/Sizes.h"
#include "net/net.h"
#include "platform/Platform.h"

namespace {
// The arena's size for the base grid, the window and the surface.
void SizeTo(int width, int height) {
  Arena.Width = width;
  Arena.Height = height;
  Platform.Window->SizeToArena(width, height);
  Platform.Surface->SetSurfaceSize(width * CellPixels, height * CellPixels);
  Platform.Surface->Initialize();
}
}  // namespace

void ShowReplayFrame(const TReplay& replay, const TReplayPlayback& playback, size_t frame,
                     TFrameArena& shown) {
  const TFrameArena arena = playback.ArenaOf(frame);
  if (arena.Width != shown.Width || arena.Height != shown.Height) SizeTo(arena.Width, arena.Height);
  if (arena.MapPicture != shown.MapPicture) {
    try {
      Platform.Images->LoadPicture(SlotMap, arena.MapPicture);
      Platform.Images->Rebuild(SlotMap);
    } catch (const std::exception&) {
    }
  }
  // Updated even when the picture failed to load, so the same missing picture is not tried again
  // on the next frame.
  shown = arena;
  ReplayFrame(replay.Payload(frame), static_cast<int32_t>(replay.Frames[frame].Size));
}
