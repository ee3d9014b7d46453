#include "net/Frame.h"

TFrameBuffer FrameBuffer;
int32_t DrawCount = 0;

void RecordDraw(int x, int y, int image, int pattern) {
  if (DrawCount >= DrawListCapacity) return;  // the list is full for the rest of the frame
  FrameBuffer.DrawList[DrawCount++] = {static_cast<int16_t>(x), static_cast<int16_t>(y),
                                       static_cast<uint8_t>(image), static_cast<uint8_t>(pattern)};
}
