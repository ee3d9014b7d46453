// The replay recorder's part of a frame: the frame as drawn through the deflate stream and on
// to the file; and the file's bytes per minute of the shipped 21 x 15 match at 60 frames a
// second, four players on the computer's hard level laying bombs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "bots/bots.h"
#include "match/Match.h"
#include "match/Recorder.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
TNullPlatform Nulls;
constexpr int64_t MinuteOfFrames = 3600;

// A minute of the shipped match, seeded, every drawn frame's payload as the recorder gets it.
std::vector<std::string> DrawnMinute() {
  Nulls.Install();
  PrepareMatch(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", 1);
  for (uint8_t& level : BotSettings.Level) level = BotHard;
  std::vector<std::string> frames;
  FrameDrawn = [&](const TDrawnFrame& drawn) {
    FillFrameHead();
    FrameBuffer.Head.SoundBits = drawn.Sounds;
    frames.emplace_back(reinterpret_cast<const char*>(&FrameBuffer),
                        sizeof(TFrameHead) + 6 * static_cast<size_t>(DrawCount));
  };
  PlayMatch({}, MinuteOfFrames, nullptr);
  FrameDrawn = nullptr;
  return frames;
}

// The recorder's writer over the minute's frames again and again; the file's size after the
// first minute is the figure.
void BM_RecordFrame21x15(benchmark::State& state) {
  static const std::vector<std::string> frames = DrawnMinute();
  const std::string path = "/tmp/orbafulm-bench-replay-" + std::to_string(getpid());
  TReplayWriter writer;
  writer.Open(path, HeaderOfMatch());
  size_t next = 0;
  double perMinute = 0;
  for (auto _ : state) {
    const std::string& frame = frames[next];
    writer.Frame(reinterpret_cast<const uint8_t*>(frame.data()), frame.size());
    if (++next == frames.size()) {
      next = 0;
      if (perMinute == 0) perMinute = static_cast<double>(writer.Bytes());
    }
  }
  writer.Close();
  std::remove(path.c_str());
  state.counters["file_bytes_per_minute"] = perMinute;
  state.counters["frames_per_minute"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_RecordFrame21x15)->Iterations(3 * MinuteOfFrames);
}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
