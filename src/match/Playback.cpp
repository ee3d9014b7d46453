/*
 * Chooses which frame indices a viewer shows next. Ticks, single steps and round jumps all go
 * through Show, which alone moves the position and the shown count. The frame now on view is
 * therefore the one before next_, and the round jumps and the status line start from it.
 */
#include "match/Playback.h"

#include <algorithm>
#include <cstdio>

namespace {
// The speeds in quarter frames per tick, slowest first.
constexpr int SpeedQuarters[] = {1, 2, 4, 8, 16, 32};
constexpr int SpeedCount = static_cast<int>(std::size(SpeedQuarters));
}  // namespace

// Near the end the list comes out shorter than `count`, and next_ stops just past the last frame
// given.
std::vector<size_t> TReplayPlayback::Show(size_t from, size_t count) {
  std::vector<size_t> frames;
  for (size_t i = from; i < replay_.Frames.size() && frames.size() < count; ++i)
    frames.push_back(i);
  next_ = from + frames.size();
  shown_ += frames.size();
  return frames;
}

std::vector<size_t> TReplayPlayback::Tick() {
  if (paused_ || AtEnd()) return {};
  // Credit carries the fraction over: at 1/4 speed three ticks give nothing and the fourth gives
  // one frame, while at 8x each tick adds 32 quarters, which is eight frames.
  credit_ += SpeedQuarters[speed_];
  const size_t count = static_cast<size_t>(credit_ / 4);
  credit_ %= 4;
  return Show(next_, count);
}

std::vector<size_t> TReplayPlayback::Step() {
  paused_ = true;
  return Show(next_, 1);
}

void TReplayPlayback::Faster() { speed_ = std::min(speed_ + 1, SpeedCount - 1); }
void TReplayPlayback::Slower() { speed_ = std::max(speed_ - 1, 0); }

std::vector<size_t> TReplayPlayback::JumpTo(size_t frame) {
  // Drops the fraction owed from the old position; a pause stays in force.
  credit_ = 0;
  return Show(frame, 1);
}

std::vector<size_t> TReplayPlayback::NextRound() {
  // Round numbers count from 1, so `now` is also the index of the following round.
  const size_t now = next_ > 0 ? RoundOf(next_ - 1) : 0;
  if (now >= replay_.Rounds.size()) return {};
  return JumpTo(replay_.Rounds[now].FirstFrame);
}

std::vector<size_t> TReplayPlayback::PreviousRound() {
  const size_t now = next_ > 0 ? RoundOf(next_ - 1) : 0;
  if (now == 0) return {};
  // From round 3 this takes index 1, the start of round 2.
  return JumpTo(replay_.Rounds[now == 1 ? 0 : now - 2].FirstFrame);
}

// Counts the rounds starting at or before the frame, so Rounds must be sorted by FirstFrame. With
// starts at 10 and 50, frame 9 gives 0, frame 10 gives 1 and frame 60 gives 2.
size_t TReplayPlayback::RoundOf(size_t frame) const {
  const auto after =
      std::upper_bound(replay_.Rounds.begin(), replay_.Rounds.end(), frame,
                       [](size_t f, const TReplayRound& round) { return f < round.FirstFrame; });
  return static_cast<size_t>(after - replay_.Rounds.begin());
}

TFrameArena TReplayPlayback::ArenaOf(size_t frame) const {
  const size_t round = RoundOf(frame);
  if (round == 0) {
    const TReplayHeader& h = replay_.Header;
    return {h.ArenaWidth, h.ArenaHeight, h.MapPicture};
  }
  const TReplayRound& r = replay_.Rounds[round - 1];
  return {r.ArenaWidth, r.ArenaHeight, r.MapPicture};
}

std::string TReplayPlayback::StatusLine() const {
  const size_t last = next_ > 0 ? next_ - 1 : 0;
  // A header rate of 0 would otherwise divide by zero.
  const size_t rate = std::max<size_t>(replay_.Header.FrameRate, 1);
  const size_t seconds = last / rate;
  const int quarters = SpeedQuarters[speed_];
  char line[128];
  std::snprintf(
      line, sizeof line, "Replay: round %zu of %zu  %02zu:%02zu  speed %s%s%s", RoundOf(last),
      replay_.Rounds.size(), seconds / 60, seconds % 60,
      quarters >= 4 ? std::to_string(quarters / 4).c_str() : (quarters == 2 ? "1/2" : "1/4"), "x",
      paused_   ? "  paused"
      : AtEnd() ? "  end"
                : "");
  return line;
}
