#include "platform/qt/QtSurface.h"

#include <QFont>
#include <QFontMetrics>

#include "platform/qt/Cp1251.h"
#include "platform/qt/SurfaceWidget.h"

namespace {
// Pixels of a point size on the 96-dpi screens the game's fonts were laid out for.
int PixelsOf(int points) { return (points * 96 + 36) / 72; }

// A plain sans font near the old dialog font: crisp, unsmoothed, exact colours.
QFont CanvasFontOf(const TCanvasFont& font) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  f.setPixelSize(PixelsOf(font.Size > 0 ? font.Size : 1));
  f.setBold(font.Bold);
  return f;
}

// The pen colour of a text colour.
QColor ColourOf(TTextColour colour) {
  return colour == TTextColour::Red ? QColor(255, 0, 0) : QColor(0, 255, 0);
}

// Whether two canvas fonts draw alike.
bool SameFont(const TCanvasFont& a, const TCanvasFont& b) {
  return a.Colour == b.Colour && a.Size == b.Size && a.Bold == b.Bold;
}
}  // namespace

void TQtSurface::DoInitialize() {
  if (painter_.isActive()) painter_.end();
  back_ = QImage(SurfaceWidth(), SurfaceHeight(), QImage::Format_RGB32);
  back_.fill(Qt::black);
  painter_.begin(&back_);
  painterFont_.reset();
  tiles_.Reset(SurfaceWidth(), SurfaceHeight());
  images_.RebuildAll();
  generation_ = images_.Generation();
}

void TQtSurface::DoFinalize() {
  if (painter_.isActive()) painter_.end();
  back_ = QImage();
  tiles_.Reset(0, 0);
}

void TQtSurface::FillBlack() {
  if (back_.isNull()) return;
  painter_.fillRect(back_.rect(), Qt::black);
  tiles_.ForgetAll();
}

void TQtSurface::Draw(int slot, int pattern, int x, int y) {
  if (back_.isNull()) return;
  QRect source = images_.PatternRect(slot, pattern);
  if (source.isEmpty()) return;
  if (TileAlreadyShown(slot, pattern, source, x, y)) return;
  painter_.drawImage(QPoint(x, y), images_.Patterns(slot).Sheet, source);
}

// Keeps the tile record up to date for a draw about to happen; true when the draw would
// change no pixel because the same opaque tile is already there.
bool TQtSurface::TileAlreadyShown(int slot, int pattern, const QRect& source, int x, int y) {
  if (images_.Generation() != generation_) {
    tiles_.ForgetAll();
    generation_ = images_.Generation();
  }
  bool wholeCell = images_.Patterns(slot).Opaque && source.width() == TTileRecord::CellSize &&
                   source.height() == TTileRecord::CellSize && tiles_.OnCell(x, y);
  if (!wholeCell) {
    tiles_.Forget(x, y, source.width(), source.height());
    return false;
  }
  int32_t tile = slot << 16 | pattern;
  if (skipping_ && tiles_.Shown(x, y) == tile) return true;
  tiles_.Remember(x, y, tile);
  return false;
}

void TQtSurface::TextOut(int x, int y, const std::string& bytes) {
  if (back_.isNull() || bytes.empty()) return;
  ApplyFont();
  QString text = FromCp1251(bytes);
  QFontMetrics metrics = painter_.fontMetrics();
  QPoint baseline(x, y + metrics.ascent());
  QRect ink = metrics.boundingRect(text).translated(baseline);
  QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
  QRect touched = ink.united(cell).adjusted(-2, -2, 2, 2);
  tiles_.Forget(touched.x(), touched.y(), touched.width(), touched.height());
  painter_.drawText(baseline, text);
}

// Gives the painter the canvas font and its colour when they changed since the last text.
void TQtSurface::ApplyFont() {
  if (painterFont_ && SameFont(*painterFont_, Font)) return;
  painter_.setFont(CanvasFontOf(Font));
  painter_.setPen(ColourOf(Font.Colour));
  painter_.setBackgroundMode(Qt::TransparentMode);
  painterFont_ = Font;
}

void TQtSurface::Flip() {
  if (target_ && !back_.isNull()) target_->ShowFrame(back_);
}
