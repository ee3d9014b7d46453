// A stretch of a replay as an animated WebP picture: one picture per clip step, written whole,
// and a stretch that does not fit the replay refused with nothing written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
const std::string Sim = OF_BINARY_DIR "/tools/sim/orbafulm-sim";
const std::string Frames = OF_BINARY_DIR "/tools/framedump/orbafulm-frames";

// The exit status of a shell line, its output thrown away.
int Status(const std::string& line) {
  const int status = std::system((line + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Occurrences of a RIFF chunk's four letters in a file's bytes.
int Chunks(const std::string& bytes, const std::string& fourcc) {
  int n = 0;
  for (size_t at = bytes.find(fourcc); at != std::string::npos; at = bytes.find(fourcc, at + 4))
    ++n;
  return n;
}

TEST(ReplayClip, IsOneAnimatedPictureAtThirtyPicturesASecondOrNothing) {
  const fs::path dir = MakeScratchDir("clips");
  const std::string replay = (dir / "m.ofreplay").string();
  ASSERT_EQ(Status(Sim + " --settings " OF_SOURCE_DIR "/assets/fulm.ini --seed 3 --frames 240 " +
                   "--out " + (dir / "m.bin").string() + " --replay-out " + replay),
            0);
  const struct {
    const char* Stretch;
    int Status, Pictures;  // pictures: every other frame of the 60-frame match
  } cases[] = {{"10:69", 0, 30},     {"0:0", 0, 1}, {"200:9999", 0, 21}, {"70:10", 2, 0},
               {"9999:10000", 2, 0}, {"5", 2, 0},   {"a:b", 2, 0}};
  for (const auto& c : cases) {
    const fs::path clip = dir / "clip.webp";
    fs::remove(clip);
    EXPECT_EQ(
        Status(Frames + " --replay " + replay + " --clip " + c.Stretch + " --out " + clip.string()),
        c.Status)
        << c.Stretch;
    if (c.Status != 0) {
      EXPECT_FALSE(fs::exists(clip)) << c.Stretch;
      continue;
    }
    std::ifstream in(clip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0) << c.Stretch;
    EXPECT_EQ(bytes.compare(8, 4, "WEBP"), 0) << c.Stretch;
    const bool animated = c.Pictures > 1;  // a single picture is written as a still one
    EXPECT_EQ(Chunks(bytes, "ANIM"), animated ? 1 : 0) << c.Stretch;
    EXPECT_EQ(Chunks(bytes, "ANMF"), animated ? c.Pictures : 0) << c.Stretch;
  }
  fs::remove_all(dir);
}
}  // namespace
