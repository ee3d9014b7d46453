#pragma once
// Plays a replay in the main window through the client's replay path, with the keys of a
// player watching it: Space pauses, '.' steps a frame, + and - change the speed, Page Down and
// Page Up go to the next and the previous round, Esc stops. The status line shows the round,
// the time and the speed. While it plays, the game's own frame tick stands still.
#include <QObject>
#include <QTimer>
#include <string>

#include "match/Playback.h"
#include "match/ReplayReader.h"

class TMainForm;

class TReplayWatcher : public QObject {
  Q_OBJECT

 public:
  // Starts `replay` at its first frame; the watcher belongs to the window and goes when the
  // replay stops. With `quitAtEnd` the window closes after the last frame and the frames
  // shown are printed.
  TReplayWatcher(TReplay replay, TMainForm& window, bool quitAtEnd);
  // One tick of the replay's frame rate (the watcher's timer runs it).
  void Tick();
  // Esc: the game's tick and arena are back as they were.
  void Stop();
  const TReplayPlayback& Playback() const { return playback_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const std::vector<size_t>& frames);
  void ShowStatus();

  TReplay replay_;
  TReplayPlayback playback_{replay_};
  TMainForm& window_;
  QTimer timer_;
  bool quitAtEnd_;
  TFrameArena shown_;           // the arena the surface is sized to now
  int gameWidth_, gameHeight_;  // the game's arena, given back by Stop
  bool gameSized_;              // the game had sized the surface to it
  bool stopped_ = false;
};

// Reads a replay file and plays it in the window. A file that is damaged, cut short, of a
// newer format or no replay at all is named in a message (on stderr with `quitAtEnd`) and
// plays what can be read of it. Refused in a network game.
void WatchReplay(const std::string& path, TMainForm& window, bool quitAtEnd);
// Game -> Watch a replay...: a file dialog in replays/, then WatchReplay.
void AskAndWatchReplay(TMainForm& window);
