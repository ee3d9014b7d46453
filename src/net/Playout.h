#pragma once
// The client's playout buffer: the server's frames are shown at the pace the server drew
// them, not at the moments the network hands them over. Frames wait only as long as the
// link's jitter needs (not at all on a quiet link), keep their order, and are never dropped:
// a client that fell behind shows them a little faster until it is back. Times are
// microseconds of one steady clock, given by the caller.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class TPlayout {
 public:
  // Whether frames wait for their time at all; off, each is due the moment it arrives.
  bool Enabled = true;

  // A frame message's payload arrived.
  void Push(const uint8_t* payload, size_t size, int64_t now);
  // Takes the oldest frame into `frame` when its time has come by `now` + `early` (a display
  // that shows only at its ticks passes half a tick, so the nearest tick shows it); false
  // when none is due.
  bool TakeDue(int64_t now, int64_t early, std::vector<uint8_t>& frame);
  // Forgets the frames and everything learnt of the link (the game's reset).
  void Clear();

  size_t Queued() const { return queue_.size(); }
  // The server's interval between frames as measured; 0 while not known yet.
  int64_t Pace() const;
  // Longer between two arrivals is a pause of the server (a score screen waiting for Enter):
  // the pace is measured afresh and the first frame after it is shown at once.
  static constexpr int64_t PauseUs = 1'000'000;
  // More frames than this waiting (a host flooding us) are shown at once, never dropped.
  static constexpr size_t MaxQueued = 600;

 private:
  // How much earlier than now the next frames could be shown without any of the last
  // `frames` shown having been late: the delay the buffer holds beyond what the link needs.
  int64_t Cushion(size_t frames) const;
  // How far the interval between two of the last shown frames' arrivals strayed from `pace`
  // at most: the link's jitter, whatever the client's ticks.
  int64_t Jitter(int64_t pace) const;
  // The server's pace from the arrivals of one stretch without pauses: first the mean
  // interval, then the slope between the least-delayed frames of its blocks, which a stall
  // of the link (late frames only) cannot bend.
  struct TPaceMeter {
    void Arrive(int64_t now);
    int64_t Pace = 0;

   private:
    void Restart(int64_t now);
    int64_t first_ = 0, last_ = 0;  // arrivals of the stretch's first and latest frames
    int64_t frames_ = -1;           // frames since the first; -1 before any
    int64_t blockBest_ = 0;         // the block's least-delayed frame: index, arrival
    int64_t blockBestAt_ = 0;
    int64_t anchor_ = -1, anchorAt_ = 0;  // the first block's least-delayed frame
  };
  struct TQueued {
    std::vector<uint8_t> Bytes;
    int64_t Arrived;
  };
  // When the oldest frame is to be shown.
  int64_t DueTime() const;
  // Remembers how long a frame shown at `now` waited, and how far that moved the schedule
  // from the pace.
  void NoteShown(int64_t now, int64_t arrived);

  std::deque<TQueued> queue_;
  TPaceMeter pace_;
  int64_t lastShown_ = 0;  // when the last frame was shown
  bool shownAny_ = false;
  int64_t catchUp_ = 0;   // how much earlier than the pace the next frame comes, to catch up
  int sinceCatchUp_ = 0;  // frames shown at the pace since the last caught-up one
  // The waits of the last shown frames, each less the schedule's shift up to then (later is
  // positive), so that their minimum plus the shift since is what they would wait now.
  std::deque<int64_t> waits_;
  std::deque<int64_t> arrivals_;  // when the last shown frames arrived, in order
  int64_t shifted_ = 0;
};
