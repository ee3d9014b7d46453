// The frame scaler at full screen (a 21 x 15 arena on 1920 x 1080 is blended 2.25 times up):
// the changed cells of a typical frame, scaled in strips as the drawing control paints them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <random>

#include "BenchMain.h"
#include "platform/qt/FrameScaler.h"

namespace {
constexpr QSize Frame(672, 480), Shown(1512, 1080);
constexpr int StripRows = 32, CellsPerFrame = 12;

QImage Noise() {
  QImage frame(Frame, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, 0xFF000000u | (random() >> 8));
  return frame;
}

void BM_ChangedCells(benchmark::State& state) {
  const QImage frame = Noise();
  QImage strip(256, StripRows, QImage::Format_RGB32);
  TFrameScaler scaler;
  std::mt19937 random(3);
  for (auto _ : state) {
    for (int cell = 0; cell < CellsPerFrame; ++cell) {
      const QRect changed(32 * (random() % 21), 32 * (random() % 15), 32, 32);
      const QRect area = scaler.Covering(Frame, Shown, changed);
      for (int top = area.top(); top <= area.bottom(); top += StripRows)
        scaler.Scale(frame, Shown, QRect(area.left(), top, area.width(), StripRows), strip);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * CellsPerFrame);
}

void BM_WholeFrame(benchmark::State& state) {
  const QImage frame = Noise();
  QImage out(Shown, QImage::Format_RGB32);
  TFrameScaler scaler;
  for (auto _ : state) {
    scaler.Scale(frame, Shown, out.rect(), out);
    benchmark::ClobberMemory();
  }
}
}  // namespace

BENCHMARK(BM_ChangedCells);
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
