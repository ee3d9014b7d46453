// orbafulm-server: the dedicated server, with no window, no sound and nobody at its keyboard.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/Server.h"
#include "server/ServerConfig.h"

namespace {
void AskStop(int) { ServerStopAsked = 1; }
void AskReread(int) { ServerRereadAsked = 1; }

// SIGTERM and SIGINT end the server after the frame; SIGHUP rereads the file between matches.
void InstallSignals() {
  struct sigaction stop {}, reread {};
  stop.sa_handler = AskStop;
  reread.sa_handler = AskReread;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGHUP, &reread, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

// The --config FILE given, empty without one.
std::string ConfigPath(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--config") return args[i + 1];
  return "";
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  TServerConfig config;
  bool help = false;
  if (std::string e = ReadServerCommandLine(args, config, help); !e.empty()) {
    std::fprintf(stderr, "orbafulm-server: %s\n%s\n", e.c_str(), ServerUsage);
    return 2;
  }
  if (help) return std::printf("%s\n", ServerUsage), 0;
  InstallSignals();
  TDedicatedServer server(config, ConfigPath(args), args);
  if (std::string e = server.Run(); !e.empty()) {
    std::fprintf(stderr, "orbafulm-server: %s\n", e.c_str());
    return 1;
  }
  return 0;
}
