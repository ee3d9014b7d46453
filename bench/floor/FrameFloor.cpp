// The floor of bench/frame-cost: the least a Qt program can spend to show a game's worth of
// change. A 672 x 480 picture (a 21 x 15 arena) in a bare window; 60 times a second a few
// 32-pixel cells of it change, walking along as players and flames do, and only those are
// painted. On closing it prints the frame rate, as the game's --input does.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {
constexpr int Cell = 32, Columns = 21, Rows = 15, CellsPerFrame = 12;

class TFloor : public QWidget {
 public:
  TFloor() : picture_(Columns * Cell, Rows * Cell, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(picture_.size());
    picture_.fill(Qt::darkGreen);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TFloor::Frame);
    timer_.start(1000 / 60);
    clock_.start();
  }
  ~TFloor() override {
    const double seconds = clock_.elapsed() / 1000.0;
    std::printf("%d frames in %.1f s: %.2f frames per second\n", frames_, seconds,
                seconds > 0 ? frames_ / seconds : 0.0);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), picture_, r);
  }

 private:
  // Each changed cell gets a new colour; the cells move one place along every frame. They are
  // painted and sent at once, as the game sends its frames.
  void Frame() {
    QRegion changed;
    QPainter painter(&picture_);
    for (int k = 0; k < CellsPerFrame; ++k) {
      const int place = (frames_ + k * 26) % (Columns * Rows);
      const QRect cell((place % Columns) * Cell, (place / Columns) * Cell, Cell, Cell);
      painter.fillRect(cell, QColor::fromHsv((frames_ * 7 + k * 30) % 360, 200, 200));
      changed += cell;
    }
    painter.end();
    repaint(changed);
    ++frames_;
  }

  QImage picture_;
  QTimer timer_;
  QElapsedTimer clock_;
  int frames_ = 0;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TFloor floor;
  floor.setWindowTitle("Frame floor");
  floor.show();
  return QApplication::exec();
}
