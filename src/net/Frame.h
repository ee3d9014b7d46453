#pragma once
// The picture of one frame as it leaves the rules: the frame head and the draw list, in the
// byte layout they have on the wire.
#include <cstdint>

#include "core/Sizes.h"

// Image codes of the two texts of the score screen.
enum : uint8_t { TextScore = 50, TextPrompt = 51 };

#pragma pack(push, 1)
// One recorded draw operation, also its wire form.
struct TDrawRecord {
  int16_t X;        // pixel column of the top-left corner
  int16_t Y;        // pixel row of the top-left corner
  uint8_t Image;    // picture slot 0..6, TextScore or TextPrompt
  uint8_t Pattern;  // low byte of the pattern, terrain code or score
};
// One player as the clients see it.
struct TPlayerView {
  int16_t X;          // pixel column
  int16_t Y;          // pixel row
  uint8_t PowerBits;  // running powers; 0 when not alive
};
// What precedes the draw list in a frame message.
struct TFrameHead {
  TPlayerView PlayerView[PlayerSlots];  // slots 0..3
  uint16_t SoundBits;                   // sounds requested since the last frame message
  uint8_t Variant;                      // tile-set variant
};
inline constexpr int DrawListCapacity = 4001;
// The frame buffer: head and draw list, sent as one block.
struct TFrameBuffer {
  TFrameHead Head;
  TDrawRecord DrawList[DrawListCapacity];
};
#pragma pack(pop)
static_assert(sizeof(TDrawRecord) == 6 && sizeof(TPlayerView) == 5 && sizeof(TFrameHead) == 23);
static_assert(sizeof(TFrameBuffer) == 23 + 6 * DrawListCapacity);

extern TFrameBuffer FrameBuffer;  // the current frame's head and draw list
extern int32_t DrawCount;         // records in use in FrameBuffer.DrawList

// Appends one record; recording stops at the capacity for the rest of the frame.
void RecordDraw(int x, int y, int image, int pattern);
