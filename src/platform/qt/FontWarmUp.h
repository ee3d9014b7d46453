#pragma once
// Reads the system's font set-up (fontconfig's files and caches) on a thread of its own while
// the toolkit connects to the screen: the first widget that measures text would otherwise read
// it then, on the way to the first window, for several milliseconds.
#include <thread>

class TFontWarmUp {
 public:
  TFontWarmUp();
  ~TFontWarmUp();
  TFontWarmUp(const TFontWarmUp&) = delete;
  TFontWarmUp& operator=(const TFontWarmUp&) = delete;
  // Waits until it is read; the toolkit then finds it ready.
  void Wait();

 private:
  std::thread reader_;
};
