#pragma once
// A program run as a separate process: its stdout read line by line as it comes, with the
// time each line arrived, its stderr kept in a file, and a bounded wait for its end. It never
// outlives the test: it is killed when the test's process ends, however that ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

class TProcess {
 public:
  using Clock = std::chrono::steady_clock;
  // One line of stdout and when the test read it.
  struct TLine {
    std::string Text;
    Clock::time_point At;
  };

  TProcess(const std::vector<std::string>& args, const std::string& stderrPath) {
    std::vector<char*> argv;  // made before the fork: the child only execs
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;  // other runs never hold this one open
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);  // the test ended before the line above
      dup2(out[1], STDOUT_FILENO);
      int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
      close(out[0]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    stdout_ = out[0];
  }
  ~TProcess() {
    if (running()) Kill();
    if (stdout_ >= 0) close(stdout_);
  }
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;

  // Reads stdout until a line contains `text` or `ms` pass; that line, if one came.
  std::optional<TLine> WaitForLine(const std::string& text, int ms) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    for (size_t seen = 0;; Read(until)) {
      for (; seen < lines_.size(); ++seen)
        if (lines_[seen].Text.find(text) != std::string::npos) return lines_[seen];
      if (Clock::now() >= until || stdout_ < 0) return std::nullopt;
    }
  }
  // Waits at most `ms` for the end (killing it after that); its exit status, or as a shell
  // says it, 128 + the signal that ended it (137 when it had to be killed); -1 if it never ran.
  int Wait(int ms) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (stdout_ >= 0 && Clock::now() < until) Read(until);
    if (stdout_ >= 0) Kill();
    if (running()) waitpid(pid_, &status_, 0);
    pid_ = -1;
    if (status_ < 0) return -1;  // it never ran
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  }
  void Kill() {
    if (!running()) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
  }
  // Asks it to end (SIGTERM), as a session ending or a window closed does; killed after `ms`.
  int Stop(int ms) {
    if (running()) kill(pid_, SIGTERM);
    return Wait(ms);
  }
  pid_t Pid() const { return pid_; }  // -1 once it has ended
  // Everything read from stdout so far.
  std::string Stdout() const {
    std::string all;
    for (const TLine& l : lines_) all += l.Text + "\n";
    return all;
  }

 private:
  bool running() const { return pid_ > 0; }
  // Reads what stdout has, waiting at most until `until`; closes it at its end.
  void Read(Clock::time_point until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd p{stdout_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return;
    char buf[4096];
    ssize_t n = read(stdout_, buf, sizeof buf);
    if (n <= 0) {
      close(stdout_);
      stdout_ = -1;
      return;
    }
    partial_.append(buf, static_cast<size_t>(n));
    for (size_t end; (end = partial_.find('\n')) != std::string::npos; partial_.erase(0, end + 1))
      lines_.push_back({partial_.substr(0, end), Clock::now()});
  }

  pid_t pid_ = -1;
  int status_ = -1;  // as waitpid told it; -1 before the end
  int stdout_ = -1;
  std::string partial_;
  std::vector<TLine> lines_;
};
