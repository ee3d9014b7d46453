// Reading any file: a whole replay, one cut off at every length, damaged ones and foreign ones,
// each read as far as it goes with the fault named.
#include <gtest/gtest.h>

#include "RecordedMatch.h"
#include "match/ReplayReader.h"

namespace {
// Where the arena's width lies: after magic, version and size (14), the game version "1.0.0"
// with its length (6), the frame rate and the cadence (4).
constexpr size_t ArenaWidthAt = 24;
}  // namespace

class Reading : public RecordedMatch {
 protected:
  void SetUp() override {
    RecordedMatch::SetUp();
    Record(90);
    whole_ = Bytes();
    full_ = ReadReplay(whole_);
    ASSERT_EQ(full_.Problem, "");
  }
  // The replay read from `bytes` holds only frames of the whole one, in order.
  void ExpectFramesOfTheWhole(const TReplay& r, const std::string& what) {
    ASSERT_LE(r.Frames.size(), full_.Frames.size()) << what;
    for (size_t i = 0; i < r.Frames.size(); ++i)
      ASSERT_EQ(PayloadOf(r, i), PayloadOf(full_, i)) << what << ", frame " << i;
  }
  std::string whole_;
  TReplay full_;
};

TEST_F(Reading, AFileCutAtAnyLengthPlaysItsWholeFramesAndSaysItStopsEarly) {
  size_t before = 0;
  for (size_t length = 0; length < whole_.size(); ++length) {
    const TReplay cut = ReadReplay(std::string_view(whole_).substr(0, length));
    const std::string what = "cut at " + std::to_string(length);
    EXPECT_NE(cut.Problem, "") << what;
    ExpectFramesOfTheWhole(cut, what);
    ASSERT_GE(cut.Frames.size(), before) << what << ": a longer cut never plays less";
    before = cut.Frames.size();
  }
  EXPECT_GE(before + 1, full_.Frames.size()) << "each frame is on the disk once drawn";
}

TEST_F(Reading, ForeignNewerAndDamagedFilesAreNamedAndPlayWhatTheyCan) {
  struct TCase {
    const char* What;
    std::function<void(std::string&)> Spoil;
    const char* Problem;  // a part of the message
    bool Plays;           // some frames are read
  };
  const TCase cases[] = {
      {"a wrong magic", [](std::string& b) { b[0] = 'X'; }, "not an OrbaFulm replay", false},
      {"another file", [](std::string& b) { b = "GIF89a........"; }, "not an OrbaFulm replay",
       false},
      {"a newer format", [](std::string& b) { b[8] = 2; }, "newer OrbaFulm (format 2)", true},
      {"a header size past the end", [](std::string& b) { b[12] = 0x7F; }, "header", false},
      {"an arena of no cells", [](std::string& b) { b[ArenaWidthAt] = 0; }, "header", false},
  };
  for (const TCase& c : cases) {
    std::string bytes = whole_;
    c.Spoil(bytes);
    const TReplay r = ReadReplay(bytes);
    EXPECT_NE(r.Problem, "") << c.What;
    EXPECT_NE(r.Problem.find(c.Problem), std::string::npos) << c.What << ": " << r.Problem;
    EXPECT_EQ(!r.Frames.empty(), c.Plays) << c.What;
    ExpectFramesOfTheWhole(r, c.What);
  }
}

TEST_F(Reading, AMissingFileIsNamed) {
  const TReplay r = ReadReplayFile(Path() + ".none");
  EXPECT_NE(r.Problem.find("cannot read"), std::string::npos);
  EXPECT_TRUE(r.Frames.empty());
}
