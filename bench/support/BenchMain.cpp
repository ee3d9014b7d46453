#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {
constexpr const char* MinTimeFlag = "--benchmark_min_time=";

// Passes text on to another buffer line by line, leaving out one line.
class TLineFilter : public std::streambuf {
 public:
  TLineFilter(std::streambuf* to, std::string dropped) : to_(to), dropped_(std::move(dropped)) {}
  ~TLineFilter() override { PassOn(); }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    line_ += static_cast<char>(c);
    if (c == '\n') PassOn();
    return c;
  }
  int sync() override { return PassOn() ? 0 : -1; }

 private:
  bool PassOn() {
    const auto size = static_cast<std::streamsize>(line_.size());
    const bool ok = line_ == dropped_ || to_->sputn(line_.data(), size) == size;
    line_.clear();
    return ok && to_->pubsync() == 0;
  }
  std::streambuf* to_;
  std::string dropped_, line_;
};

// Google Benchmark before 1.8 takes --benchmark_min_time in plain seconds, later ones with a
// unit ("0.05s", or "100x" for iterations): the form with the unit is turned into the plain
// one here. An empty result means the flags are fine; else it says what is wrong.
std::string AdaptMinTime(int argc, char** argv, std::vector<std::string>& kept) {
  const size_t prefix = std::strlen(MinTimeFlag);
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (OF_BENCHMARK_SECONDS_ONLY && arg.rfind(MinTimeFlag, 0) == 0 && arg.size() > prefix) {
      if (arg.back() == 'x')
        return "this Google Benchmark takes --benchmark_min_time in seconds (0.05 or 0.05s)";
      if (arg.back() == 's') arg.pop_back();
    }
    kept.push_back(arg);
  }
  return "";
}
}  // namespace

bool TakeFlag(int& argc, char** argv, const char* flag) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], flag) == 0)
      found = true;
    else
      argv[kept++] = argv[i];
  argc = kept;
  argv[argc] = nullptr;
  return found;
}

int RunBenchmarks(int argc, char** argv) {
  std::vector<std::string> kept;
  if (std::string e = AdaptMinTime(argc, argv, kept); !e.empty()) {
    std::cerr << argv[0] << ": " << e << "\n";
    return 1;
  }
  std::vector<char*> args = {argv[0]};
  for (std::string& a : kept) args.push_back(a.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // A library built without NDEBUG but optimised (Debian's) calls itself a debug build.
  TLineFilter filter(std::cerr.rdbuf(), OF_BENCHMARK_DEBUG_LIBRARY
                                            ? std::string()
                                            : "***WARNING*** Library was built as DEBUG. "
                                              "Timings may be affected.\n");
  std::streambuf* cerr = std::cerr.rdbuf(&filter);
  benchmark::RunSpecifiedBenchmarks();
  std::cerr.rdbuf(cerr);
  benchmark::Shutdown();
  return 0;
}

uint16_t FreePort() {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), n);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}
