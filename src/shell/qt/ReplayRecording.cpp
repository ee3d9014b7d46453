/*
 * Hands the recorder ReplayPathOfNewMatch uncalled, so no path is fixed here.
 */
#include "shell/qt/ReplayRecording.h"

#include "match/Recorder.h"
#include "match/ReplayFolder.h"

std::unique_ptr<TReplayRecorder> NewWindowRecorder() {
  return std::make_unique<TReplayRecorder>(ReplayPathOfNewMatch);
}
