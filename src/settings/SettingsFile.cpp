// The settings file: one 752-byte record, read and written whole.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "settings/settings.h"

namespace {
constexpr size_t RecordSize = sizeof(TGameSettings);

// Raises the error of the last failed system call.
[[noreturn]] void Fail() { throw TIOError(IOErrorText(errno)); }

// Reads up to `size` bytes, stopping only at the end of the file; returns the count read.
size_t ReadAll(int fd, uint8_t* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, into + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail();
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Writes all `size` bytes or raises the error that stopped it.
void WriteAll(int fd, const uint8_t* from, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, from + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail();
    done += static_cast<size_t>(n);
  }
}

// Closes a descriptor and keeps the error that ended the step.
void CloseQuietly(int fd) {
  const int err = errno;
  close(fd);
  errno = err;
}

// A write-protected settings file stays as it is, as an overwrite in place would fail.
void CheckWritable(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd >= 0) {
    close(fd);
  } else if (errno != ENOENT) {
    Fail();
  }
}

// Fills the pending file and makes it durable before it may replace the old one. False when the
// folder takes no new file (the save then writes in place).
bool WritePending(const std::string& pending, const TGameSettings& from) {
  const int fd = open(pending.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM)) return false;
  if (fd < 0) Fail();
  try {
    WriteAll(fd, reinterpret_cast<const uint8_t*>(&from), RecordSize);
    if (fsync(fd) != 0) Fail();
  } catch (const TIOError&) {
    CloseQuietly(fd);
    throw;
  }
  if (close(fd) != 0) Fail();
  return true;
}

// Puts `bytes` (of `size`) at the start of the open file, cut to that size, and makes it durable.
void Overwrite(int fd, const uint8_t* bytes, size_t size) {
  if (lseek(fd, 0, SEEK_SET) != 0) Fail();
  WriteAll(fd, bytes, size);
  if (ftruncate(fd, static_cast<off_t>(size)) != 0 || fsync(fd) != 0) Fail();
}

// The record over the old file where it stands, read back to check; a failed step puts the old
// bytes back before it is reported.
void WriteInPlace(const std::string& path, const TGameSettings& from) {
  const int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) Fail();
  uint8_t old[RecordSize], back[RecordSize];
  const auto* record = reinterpret_cast<const uint8_t*>(&from);
  size_t had = 0;
  try {
    had = ReadAll(fd, old, RecordSize);
    try {
      Overwrite(fd, record, RecordSize);
      if (lseek(fd, 0, SEEK_SET) != 0) Fail();
      if (ReadAll(fd, back, RecordSize) != RecordSize || std::memcmp(back, record, RecordSize))
        throw TIOError(IOErrorText(EIO));
    } catch (const TIOError&) {
      Overwrite(fd, old, had);
      throw;
    }
  } catch (const TIOError&) {
    CloseQuietly(fd);
    throw;
  }
  if (close(fd) != 0) Fail();
}

// The file a save replaces: the end of a chain of symbolic links, so that the links stay.
std::string SaveTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path at(path);
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at.string();
}
}  // namespace

// The error box speaks of files, not of system calls.
std::string IOErrorText(int err) {
  switch (err) {
    case ENOENT:
      return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(err);
  }
}

// Beside the target, so the rename stays on one file system; per process, so two copies never share
// it.
std::string PendingSaveName(const std::string& path) {
  return path + "." + std::to_string(getpid()) + ".new";
}

namespace {
// The process id in a pending save's name `base.<pid>.new`; 0 when the name is not one.
pid_t PendingSaveOwner(const std::string& name, const std::string& base) {
  const std::string tail = ".new";
  if (name.size() <= base.size() + 1 + tail.size() || name.compare(0, base.size(), base) != 0 ||
      name[base.size()] != '.' || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return 0;
  const std::string digits =
      name.substr(base.size() + 1, name.size() - base.size() - 1 - tail.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}
}  // namespace

// Saves run start to end between two events, so this process never has one pending here; a
// process that no longer runs will never finish its own.
void RemoveStalePendingSaves(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string base = file.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = PendingSaveOwner(it->path().filename().string(), base);
    if (owner > 0 && (owner == getpid() || (kill(owner, 0) != 0 && errno == ESRCH)))
      unlink(it->path().c_str());
  }
}

// Opened for writing too, so a write-protected file fails to load just as it fails to save.
void ReadSettingsFile(const std::string& path, TGameSettings& into) {
  const int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) Fail();
  uint8_t record[RecordSize];
  size_t got = 0;
  try {
    got = ReadAll(fd, record, RecordSize);
  } catch (const TIOError&) {
    CloseQuietly(fd);
    throw;
  }
  if (close(fd) != 0) Fail();
  std::memcpy(&into, record, got);
  if (got < RecordSize) throw TIOError("Read beyond end of file");
}

// The old file is replaced only by a complete record, so a failed save loses nothing. A link is
// written through; a folder that takes no new file gets the record in place.
void WriteSettingsFile(const std::string& path, const TGameSettings& from) {
  const std::string target = SaveTarget(path);
  CheckWritable(target);
  const std::string pending = PendingSaveName(target);
  try {
    if (WritePending(pending, from)) {
      if (std::rename(pending.c_str(), target.c_str()) != 0) Fail();
    } else if (access(target.c_str(), F_OK) == 0) {
      WriteInPlace(target, from);
    } else {
      throw TIOError(IOErrorText(EACCES));  // no file to write in place, and none can be made
    }
  } catch (const TIOError&) {
    unlink(pending.c_str());
    RemoveStalePendingSaves(target);
    throw;
  }
}
