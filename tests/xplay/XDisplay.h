#pragma once
// A virtual X display of the test's own (Xvfb, no TCP) with a window manager (openbox), as a
// player's desktop: one per copy of the game, so that each copy has its own keyboard and
// focus. The X tools (xdotool, xprop, ImageMagick's import) run on it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "netplay/Process.h"

// Runs a shell command and returns its stdout.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

// Milliseconds since `t`.
inline long long MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
      .count();
}

// Whether `check` holds within `ms`, asked every 20 ms.
inline bool WaitFor(const std::function<bool()>& check, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    if (check()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

// Whether the X programs the tests drive are installed; which one is missing, if not.
inline std::string MissingXTool() {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "import", "xmessage"})
    if (Shell(std::string("command -v ") + tool).empty()) return tool;
  return "";
}

class TXDisplay {
 public:
  // The display numbers tried, away from those a desktop or another suite uses.
  static constexpr int First = 80, Last = 89;

  // Takes the first free display of First..Last (waiting up to a minute for one when every one
  // is taken) and starts the window manager there; Number() is 0 when that failed.
  explicit TXDisplay(const std::filesystem::path& logDir) {
    const auto asked = std::chrono::steady_clock::now();
    const auto until = asked + std::chrono::minutes(1);
    while (!number_ && std::chrono::steady_clock::now() < until) {
      for (int n = First; n <= Last && !number_; ++n) TryServer(n, logDir);
      if (!number_) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    if (!number_) return;
    wm_ = std::make_unique<TProcess>(
        std::vector<std::string>{"/usr/bin/env", "DISPLAY=" + Name(), "openbox", "--sm-disable"},
        (logDir / ("openbox" + std::to_string(number_) + ".log")).string());
    if (!WaitFor(
            [&] {
              return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                     std::string::npos;
            },
            10000))
      number_ = 0;
    std::printf("xplay: display %s with openbox up in %lld ms\n", Name().c_str(), MsSince(asked));
  }
  // Ends the window manager, then the X server (each killed if it does not end at once).
  ~TXDisplay() {
    if (wm_) wm_->Stop(2000);
    if (server_) server_->Stop(2000);
  }
  TXDisplay(const TXDisplay&) = delete;
  TXDisplay& operator=(const TXDisplay&) = delete;

  int Number() const { return number_; }
  std::string Name() const { return ":" + std::to_string(number_); }
  // Runs an X tool's shell command on this display (for at most 10 s); its stdout.
  std::string Run(const std::string& command) const {
    return Shell("DISPLAY=" + Name() + " timeout 10 " + command + " 2>/dev/null");
  }

 private:
  // The process that holds display n's lock (an X server leaves a stale one when killed); 0 none.
  static long LockHolder(int n) {
    const std::string digits =
        Shell("tr -dc 0-9 2>/dev/null < /tmp/.X" + std::to_string(n) + "-lock");
    return digits.empty() || digits.size() > 9 ? 0 : std::stol(digits);
  }
  // Starts Xvfb on display n unless another X server holds it; keeps it once it answers.
  // Without GLX: the game draws without OpenGL, and the software renderer GLX would load first
  // (Mesa with LLVM, a hundred megabytes) can hold a busy machine's X server up for minutes.
  void TryServer(int n, const std::filesystem::path& logDir) {
    const std::string name = ":" + std::to_string(n);
    const long holder = LockHolder(n);
    if (holder > 0 && kill(static_cast<pid_t>(holder), 0) == 0) return;  // taken
    auto server = std::make_unique<TProcess>(
        std::vector<std::string>{"/usr/bin/env", "Xvfb", name, "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset", "-extension", "GLX"},
        (logDir / ("xvfb" + std::to_string(n) + ".log")).string());
    bool lost = false;  // another suite's server won the display
    const bool up = WaitFor(
        [&] {
          const long holder = LockHolder(n);
          lost = holder > 0 && holder != server->Pid() && kill(static_cast<pid_t>(holder), 0) == 0;
          return lost || (holder == server->Pid() &&
                          Shell("DISPLAY=" + name +
                                " timeout 2 xprop -root >/dev/null 2>&1 && echo up") == "up\n");
        },
        20000);
    if (!up || lost) return;  // ours ends with `server`
    server_ = std::move(server);
    number_ = n;
  }

  std::unique_ptr<TProcess> server_;
  std::unique_ptr<TProcess> wm_;
  int number_ = 0;
};
