/*
 * Names the replay file of a new match and keeps the folder within its limits.
 * ReplayPathOfNewMatch finds a free name, creates the file empty to see that it can be written,
 * and prunes last, so the new file already counts towards the limits.
 */
#include "match/ReplayFolder.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <tuple>
#include <vector>

#include "settings/Extras.h"

namespace fs = std::filesystem;

std::string NewReplayPath(const std::string& folder, std::time_t when) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) return "";
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  fs::path path = fs::path(folder) / (std::string(stamp) + ReplayExtension);
  // The second match within one second gets "_2", the third "_3".
  for (int n = 2; fs::exists(path, error); ++n)
    path = fs::path(folder) / (std::string(stamp) + "_" + std::to_string(n) + ReplayExtension);
  return path.string();
}

void PruneReplays(const std::string& folder, int64_t keepFiles, uint64_t keepBytes) {
  std::error_code error;
  struct TReplayFile {
    fs::file_time_type Written;
    fs::path Path;
    uint64_t Bytes;
    bool operator<(const TReplayFile& o) const {
      // The path settles the order of files with the same write time.
      return std::tie(Written, Path) < std::tie(o.Written, o.Path);
    }
  };
  std::vector<TReplayFile> replays;  // oldest first once sorted
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ReplayExtension)
      replays.push_back({entry.last_write_time(error), entry.path(), entry.file_size(error)});
  std::sort(replays.begin(), replays.end());
  uint64_t bytes = 0;
  for (const TReplayFile& replay : replays) bytes += replay.Bytes;
  int64_t files = static_cast<int64_t>(replays.size());
  // Stopping one short of the end spares the newest file even with keepFiles 0, and i + 1 cannot
  // wrap on an empty list. With five files and keepFiles 3, the two oldest go. A file that cannot
  // be removed still counts, so the next oldest goes in its place.
  for (size_t i = 0; i + 1 < replays.size() && (files > keepFiles || bytes > keepBytes); ++i) {
    if (!fs::remove(replays[i].Path, error)) continue;
    --files;
    bytes -= replays[i].Bytes;
  }
}

std::string ReplayPathOfNewMatch() {
  if (!Extras.RecordReplays) return "";
  const std::string path = NewReplayPath(ReplayFolder, std::time(nullptr));
  if (path.empty() || !std::ofstream(path, std::ios::binary)) return "";
  PruneReplays(ReplayFolder, Extras.KeepReplays,
               static_cast<uint64_t>(Extras.KeepReplayMegabytes) * 1024 * 1024);
  return path;
}
