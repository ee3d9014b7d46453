// orbafulm-sim: a match played headless, every frame message written to a file; with --serve
// or --join, one machine of a network match over a real session.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "NetPlay.h"
#include "Options.h"
#include "bots/bots.h"
#include "match/BotsOption.h"
#include "match/Match.h"
#include "match/Recorder.h"
#include "match/SuddenDeathOption.h"
#include "net/NullSession.h"
#include "platform/Platform.h"
#include "shell/shell.h"

namespace {
// The command line of a match without network.
struct TOptionsLine {
  std::string Settings, Input, Out;
  std::string ReplayOut;  // --replay-out: the match's replay file too; empty: none
  bool HasInput = false;
  uint32_t Seed = 0;
  int64_t Frames = -1;
  uint8_t Bots[4] = {};  // computer level per slot, 0 a person
  // --sudden-death, when given
  TSuddenDeathOption SuddenDeath;
};

const char* const PlainUsage =
    "usage: orbafulm-sim --settings FILE --seed N --frames N [--input FILE] --out FILE "
    "[--bots MASK[:LEVEL]]... [--sudden-death S[:K]] [--replay-out FILE]";

const char* const ScriptUsage =
    "An input script has a line per change: FRAME [VK ...] [r0=B] [r1=B] [r2=B] [r3=B], from\n"
    "tick FRAME on these virtual-key codes held and these key bytes of the remote slots 0..3;\n"
    "'#' starts a comment. The README's \"Input scripts\" has it all.";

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

// Takes every "--bots VALUE" out of the arguments (it may come more than once).
std::string TakeBots(std::vector<std::string>& args, uint8_t levels[4]) {
  for (size_t i = 0; i < args.size();) {
    if (args[i] != "--bots" || i + 1 >= args.size()) {
      ++i;
      continue;
    }
    if (std::string e = ParseBotsOption(args[i + 1], levels); !e.empty()) return e;
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  }
  return "";
}

// Takes "--sudden-death S[:K]" out of the arguments.
std::string TakeSuddenDeath(std::vector<std::string>& args, TSuddenDeathOption& option) {
  auto it = std::find(args.begin(), args.end(), "--sudden-death");
  if (it == args.end()) return "";
  if (it + 1 == args.end()) return "--sudden-death needs a value";
  if (std::string e = ParseSuddenDeathOption(*(it + 1), option); !e.empty()) return e;
  args.erase(it, it + 2);
  return "";
}

// Reads the command line; an empty result means it is fine.
std::string ParseArgs(std::vector<std::string> args, TOptionsLine& o) {
  if (std::string e = TakeBots(args, o.Bots); !e.empty()) return e;
  if (std::string e = TakeSuddenDeath(args, o.SuddenDeath); !e.empty()) return e;
  TValues v;
  if (std::string e = ReadPairs(
          args, {"--settings", "--seed", "--frames", "--input", "--out", "--replay-out"}, v);
      !e.empty())
    return e;
  if (std::string e = MissingOptions(v, {"--settings", "--seed", "--frames", "--out"}); !e.empty())
    return e + "\n" + PlainUsage;
  uint64_t n;
  if (std::string e = NumberOption(v, "--seed", 0, 4294967295u, 0, n); !e.empty()) return e;
  o.Seed = static_cast<uint32_t>(n);
  if (!ParseDecimal(v["--frames"], INT64_MAX, n)) return "--frames must be a whole number >= 0";
  o.Frames = static_cast<int64_t>(n);
  o.Settings = v["--settings"];
  o.HasInput = v.count("--input") > 0;
  o.Input = o.HasInput ? v["--input"] : "";
  o.Out = v["--out"];
  o.ReplayOut = v.count("--replay-out") ? v["--replay-out"] : "";
  return "";
}

// The match without network, as fast as it runs.
int Simulate(const std::vector<std::string>& args) {
  TOptionsLine o;
  if (std::string e = ParseArgs(args, o); !e.empty()) return Fail(e);
  std::vector<TScriptLine> script;
  if (o.HasInput)
    if (std::string e = LoadScript(o.Input, script); !e.empty()) return Fail(e);

  static TNullPlatform nulls;
  nulls.Install();
  if (std::string e = PrepareMatch(o.Settings, o.Seed); !e.empty()) return Fail(e);
  std::copy(o.Bots, o.Bots + 4, BotSettings.Level);
  ApplySuddenDeathOption(o.SuddenDeath);
  if (!o.ReplayOut.empty() && !std::ofstream(o.ReplayOut, std::ios::binary))
    return Fail("cannot write " + o.ReplayOut);
  std::ofstream out(o.Out, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + o.Out);
  TFileSession session(out);
  Session = &session;
  std::optional<TReplayRecorder> recorder;
  if (!o.ReplayOut.empty()) recorder.emplace([&o] { return o.ReplayOut; });
  auto start = std::chrono::steady_clock::now();
  int64_t rounds = PlayMatch(script, o.Frames, nullptr);
  recorder.reset();  // the replay ends whole
  double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (!out.flush()) return Fail("cannot write " + o.Out);
  PrintSummary(o.Frames, rounds, session.Messages,
               o.Frames > 0 ? us / static_cast<double>(o.Frames) : 0.0);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (AsksForHelp(args)) {
    std::printf("%s\n%s\n%s\n", PlainUsage, NetUsage().c_str(), ScriptUsage);
    return 0;
  }
  const bool serve = std::find(args.begin(), args.end(), "--serve") != args.end();
  const bool join = std::find(args.begin(), args.end(), "--join") != args.end();
  if (serve && join) return Fail("--serve and --join exclude each other");
  std::erase_if(args, [](const std::string& a) { return a == "--serve" || a == "--join"; });
  if (serve) return Serve(args);
  if (join) return Join(args);
  return Simulate(args);
}
