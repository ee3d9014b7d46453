#pragma once
// The X server's shared memory (MIT-SHM), on a connection of its own to the application's
// server: pictures whose pixels the server reads straight from our memory, put onto a window
// with nothing sent through the socket but the request; we wait for the server only before
// such a picture changes again, by which time it has mostly long read it. Only where the game
// runs on X (xcb) beside the server, on a 24-bit true-colour screen whose pixels are a QImage's
// RGB32 as they lie in memory; elsewhere Open gives nothing and the toolkit's own path is used.
// The server takes the two connections' requests in no set order between them: what the
// toolkit painted must be carried out (AfterToolkit) before puts that may cover it.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>

// A black RGB32 picture in the process's own memory.
QImage BlackImage(const QSize& size);

class TSharedScreen {
 public:
  // The shared memory of this application's X server; null where there is none to use.
  static std::unique_ptr<TSharedScreen> Open();
  ~TSharedScreen();
  TSharedScreen(const TSharedScreen&) = delete;
  TSharedScreen& operator=(const TSharedScreen&) = delete;

  // A black RGB32 picture whose pixels lie in a new shared segment (freed with the last copy of
  // the picture); a plain one when the server will not take the segment.
  QImage NewImage(const QSize& size);
  // Puts the `from` part of `image`, one of NewImage's, at `to` in `window` (an X window of
  // the screen's depth); false, putting nothing, for any other picture or window.
  bool Put(const QImage& image, const QRect& from, uintptr_t window, const QPoint& to);
  // Sends what was put. The server reads the pixels only as it gets to each put, so the
  // pictures must not change until WaitUntilRead.
  void Flush();
  // Waits until the server has read the pixels of everything flushed; at once when it has.
  void WaitUntilRead();
  // Waits until the server has carried out everything the toolkit sent it so far.
  void AfterToolkit();

 private:
  struct TConnection;
  explicit TSharedScreen(std::unique_ptr<TConnection> connection);
  bool Bind(uintptr_t window);

  std::unique_ptr<TConnection> x_;
};
