#include "net/Playout.h"

#include <algorithm>

namespace {
// Frames of one block of the pace meter: its least-delayed frame is one point of the slope.
constexpr int64_t BlockFrames = 32;
// Arrivals before the mean interval is trusted as the pace.
constexpr int64_t FirstPaceFrames = 8;
// Shown frames whose waits make the cushion: a few seconds of the link.
constexpr size_t CushionFrames = 128;
// A server never sends faster than this: frames coming closer together have no pace to keep.
constexpr int64_t FastestPaceUs = 4000;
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
  if (now - frames_ * Pace < blockBestAt_ - blockBest_ * Pace) blockBest_ = frames_, blockBestAt_ = now;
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
  return std::max(oldest.Arrived, lastDue_ + Pace() - catchUp_);
}

bool TPlayout::TakeDue(int64_t now, int64_t early, std::vector<uint8_t>& frame) {
  if (queue_.empty()) return false;
  const int64_t due = DueTime();
  if (due > now + early + Pace() / 16) return false;  // a hair early is in time
  frame = std::move(queue_.front().Bytes);
  NoteShown(now, due, queue_.front().Arrived);
  queue_.pop_front();
  return true;
}

int64_t TPlayout::Cushion() const {
  if (waits_.empty()) return 0;
  return *std::min_element(waits_.begin(), waits_.end()) + shifted_;
}

void TPlayout::NoteShown(int64_t now, int64_t due, int64_t arrived) {
  const int64_t pace = Pace();
  if (!shownAny_ || pace == 0 || due - lastDue_ > PauseUs) {
    waits_.clear();  // after a pause the old waits say nothing of the link
    shifted_ = 0;
  } else {
    shifted_ += due - (lastDue_ + pace);  // a late frame pushes every later one
  }
  waits_.push_back(std::max(now - arrived, int64_t{0}) - shifted_);
  if (waits_.size() > CushionFrames) waits_.pop_front();
  lastDue_ = due;
  shownAny_ = true;
  // Beyond a small slack, the cushion is taken back at most an eighth of the pace a frame.
  catchUp_ = std::clamp(Cushion() - pace / 16, int64_t{0}, pace / 8);
}

void TPlayout::Clear() {
  const bool enabled = Enabled;
  *this = TPlayout{};
  Enabled = enabled;
}
