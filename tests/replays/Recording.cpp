// What the recorder writes: every frame as the server drew it, each with the sounds it asked
// for, while the frame messages on the wire stay exactly as they were.
#include <gtest/gtest.h>

#include <cstring>

#include "RecordedMatch.h"
#include "match/ReplayReader.h"
#include "net/net.h"

namespace {
// The sound bits of a frame message or payload whose head starts at `head`.
uint16_t SoundBitsAt(const uint8_t* head) {
  uint16_t bits;
  std::memcpy(&bits, head + offsetof(TFrameHead, SoundBits), 2);
  return bits;
}
}  // namespace

TEST_F(RecordedMatch, EveryDrawnFrameIsInTheFileAsDrawn) {
  Record(600);
  const TReplay replay = ReadReplayFile(Path());
  EXPECT_EQ(replay.Problem, "");
  ASSERT_EQ(replay.Frames.size(), Drawn.size());
  ASSERT_GT(Drawn.size(), 600u);
  for (size_t i = 0; i < Drawn.size(); ++i) ASSERT_EQ(PayloadOf(replay, i), Drawn[i]) << i;
  EXPECT_EQ(replay.Header.ArenaWidth, 21);
  EXPECT_EQ(replay.Header.ArenaHeight, 15);
  EXPECT_EQ(replay.Header.MapPicture, Settings.MapPicture.Str());
  EXPECT_EQ(replay.Header.FrameRate, 60);
  EXPECT_EQ(replay.Header.Slots[3].Kind, TSlotKind::Person);
  EXPECT_EQ(replay.Header.Slots[3].Name, Settings.PlayerNames[3].Str());
}

// At cadence 1 every frame goes on the wire: the recorded ones are the sent ones, sounds and all.
TEST_F(RecordedMatch, AtCadenceOneTheFramesAreTheMessagesSent) {
  Record(600);
  const TReplay replay = ReadReplayFile(Path());
  ASSERT_EQ(replay.Frames.size(), session_.ToAll.size());
  int withSounds = 0;
  for (size_t i = 0; i < replay.Frames.size(); ++i) {
    const std::vector<uint8_t>& m = session_.ToAll[i];
    ASSERT_EQ(PayloadOf(replay, i), std::vector<uint8_t>(m.begin() + 8, m.end() - 4)) << i;
    withSounds += SoundBitsAt(replay.Payload(i)) != 0;
  }
  EXPECT_GE(withSounds, 2) << "both bombs are heard";
}

// The frames drawn do not hang on the cadence: at 4 the file holds what it holds at 1, each
// frame with its own sounds, while the messages on the wire stay as they are unrecorded and
// carry the sounds of the frames since the one before.
TEST_F(RecordedMatch, AtALongerCadenceTheFramesAreTheSameAndTheWireIsUnchanged) {
  Record(600);
  const std::vector<std::vector<uint8_t>> atOne = Drawn;
  std::vector<std::vector<uint8_t>> unrecorded;
  for (bool recorded : {false, true}) {
    ASSERT_EQ(PrepareMatch(OF_SOURCE_DIR "/assets/fulm.ini", 3), "");
    for (int i = 0; i < 4; ++i) Settings.PlayerEnabled[i] = 1;
    NetCadence = 4;
    session_.ToAll.clear();
    Drawn.clear();
    SentBefore.clear();
    if (recorded)
      Record(600);
    else
      PlayMatch(Walk, 600, nullptr);
    if (!recorded) unrecorded = session_.ToAll;
  }
  EXPECT_EQ(Drawn, atOne);
  EXPECT_EQ(session_.ToAll, unrecorded) << "recording changes nothing on the wire";
  EXPECT_LT(session_.ToAll.size(), Drawn.size() / 2) << "most frames are not sent";
  // Message m goes after the last frame drawn with m messages before it.
  std::vector<uint16_t> heard(session_.ToAll.size() + 1, 0);
  for (size_t i = 0; i < Drawn.size(); ++i) heard[SentBefore[i]] |= SoundBitsAt(Drawn[i].data());
  for (size_t m = 0; m < session_.ToAll.size(); ++m)
    ASSERT_EQ(SoundBitsAt(session_.ToAll[m].data() + MessageHeaderBytes), heard[m]) << m;
}
