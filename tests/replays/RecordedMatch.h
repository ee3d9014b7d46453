#pragma once
// A seeded match of the shipped settings played as the simulator plays it, with the replay
// recorder writing it to a scratch file, and what the shell drew remembered beside it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "match/Match.h"
#include "match/Recorder.h"
#include "match/ReplayReader.h"
#include "support/CleanGame.h"
#include "support/ScratchDir.h"
#include "support/SpySession.h"

class RecordedMatch : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    dir_ = MakeScratchDir("replays");
    ASSERT_EQ(PrepareMatch(OF_SOURCE_DIR "/assets/fulm.ini", 3), "");
    for (int i = 0; i < 4; ++i) Settings.PlayerEnabled[i] = 1;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    CleanGame::TearDown();
  }
  // Plays `frames` ticks into Path(); `afterTick` runs after each. Remembers every drawn
  // frame's payload (with its own sounds) and the index of each round's first frame of play.
  void Record(int64_t frames, const std::function<void(int64_t)>& afterTick = nullptr) {
    TReplayRecorder recorder([this] { return Path(); });
    bool playing = false;
    FrameDrawn = [&](const TDrawnFrame& frame) {
      recorder.Hear(frame);
      if (!Waiting && !playing) RoundStarts.push_back(Drawn.size());
      playing = !Waiting;
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&FrameBuffer);
      Drawn.emplace_back(bytes, bytes + sizeof(TFrameHead) + 6 * DrawCount);
      SentBefore.push_back(session_.ToAll.size());
    };
    PlayMatch(Walk, frames, afterTick);
  }
  std::string Path() const { return (dir_ / "match.ofreplay").string(); }
  std::string Bytes() const {
    std::ifstream in(Path(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The payload of frame `i` of a replay.
  static std::vector<uint8_t> PayloadOf(const TReplay& r, size_t i) {
    return {r.Payload(i), r.Payload(i) + r.Frames[i].Size};
  }

  // Player 1 walks right, lays a bomb and walks down out of its way, twice; its bombs are heard.
  const std::vector<TScriptLine> Walk = {
      {0, {39}, {-1, -1, -1, -1}}, {30, {39, 17}, {-1, -1, -1, -1}},  {31, {40}, {-1, -1, -1, -1}},
      {90, {}, {-1, -1, -1, -1}},  {300, {38, 17}, {-1, -1, -1, -1}}, {301, {38}, {-1, -1, -1, -1}},
      {330, {}, {-1, -1, -1, -1}}};
  TSpySession session_;
  std::filesystem::path dir_;
  std::vector<std::vector<uint8_t>> Drawn;  // every frame drawn, as the recorder saw it
  std::vector<size_t> RoundStarts;          // index in Drawn of each round's first playing frame
  std::vector<size_t> SentBefore;           // per drawn frame: messages sent before it
};
