#pragma once
// Root opens write-protected files for writing all the same; while one of these lives, the
// process acts as an ordinary user so that file permissions hold.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

class Unprivileged {
 public:
  // Under root, takes the identity of "nobody" with `dir` opened up to it.
  explicit Unprivileged(const std::filesystem::path& dir) {
    if (geteuid() != 0) return;
    chmod(dir.c_str(), 0777);
    dropped_ = seteuid(65534) == 0;
    failed_ = !dropped_;
  }
  ~Unprivileged() {
    if (dropped_ && seteuid(0) != 0) std::abort();
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  // Running as root without the right to change identity: permissions cannot be tested.
  bool Failed() const { return failed_; }

 private:
  bool dropped_ = false;
  bool failed_ = false;
};
