#include "shell/qt/ReplayRecording.h"

#include <ctime>
#include <fstream>

#include "match/Recorder.h"
#include "match/ReplayFolder.h"
#include "settings/Extras.h"

std::string ReplayPathOfNewMatch() {
  if (!Extras.RecordReplays) return "";
  const std::string path = NewReplayPath(ReplayFolder, std::time(nullptr));
  if (path.empty() || !std::ofstream(path, std::ios::binary)) return "";
  PruneReplays(ReplayFolder, Extras.KeepReplays,
               static_cast<uint64_t>(Extras.KeepReplayMegabytes) * 1024 * 1024);
  return path;
}

std::unique_ptr<TReplayRecorder> NewWindowRecorder() {
  return std::make_unique<TReplayRecorder>(ReplayPathOfNewMatch);
}
