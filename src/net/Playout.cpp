#include "net/Playout.h"

#include <algorithm>

namespace {
// Frames of one block of the pace meter: its least-delayed frame is one point of the slope.
constexpr int64_t BlockFrames = 32;
// Arrivals before the mean interval is trusted as the pace.
constexpr int64_t FirstPaceFrames = 8;
// Shown frames whose waits make the cushion: a few seconds of the link, and the last moment
// of it, which says whether a stall left the client far behind.
constexpr size_t CushionFrames = 128, RecentFrames = 8;
// A backlog: the last moment's frames all waited at least this many frames of the pace, as
// the frames do that queued up behind one the link had to resend.
constexpr int64_t BacklogFrames = 3;
// A server never sends faster than this: frames coming closer together have no pace to keep.
constexpr int64_t FastestPaceUs = 4000;
// Frames shown at their pace between two caught-up frames: a frame to spare is given back
// slowly, a stall's backlog faster, and neither ever doubles the pace for long.
constexpr int SpareCatchUpEvery = 4, BacklogCatchUpEvery = 1;
}  // namespace

void TPlayout::TPaceMeter::Restart(int64_t now) {
  first_ = last_ = blockBestAt_ = now;
  frames_ = blockBest_ = 0;
  anchor_ = -1;
}

void TPlayout::TPaceMeter::Arrive(int64_t now) {
  if (frames_ < 0 || now - last_ > PauseUs) return Restart(now);  // the old pace stays a guess
  last_ = now;
  ++frames_;
  if (anchor_ < 0 && frames_ >= FirstPaceFrames) Pace = (now - first_) / frames_;
  // The least-delayed frame of the block: the earliest against the pace known so far.
  if (now - frames_ * Pace < blockBestAt_ - blockBest_ * Pace)
    blockBest_ = frames_, blockBestAt_ = now;
  if (frames_ % BlockFrames != 0) return;
  if (anchor_ < 0) {
    anchor_ = blockBest_, anchorAt_ = blockBestAt_;
  } else if (blockBest_ > anchor_) {
    Pace = (blockBestAt_ - anchorAt_) / (blockBest_ - anchor_);
  }
  blockBest_ = frames_ + 1, blockBestAt_ = INT64_MAX / 2;  // the next block starts empty
}

void TPlayout::Push(const uint8_t* payload, size_t size, int64_t now) {
  pace_.Arrive(now);
  queue_.push_back({std::vector<uint8_t>(payload, payload + size), now});
}

int64_t TPlayout::Pace() const { return pace_.Pace >= FastestPaceUs ? pace_.Pace : 0; }

int64_t TPlayout::DueTime() const {
  const TQueued& oldest = queue_.front();
  if (!Enabled || Pace() == 0 || !shownAny_ || queue_.size() > MaxQueued) return oldest.Arrived;
  return std::max(oldest.Arrived, lastShown_ + Pace() - catchUp_);
}

bool TPlayout::TakeDue(int64_t now, int64_t early, std::vector<uint8_t>& frame) {
  if (queue_.empty()) return false;
  const int64_t due = DueTime();
  if (due > now + early + Pace() / 16) return false;  // a hair early is in time
  frame = std::move(queue_.front().Bytes);
  NoteShown(now, queue_.front().Arrived);
  queue_.pop_front();
  return true;
}

int64_t TPlayout::Cushion(size_t frames) const {
  if (waits_.empty()) return 0;
  const auto from = waits_.end() - static_cast<std::ptrdiff_t>(std::min(frames, waits_.size()));
  return *std::min_element(from, waits_.end()) + shifted_;
}

int64_t TPlayout::Jitter(int64_t pace) const {
  int64_t most = 0;
  for (size_t i = 1; i < arrivals_.size(); ++i) {
    const int64_t off = arrivals_[i] - arrivals_[i - 1] - pace;
    most = std::max(most, off < 0 ? -off : off);
  }
  return most;
}

void TPlayout::NoteShown(int64_t now, int64_t arrived) {
  const int64_t pace = Pace();
  if (!shownAny_ || pace == 0 || now - lastShown_ > PauseUs) {
    waits_.clear();  // after a pause the old waits say nothing of the link
    arrivals_.clear();
    shifted_ = 0;
  } else {
    shifted_ += now - (lastShown_ + pace);  // a late frame pushes every later one
  }
  waits_.push_back(now - arrived - shifted_);
  if (waits_.size() > CushionFrames) waits_.pop_front();
  arrivals_.push_back(arrived);
  if (arrivals_.size() > CushionFrames) arrivals_.pop_front();
  lastShown_ = now;
  shownAny_ = true;
  // Time held beyond the link's need is given back: the next frame is due at once, with this
  // one or as soon as it arrives. Under jitter only a whole frame (less a hair) is: a frame
  // shown at a display tick waited for that tick too, up to a frame that no earlier schedule
  // gives back, and giving that back shows the next frames as they come, as unevenly as the
  // link brings them. Frames that arrive evenly are shown evenly as they come, so there half a
  // frame is enough. A stall's backlog goes the same way, only faster.
  sinceCatchUp_ = catchUp_ > 0 ? 0 : sinceCatchUp_ + 1;
  const bool backlog = pace > 0 && Cushion(RecentFrames) >= BacklogFrames * pace;
  const bool known = waits_.size() == CushionFrames;  // the link's worst of a few seconds
  const int64_t cushion = known && pace > 0 ? Cushion(CushionFrames) : 0;
  const bool spare =
      known && pace > 0 &&
      (cushion >= pace - pace / 16 ||  // the jitter is looked at only when it matters
       (cushion >= pace / 2 + pace / 16 && Jitter(pace) <= pace / 16));
  const int every = backlog ? BacklogCatchUpEvery : SpareCatchUpEvery;
  catchUp_ = (backlog || spare) && sinceCatchUp_ >= every ? pace : 0;
}

void TPlayout::Clear() {
  const bool enabled = Enabled;
  *this = TPlayout{};
  Enabled = enabled;
}
