// orbafulm-sim: a match played headless, every frame message written to a file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "BotsOption.h"
#include "Match.h"
#include "bots/bots.h"
#include "platform/Platform.h"
#include "shell/Main.h"

namespace {
// The command line.
struct TOptionsLine {
  std::string Settings, Input, Out;
  bool HasInput = false;
  uint32_t Seed = 0;
  int64_t Frames = -1;
  uint8_t Bots[4] = {};  // computer level per slot, 0 a person
};

// Every message "sent to all" goes to the output file as it is sent.
class TFileSession : public TNullSession {
 public:
  explicit TFileSession(std::ofstream& out) : out_(out) {}
  void SendToAll(const std::vector<uint8_t>& m) override {
    out_.write(reinterpret_cast<const char*>(m.data()), static_cast<std::streamsize>(m.size()));
    ++Messages;
  }
  int64_t Messages = 0;

 private:
  std::ofstream& out_;
};

// Fails with a message and status 2.
int Fail(const std::string& message) {
  std::cerr << "orbafulm-sim: " << message << "\n";
  return 2;
}

// Reads the command line; an empty result means it is fine.
std::string ParseArgs(int argc, char** argv, TOptionsLine& o) {
  std::map<std::string, std::string> v;
  for (int i = 1; i < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--bots" && i + 1 < argc) {
      if (std::string e = ParseBotsOption(argv[i + 1], o.Bots); !e.empty()) return e;
      continue;
    }
    if (key != "--settings" && key != "--seed" && key != "--frames" && key != "--input" &&
        key != "--out")
      return "unknown argument " + key;
    if (i + 1 >= argc) return key + " needs a value";
    v[key] = argv[i + 1];
  }
  const char* usage =
      "usage: orbafulm-sim --settings FILE --seed N --frames N [--input FILE] --out FILE";
  if (!v.count("--settings") || !v.count("--seed") || !v.count("--frames") || !v.count("--out"))
    return usage;
  uint64_t n;
  if (!ParseDecimal(v["--seed"], 4294967295u, n)) return "--seed must be 0..4294967295";
  o.Seed = static_cast<uint32_t>(n);
  if (!ParseDecimal(v["--frames"], INT64_MAX, n)) return "--frames must be a whole number >= 0";
  o.Frames = static_cast<int64_t>(n);
  o.Settings = v["--settings"];
  o.HasInput = v.count("--input") > 0;
  o.Input = o.HasInput ? v["--input"] : "";
  o.Out = v["--out"];
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  TOptionsLine o;
  if (std::string e = ParseArgs(argc, argv, o); !e.empty()) return Fail(e);
  std::vector<TScriptLine> script;
  if (o.HasInput)
    if (std::string e = LoadScript(o.Input, script); !e.empty()) return Fail(e);

  static TNullPlatform nulls;
  nulls.Install();
  if (std::string e = PrepareMatch(o.Settings, o.Seed); !e.empty()) return Fail(e);
  std::copy(o.Bots, o.Bots + 4, BotSettings.Level);
  std::ofstream out(o.Out, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + o.Out);
  TFileSession session(out);
  Platform.Session = &session;
  auto start = std::chrono::steady_clock::now();
  int64_t rounds = PlayMatch(script, o.Frames, nullptr);
  double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (!out.flush()) return Fail("cannot write " + o.Out);
  std::printf("frames=%lld rounds=%lld scores=%d,%d,%d,%d messages=%lld us_per_tick=%.2f\n",
              static_cast<long long>(o.Frames), static_cast<long long>(rounds), Scores[0],
              Scores[1], Scores[2], Scores[3], static_cast<long long>(session.Messages),
              o.Frames > 0 ? us / static_cast<double>(o.Frames) : 0.0);
  return 0;
}
