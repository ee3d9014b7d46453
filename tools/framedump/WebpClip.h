#pragma once
// An animated WebP picture of a stretch of frames, made with libwebp's animation encoder.
#include <QImage>
#include <string>

struct WebPAnimEncoder;

class TWebpClip {
 public:
  // A clip of pictures `width` x `height`, each shown for `frameMs` milliseconds.
  TWebpClip(int width, int height, double frameMs);
  ~TWebpClip();
  TWebpClip(const TWebpClip&) = delete;
  TWebpClip& operator=(const TWebpClip&) = delete;

  // Appends one picture of the clip's size; false (with Error set) when it cannot.
  bool Add(const QImage& picture);
  // Writes the clip whole to `path`, through a file beside it that replaces `path` only once
  // it is complete; false (with Error set) when it cannot.
  bool Save(const std::string& path);
  const std::string& Error() const { return error_; }

 private:
  WebPAnimEncoder* encoder_ = nullptr;
  int width_, height_;
  double frameMs_;
  long frames_ = 0;
  std::string error_;
};
