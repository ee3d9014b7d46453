// The client's replay of a frame message: the server's draw list over a base grid.
#include <chrono>
#include <cstring>
#include <string>

#include "arena/arena.h"
#include "core/Sizes.h"
#include "core/SoundRequests.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "platform/Sound.h"

TPlayout Playout;

namespace {
// Pattern of a lying Freeze bonus in its plain (not blinking) phase.
constexpr int FreezeBonusPattern = 33;

// The sounds the server asked for since its last frame message.
void PlayRequestedSounds() {
  const uint16_t bits = FrameBuffer.Head.SoundBits;
  for (int i = 0; i < SoundCount; ++i)
    if (bits & (1u << i)) PlaySound(SoundNames[i], false);
  FrameBuffer.Head.SoundBits = SoundRequests = 0;
}

// Whether a record draws a whole opaque map tile exactly on a cell of the arena (the server
// sends only patterns that the map picture has).
bool CoversCell(const TDrawRecord& r) {
  return r.Image == SlotMap && r.X >= 0 && r.Y >= 0 && r.X % CellPixels == 0 &&
         r.Y % CellPixels == 0 && r.X / CellPixels < Arena.Width && r.Y / CellPixels < Arena.Height;
}

// Pillars on odd-odd cells, floor elsewhere, over the client's own arena size. A cell that a
// map record of the frame covers whole gets no base tile: the record hides it anyway, and
// the surface can then skip the record's tile when the cell already shows it.
void DrawBaseGrid(int variant) {
  bool covered[MaxArena * MaxArena] = {};
  for (int i = 0; i < DrawCount; ++i) {
    const TDrawRecord& r = FrameBuffer.DrawList[i];
    if (CoversCell(r)) covered[CellIndex(r.X / CellPixels, r.Y / CellPixels)] = true;
  }
  for (int x = 0; x < Arena.Width; ++x)
    for (int y = 0; y < Arena.Height; ++y) {
      if (covered[CellIndex(x, y)]) continue;
      int code = (x % 2 == 1 && y % 2 == 1) ? TerrainPillar : TerrainFloor;
      Platform.Surface->Draw(SlotMap, variant * MapRowPatterns + code, x * CellPixels,
                             y * CellPixels);
    }
}

// One record: a picture, or one of the two score-screen texts.
void DrawRecord(const TDrawRecord& r, int variant) {
  if (r.Image < TextScore) {
    int p = (r.Image == SlotMap && r.Pattern >= TerrainPillar)
                ? r.Pattern + variant * MapRowPatterns
                : r.Pattern;
    Platform.Surface->Draw(r.Image, p, r.X, r.Y);
    if (r.Image == SlotMap && p == FreezeBonusPattern) PlaySound("hohoho", false);
    return;
  }
  Platform.Surface->Font.Colour = TTextColour::Lime;
  Platform.Surface->Font.Size = 16;
  if (r.Image == TextScore)
    Platform.Surface->TextOut(r.X, r.Y, "Score: " + std::to_string(r.Pattern));
  if (r.Image == TextPrompt) Platform.Surface->TextOut(r.X, r.Y, "Press enter to begin.");
}

// Every player's letters, as the server drew them.
void DrawLetters() {
  for (const TPlayerView& v : FrameBuffer.Head.PlayerView) {
    std::string s = PowerLetters(v.PowerBits);
    if (!s.empty()) DrawPowerLetters(v.X, v.Y, s);
  }
}
}  // namespace

void DrawPowerLetters(int x, int y, const std::string& letters) {
  IDrawSurface& surface = *Platform.Surface;
  surface.Font = {TTextColour::Red, 8, true};
  surface.TextOut(x + 1, y + 1, letters);
  surface.Font.Colour = TTextColour::Lime;
  surface.TextOut(x + 3, y + 3, letters);
}

void ReplayFrame(const uint8_t* payload, int32_t size) {
  std::memcpy(&FrameBuffer, payload, static_cast<size_t>(size));
  PlayRequestedSounds();
  DrawCount = (size - static_cast<int32_t>(sizeof(TFrameHead))) / 6;
  if (!Platform.Surface->CanDraw()) return;
  const int variant = FrameBuffer.Head.Variant;
  DrawBaseGrid(variant);
  for (int i = 0; i < DrawCount; ++i) DrawRecord(FrameBuffer.DrawList[i], variant);
  DrawLetters();
  Platform.Surface->Flip();
}

int64_t PlayoutClock() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

namespace {
// Replays, in order, every waiting frame due by `now` (`early` before its time counts).
void ShowFramesDueBy(int64_t now, int64_t early) {
  std::vector<uint8_t> frame;
  while (Playout.TakeDue(now, early, frame))
    ReplayFrame(frame.data(), static_cast<int32_t>(frame.size()));
}
}  // namespace

void ShowDueFrames(int64_t early) { ShowFramesDueBy(PlayoutClock(), early); }

void ShowQueuedFrames() { ShowFramesDueBy(INT64_MAX / 2, 0); }
