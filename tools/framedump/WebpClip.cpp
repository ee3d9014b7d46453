/*
 * Packs pictures of one size into a lossless animated WebP held in memory, then writes it out in
 * one go. The constructor makes the encoder, Add places each picture on the time line by the count
 * of frames so far, and Save closes the last picture's span and assembles the file. Without an
 * encoder, Add and Save return false and leave the constructor's error text standing.
 */
#include "WebpClip.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <QFile>
#include <QSaveFile>
#include <cmath>

TWebpClip::TWebpClip(int width, int height, double frameMs)
    : width_(width), height_(height), frameMs_(frameMs) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) {
    error_ = "this libwebp does not match its headers";
    return;
  }
  options.anim_params.loop_count = 0;  // a posted round plays on and on
  encoder_ = WebPAnimEncoderNew(width, height, &options);
  if (!encoder_) error_ = "the animation encoder cannot be made";
}

TWebpClip::~TWebpClip() {
  if (encoder_) WebPAnimEncoderDelete(encoder_);
}

// Lossless: the game's pictures are flat colours that lossy coding would smear.
bool TWebpClip::Add(const QImage& picture) {
  if (!encoder_) return false;
  if (picture.width() != width_ || picture.height() != height_) {
    error_ = "a frame of another size than the clip's";
    return false;
  }
  // The import below reads bytes in R, G, B, A order, and its stride argument covers any padding
  // at the row ends.
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  WebPConfig config;
  WebPPicture frame;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&frame)) return error_ = "libwebp", false;
  config.lossless = 1;
  config.method = 4;
  frame.use_argb = 1;
  frame.width = width_;
  frame.height = height_;
  bool ok = WebPPictureImportRGBA(&frame, rgba.constBits(), static_cast<int>(rgba.bytesPerLine()));
  // Rounded from the running total, not summed from rounded steps, so the error never grows: at
  // 33.33 ms the frames start at 0, 33, 67, 100.
  const int at = static_cast<int>(std::lround(frames_ * frameMs_));
  ok = ok && WebPAnimEncoderAdd(encoder_, &frame, at, &config);
  WebPPictureFree(&frame);
  if (!ok) return error_ = WebPAnimEncoderGetError(encoder_), false;
  ++frames_;
  return true;
}

bool TWebpClip::Save(const std::string& path) {
  if (!encoder_) return false;
  const int end = static_cast<int>(std::lround(frames_ * frameMs_));
  WebPData data;
  WebPDataInit(&data);
  // A null frame only marks the end time, which gives the last picture its full length.
  if (!WebPAnimEncoderAdd(encoder_, nullptr, end, nullptr) ||
      !WebPAnimEncoderAssemble(encoder_, &data)) {
    error_ = WebPAnimEncoderGetError(encoder_);
    return false;
  }
  // If a step fails, commit is not reached and an older file at path stays as it was.
  QSaveFile file(QString::fromStdString(path));
  const bool written =
      file.open(QIODevice::WriteOnly) &&
      file.write(reinterpret_cast<const char*>(data.bytes), static_cast<qint64>(data.size)) ==
          static_cast<qint64>(data.size) &&
      file.commit();
  WebPDataClear(&data);
  if (!written) error_ = "cannot write " + path;
  return written;
}
