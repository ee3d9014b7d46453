#pragma once
// A scratch copy of the game's folder (the pictures and the shipped settings) for a window to
// run in: a window writes beside them (replays, its own ini files), never into the sources.
#include <filesystem>
#include <string>

#include "support/ScratchDir.h"

// temp/orbafulm-PREFIX-PID-TEST with the pictures and fulm.ini of assets/; the caller removes it.
inline std::filesystem::path MakeGameFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path dir = MakeScratchDir(prefix);
  for (const auto& entry : fs::directory_iterator(OF_SOURCE_DIR "/assets")) {
    const fs::path name = entry.path().filename();
    if (entry.path().extension() == ".bmp" || name == "fulm.ini")
      fs::copy_file(entry.path(), dir / name, fs::copy_options::overwrite_existing);
  }
  return dir;
}
