// Drawing one game frame into the QImage surface, beside a memcpy of the same pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "BenchMain.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/SurfaceWidget.h"

namespace {
// A picture of columns x rows patterns of one slot: noise, and for sprites a ring of
// colour on the key colour, as the game's pictures are.
QImage Picture(int slot, int columns, int rows, std::mt19937& rng) {
  const TSlotLayout& l = SlotLayouts[slot];
  QImage picture(columns * l.PatternWidth, rows * l.PatternHeight, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      int dx = x % l.PatternWidth - l.PatternWidth / 2,
          dy = y % l.PatternHeight - l.PatternHeight / 2;
      bool inside = dx * dx + dy * dy < l.PatternWidth * l.PatternWidth / 5;
      QRgb noise = 0xFF000000u | (rng() & 0x7F7F7Fu) | 0x101010u;
      picture.setPixel(x, y, l.Transparent && !inside ? 0xFF000000u | l.KeyColour : noise);
    }
  return picture;
}

// The seven slots filled with pictures of the game's sizes.
void LoadPictures(TQtImageList& images, QTemporaryDir& dir) {
  const int layout[SlotCount][2] = {{20, 8}, {13, 14}, {8, 7}, {15, 1}, {20, 8}, {11, 15}, {3, 1}};
  std::mt19937 rng(7);
  for (int s = 0; s < SlotCount; ++s) {
    QString file = dir.filePath(SlotLayouts[s].File);
    Picture(s, layout[s][0], layout[s][1], rng).save(file, "BMP");
    images.LoadPicture(s, file.toStdString());
  }
}

// An arena of w x h cells as a frame tick draws it: pillars, wood, floor, lying bonuses,
// flames and bonus explosions, bombs, monsters, players with power letters, the counter.
class TScene {
 public:
  TScene(int w, int h) : w_(w), h_(h), terrain_(w * h), bonus_(w * h), flame_(w * h) {
    std::mt19937 rng(11);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        int i = x * h + y, roll = rng() % 100;
        terrain_[i] = x % 2 && y % 2 ? 52 : roll < 40 ? 53 : 62;
        if (terrain_[i] == 62 && roll > 94) bonus_[i] = 26 + rng() % 12;
        if (terrain_[i] != 52 && rng() % 100 < 4) flame_[i] = rng() % 2 ? 4 + rng() % 28 : 100;
      }
    for (int k = 0; k < w * h / 40; ++k) bombs_.push_back({int(rng() % w), int(rng() % h)});
  }

  // One frame, `frame` counting from the first; sprites move a pixel a frame.
  void Draw(IDrawSurface& s, int frame) const {
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y) Cell(s, frame, x, y);
    for (auto [x, y] : bombs_) s.Draw(SlotBombs, (frame / 10) % 32, 32 * x, 32 * y);
    for (int m = 0; m < w_ * h_ / 60; ++m)
      s.Draw(SlotMonsters, m % 11, (97 * m + frame) % (32 * w_), (61 * m) % (32 * h_));
    for (int p = 0; p < 4; ++p) Player(s, frame, p);
    s.TextOut(10, 10, "FPS: 60");
  }

 private:
  void Cell(IDrawSurface& s, int frame, int x, int y) const {
    int i = x * h_ + y;
    s.Draw(SlotMap, terrain_[i], 32 * x, 32 * y);
    if (bonus_[i]) s.Draw(SlotMap, bonus_[i] + ((frame / 20) % 2 ? 13 : 0), 32 * x, 32 * y);
    int f = flame_[i];
    if (f >= 4 && f < 100) s.Draw(SlotBombs, 24 + 4 + (f + frame) % 28, 32 * x, 32 * y);
    if (f >= 100) s.Draw(SlotExplose, frame % 15, 32 * x, 32 * y - 9);
  }
  void Player(IDrawSurface& s, int frame, int p) const {
    int px = 32 + 64 * p + frame % 32, py = 32 * (1 + p % 3);
    if (p == 3)
      s.Draw(SlotWarrior, 60 + frame % 5, px - 16, py - 16);
    else
      s.Draw(SlotPlayers, 20 * p + frame % 5, px, py);
    if (p == 1) s.Draw(SlotInvul, (frame / 8) % 3, px - 16, py - 16);
    s.Font = {TTextColour::Red, 8, true};
    s.TextOut(px + 1, py + 1, "\xE1WT");
    s.Font = {TTextColour::Lime, 8, true};
    s.TextOut(px + 3, py + 3, "\xE1WT");
  }

  int w_, h_;
  std::vector<int> terrain_, bonus_, flame_;
  std::vector<std::pair<int, int>> bombs_;
};

using TClock = std::chrono::steady_clock;

// Frames of a w x h arena (range 0, 1); range 2: 1 skips tiles already shown, 0 draws
// all; range 3: 1 also flips each frame to a widget. Counters give the time of a frame, of
// a memcpy of its pixels, and their ratio.
void BM_Frame(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  QTemporaryDir dir;
  TQtImageList images;
  LoadPictures(images, dir);
  TQtSurface surface(images);
  TSurfaceWidget widget;
  if (state.range(3)) surface.SetTarget(&widget);
  surface.SetTileSkipping(state.range(2) != 0);
  surface.SetSurfaceSize(32 * w, 32 * h);
  surface.Initialize();
  TScene scene(w, h);
  size_t bytes = size_t(32 * w) * 32 * h * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes);
  TClock::duration drawing{}, copying{};
  int frame = 0;
  scene.Draw(surface, frame++);
  for (auto _ : state) {
    auto t0 = TClock::now();
    scene.Draw(surface, frame++);
    surface.Flip();
    auto t1 = TClock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    copying += TClock::now() - t1;
    drawing += t1 - t0;
  }
  double n = double(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(drawing).count() / n;
  state.counters["memcpy_us"] = std::chrono::duration<double, std::micro>(copying).count() / n;
  state.counters["ratio"] = double(drawing.count()) / double(copying.count());
}

BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "skip", "flip"})
    ->Args({21, 15, 1, 0})
    ->Args({21, 15, 1, 1})
    ->Args({21, 15, 0, 0})
    ->Args({50, 50, 1, 0})
    ->Args({50, 50, 1, 1})
    ->Args({50, 50, 0, 0})
    ->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunBenchmarks(argc, argv);
}
