// The QImage surface: skipped tiles change nothing, text, life cycle and the shown frame.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <random>
#include <vector>

#include "Pictures.h"
#include "platform/qt/Cp1251.h"
#include "platform/qt/FrameScaler.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/SurfaceWidget.h"
#include "platform/qt/TextImages.h"
#include "support/ScreenPixels.h"

namespace {
// A sprite sheet whose patterns are partly key colour, so that what lies below shows.
std::string WriteSprites(TPictureFolder& folder, const QString& name, int slot, int count) {
  const TSlotLayout& l = SlotLayouts[slot];
  QImage picture(count * l.PatternWidth, l.PatternHeight, QImage::Format_RGB32);
  QRgb key = 0xFF000000u | l.KeyColour;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y,
                       (x + y + x / l.PatternWidth) % 3 == 0 ? key : PatternPixel(x % 7, x, y));
  return folder.Save(name, picture);
}

// One step of a scripted frame, given to both surfaces alike.
struct TStep {
  enum { Draw, Text, Fill, NewMap } Kind;
  int Slot = 0, Pattern = 0, X = 0, Y = 0;  // Draw, Text (place); NewMap (Pattern: version)
  TCanvasFont Font{};                       // Text
};

// A game-like sequence of frames: a terrain grid that changes a little from frame to frame,
// bonuses on top of floor, flames, sprites anywhere (also off the edges), text, and now and
// then a black fill, an unaligned tile, a missing pattern or a new map picture.
class TScript {
 public:
  std::vector<TStep> Frame() {
    std::vector<TStep> steps;
    if (Chance(10)) steps.push_back({TStep::Fill});
    if (Chance(15)) steps.push_back({TStep::NewMap, 0, Pick(3)});
    for (int c = 0; c < Columns; ++c)
      for (int r = 0; r < Rows; ++r) Cell(steps, c, r);
    for (int i = Pick(6); i > 0; --i)
      steps.push_back({TStep::Draw, Sprite(), Pick(4), Pick(300) - 40, Pick(200) - 40});
    if (Chance(3)) steps.push_back({TStep::Draw, SlotMap, Pick(8), Pick(250), Pick(150)});
    if (Chance(2)) steps.push_back({TStep::Text, 0, 0, Pick(250), Pick(150), Font()});
    return steps;
  }
  static constexpr int Columns = 8, Rows = 5;  // the last column and row are partly off

 private:
  void Cell(std::vector<TStep>& steps, int c, int r) {
    int& tile = terrain_[c][r];
    if (Chance(12)) tile = Pick(9);  // 8 is no pattern of the map
    steps.push_back({TStep::Draw, SlotMap, tile, 32 * c, 32 * r});
    if (tile == 0 && Chance(2))
      steps.push_back({TStep::Draw, SlotMap, 4 + Pick(2), 32 * c, 32 * r});
    if (Chance(15)) steps.push_back({TStep::Draw, SlotBombs, Pick(4), 32 * c, 32 * r});
  }
  int Sprite() { return std::array{SlotPlayers, SlotWarrior, SlotExplose}[Pick(3)]; }
  TCanvasFont Font() {
    return {Chance(2) ? TTextColour::Red : TTextColour::Lime, Chance(2) ? 8 : 16, Chance(2)};
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }

  std::mt19937 rng_{20240601};
  int terrain_[Columns][Rows] = {};
};

// One surface with its own picture slots, all loaded from the same files.
struct TSurfaceUnderTest {
  TQtImageList Images;
  TQtSurface Surface{Images};

  void Load(TPictureFolder& folder) {
    Images.LoadPicture(SlotMap, folder.Write("map.bmp", 4, 2, 32, 32));
    Images.LoadPicture(SlotPlayers, WriteSprites(folder, "players.bmp", SlotPlayers, 4));
    Images.LoadPicture(SlotBombs, WriteSprites(folder, "bombs.bmp", SlotBombs, 4));
    Images.LoadPicture(SlotExplose, WriteSprites(folder, "explose.bmp", SlotExplose, 4));
    Images.LoadPicture(SlotWarrior, WriteSprites(folder, "warrior.bmp", SlotWarrior, 4));
    Surface.SetSurfaceSize(250, 150);
    Surface.Initialize();
  }
  // Runs one step of a frame.
  void Run(const TStep& step, TPictureFolder& folder) {
    switch (step.Kind) {
      case TStep::Draw:
        Surface.Draw(step.Slot, step.Pattern, step.X, step.Y);
        break;
      case TStep::Text:
        Surface.Font = step.Font;
        Surface.TextOut(step.X, step.Y, "\xE1W\xCF");
        break;
      case TStep::Fill:
        Surface.FillBlack();
        break;
      case TStep::NewMap:
        Images.LoadPicture(SlotMap, folder.Write(QString("map%1.bmp").arg(step.Pattern), 4, 2, 32,
                                                 32, 0, qRgb(0, 0, 0), step.Pattern, 0));
        Images.Rebuild(SlotMap);
        break;
    }
  }
};

// The flipped frames: the skipping surface puts each frame's draws only on the cells whose
// draws changed, and leaves out tiles a cell already shows.
TEST(TileSkipping, GivesTheSamePixelsAsDrawingEverything) {
  TPictureFolder folder;
  TSurfaceUnderTest skipping, drawing;
  skipping.Load(folder);
  drawing.Load(folder);
  drawing.Surface.SetTileSkipping(false);
  TScript script;
  for (int frame = 0; frame < 200; ++frame) {
    for (const TStep& step : script.Frame()) {
      skipping.Run(step, folder);
      drawing.Run(step, folder);
    }
    skipping.Surface.Flip();
    drawing.Surface.Flip();
    ASSERT_EQ(skipping.Surface.BackBuffer(), drawing.Surface.BackBuffer()) << "frame " << frame;
  }
}

TEST(TileSkipping, StartsAfreshWhenTheSurfaceIsInitialisedAgain) {
  TPictureFolder folder;
  TSurfaceUnderTest s;
  s.Load(folder);
  s.Surface.Draw(SlotMap, 2, 0, 0);
  s.Surface.Finalize();
  s.Surface.Initialize();
  s.Surface.Draw(SlotMap, 2, 0, 0);
  EXPECT_EQ(s.Surface.BackBuffer().pixel(0, 0), PatternPixel(2, 0, 0));
}

// Text: code page 1251, the canvas font, its place and a clear background.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_.SetSurfaceSize(200, 100);
    surface_.Initialize();
  }
  // The back buffer after writing `bytes` at (x, y) on black.
  QImage Written(const std::string& bytes, TCanvasFont font, int x = 20, int y = 30) {
    surface_.FillBlack();
    surface_.Font = font;
    surface_.TextOut(x, y, bytes);
    return surface_.BackBuffer().copy();
  }
  // The smallest rectangle holding every pixel that is not black.
  static QRect Ink(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(0, 0, 0)) ink |= QRect(x, y, 1, 1);
    return ink;
  }

  TQtImageList images_;
  TQtSurface surface_{images_};
};

TEST(Cp1251, DecodesTheGamesLettersAndKeepsAscii) {
  struct {
    unsigned char Byte;
    char16_t Char;
  } cases[] = {{0xE1, 0x0431}, {0xCF, 0x041F}, {'W', 'W'},     {' ', ' '},    {0xC0, 0x0410},
               {0xFF, 0x044F}, {0xA8, 0x0401}, {0xB9, 0x2116}, {0x98, 0x0098}};
  for (auto c : cases)
    EXPECT_EQ(FromCp1251(std::string(1, static_cast<char>(c.Byte))), QString(QChar(c.Char)))
        << int(c.Byte);
}

TEST_F(TextTest, CyrillicPowerLettersRenderAsTwoDifferentGlyphs) {
  TCanvasFont font{TTextColour::Lime, 8, true};
  QImage be = Written("\xE1", font), pe = Written("\xCF", font), unknown = Written("\x98", font);
  EXPECT_FALSE(Ink(be).isEmpty());
  EXPECT_FALSE(Ink(pe).isEmpty());
  EXPECT_NE(be, pe);
  EXPECT_NE(be, unknown);
  EXPECT_NE(pe, unknown);
}

TEST_F(TextTest, TopLeftCornerIsWhereTheTextStarts) {
  QRect ink = Ink(Written("Score: 3", {TTextColour::Lime, 16, false}, 70, 50));
  EXPECT_GE(ink.left(), 70);
  EXPECT_LE(ink.left(), 72);
  EXPECT_GE(ink.top(), 50);
  EXPECT_LE(ink.top(), 55);
  EXPECT_LE(ink.bottom(), 50 + 22);
}

TEST_F(TextTest, ColourSizeAndBoldComeFromTheCanvasFont) {
  QImage red = Written("Press Enter", {TTextColour::Red, 8, false});
  QImage lime = Written("Press Enter", {TTextColour::Lime, 8, false});
  QRect small = Ink(red), large = Ink(Written("Press Enter", {TTextColour::Lime, 16, false}));
  QRect bold = Ink(Written("Press Enter", {TTextColour::Lime, 8, true}));
  for (auto [image, colour] : {std::pair{red, qRgb(255, 0, 0)}, std::pair{lime, qRgb(0, 255, 0)}})
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_TRUE(image.pixel(x, y) == qRgb(0, 0, 0) || image.pixel(x, y) == colour);
  EXPECT_EQ(Ink(lime), small);
  EXPECT_GT(large.height(), small.height() * 3 / 2);
  EXPECT_GT(bold.width(), small.width());
}

TEST_F(TextTest, KeptTextImagesDrawWhatThePainterWouldWriteDirectly) {
  struct {
    const char* Bytes;
    TCanvasFont Font;
  } cases[] = {{"\xE1W\xCF", {TTextColour::Red, 8, true}},
               {"Score: 12", {TTextColour::Lime, 16, false}},
               {"FPS: 60", {TTextColour::Lime, 8, true}}};
  for (auto c : cases) {
    for (int twice = 0; twice < 2; ++twice) {  // rendered afresh, then kept
      QImage drawn = Written(c.Bytes, c.Font, 15, 20);
      QImage direct(drawn.size(), QImage::Format_RGB32);
      direct.fill(Qt::black);
      QPainter painter(&direct);
      painter.setFont(CanvasQFont(c.Font));
      painter.setPen(TextColourOf(c.Font.Colour));
      painter.drawText(15, 20 + painter.fontMetrics().ascent(), FromCp1251(c.Bytes));
      painter.end();
      EXPECT_EQ(drawn, direct) << c.Bytes;
    }
  }
}

TEST_F(TextTest, BackgroundShowsBetweenTheLetters) {
  TPictureFolder folder;
  images_.LoadPicture(SlotMap, folder.Write("map.bmp", 1, 1, 32, 32));
  images_.Rebuild(SlotMap);
  surface_.Draw(SlotMap, 0, 0, 0);
  surface_.Font = {TTextColour::Lime, 8, true};
  surface_.TextOut(2, 2, "WW");
  int lit = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      QRgb p = surface_.BackBuffer().pixel(x, y);
      lit += p == qRgb(0, 255, 0);
      ASSERT_TRUE(p == qRgb(0, 255, 0) || p == PatternPixel(0, x, y)) << x << "," << y;
    }
  EXPECT_GT(lit, 0);
}

TEST(SurfaceLife, BackBufferFollowsInitialiseAndFinalise) {
  TQtImageList images;
  TQtSurface surface(images);
  int initialised = 0;
  surface.OnInitialize = [&] { ++initialised; };
  surface.SetSurfaceSize(100, 50);
  surface.Initialize();
  EXPECT_EQ(surface.BackBuffer().size(), QSize(100, 50));
  EXPECT_EQ(surface.BackBuffer().pixel(99, 49), qRgb(0, 0, 0));
  surface.Finalize();
  EXPECT_TRUE(surface.BackBuffer().isNull());
  surface.FillBlack();  // nothing to draw on: nothing happens
  surface.Draw(SlotMap, 0, 0, 0);
  surface.TextOut(0, 0, "W");
  surface.Flip();
  surface.SetSurfaceSize(64, 32);
  surface.Initialize();
  EXPECT_EQ(surface.BackBuffer().size(), QSize(64, 32));
  EXPECT_EQ(initialised, 2);
}

TEST(SurfaceWidget, IsBlackBeforeTheFirstFrame) {
  TSurfaceWidget widget;
  widget.resize(40, 30);
  const QImage shown = widget.grab().toImage();
  ASSERT_EQ(shown.size(), QSize(40, 30));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(shown.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
}

// The widget shows the surface's own buffer: a flip shows what was drawn, stretched to the
// widget, and so does a paint between flips.
TEST(SurfaceWidget, ShowsTheFlippedFrameStretched) {
  TPictureFolder folder;
  TQtImageList images;
  images.LoadPicture(SlotMap, folder.Write("map.bmp", 2, 1, 32, 32));
  TQtSurface surface(images);
  TSurfaceWidget widget;
  surface.SetTarget(&widget);
  surface.SetSurfaceSize(64, 32);
  surface.Initialize();
  widget.resize(128, 64);
  for (int pattern : {0, 1}) {
    surface.Draw(SlotMap, pattern, 0, 0);
    surface.Flip();
    EXPECT_EQ(widget.CurrentFrame().pixel(5, 7), PatternPixel(pattern, 5, 7));
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixel(2 * 5 + 1, 2 * 7 + 1), PatternPixel(pattern, 5, 7));
  }
}

// Flips paint only the cells they changed, now and then several flips before one paint; what
// the screen shows is still what painting the whole frame shows: the frame itself at its own
// size, a whole repaint when scaled with and without the filter.
TEST(SurfaceWidget, PaintingWhatChangedShowsWhatAWholeRepaintWould) {
  TPictureFolder folder;
  for (QSize size : {QSize(250, 150), QSize(500, 300), QSize(431, 300), QSize(260, 400)}) {
    TSurfaceUnderTest s;
    s.Load(folder);
    TSurfaceWidget widget;
    s.Surface.SetTarget(&widget);
    widget.resize(size);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    TScript script;
    for (int frame = 0; frame < 90; ++frame) {
      for (const TStep& step : script.Frame()) s.Run(step, folder);
      s.Surface.Flip();
      if (frame % 3 == 1) continue;
      const QImage whole = WholeFrame(widget);
      (void)QTest::qWaitFor([&] { return OnScreen(widget) == whole; }, 500);
      ASSERT_EQ(OnScreen(widget), whole)
          << "frame " << frame << " at " << size.width() << "x" << size.height();
    }
  }
}

// The scaler on its own: whole multiples repeat each pixel, other sizes blend between
// neighbours (a flat picture stays flat, a ramp stays a ramp within its ends), a piece
// scaled alone (whatever its width, four pixels at a time or one) is that piece of the whole,
// and the area it names for a changed pixel holds every output pixel that changes with it.
TEST(FrameScaler, RepeatsAtWholeMultiplesAndBlendsOtherwise) {
  QImage frame(8, 6, QImage::Format_RGB32);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) frame.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
  for (QSize size : {QSize(24, 18), QSize(13, 10), QSize(5, 4), QSize(19, 14)}) {
    QImage out(size, QImage::Format_RGB32);
    TFrameScaler scaler;
    scaler.Scale(frame, size, out.rect(), out);
    const bool blends = TFrameScaler::Blends(frame.size(), size);
    EXPECT_EQ(blends, size != QSize(24, 18));
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const QRgb p = out.pixel(x, y);
        if (!blends) {
          ASSERT_EQ(p, frame.pixel(x / 3, y / 3)) << x << "," << y;
        }
        ASSERT_EQ(qBlue(p), 200) << "flat stays flat";
        if (x > 0) {
          ASSERT_GE(qRed(p), qRed(out.pixel(x - 1, y))) << "a ramp stays a ramp";
        }
        ASSERT_LE(qRed(p), 210);
      }
    for (QRect piece :
         {QRect(0, 0, 1, 1), QRect(1, 1, 3, 2), QRect(2, 0, 5, 4), QRect(3, 2, 7, 3)}) {
      piece &= out.rect();
      QImage alone(piece.size(), QImage::Format_RGB32);
      scaler.Scale(frame, size, piece, alone);
      ASSERT_EQ(alone, out.copy(piece)) << "a piece scaled alone, " << size.width();
    }
    QImage changed = frame;
    changed.setPixel(3, 2, qRgb(255, 255, 0));
    QImage again = out;
    scaler.Scale(changed, size, again.rect(), again);
    const QRect covering = scaler.Covering(frame.size(), size, QRect(3, 2, 1, 1));
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (again.pixel(x, y) != out.pixel(x, y)) {
          ASSERT_TRUE(covering.contains(x, y)) << size.width() << ": " << x << "," << y;
        }
  }
}

// The blend against exact arithmetic: each output pixel is within one level of the linear
// value at its centre mapped back onto the frame (held at the edges), across and down. A
// weight cut short instead of rounded is off by more than a level on these ramps.
TEST(FrameScaler, BlendsWithinOneLevelOfTheExactLinearValue) {
  // The exact value at frame position u of a ramp over `values`.
  auto exact = [](const std::vector<int>& values, double u) {
    u = std::clamp(u, 0.0, double(values.size() - 1));
    const size_t p = std::min(static_cast<size_t>(u), values.size() - 2);
    return values[p] + (values[p + 1] - values[p]) * (u - double(p));
  };
  const std::vector<int> three{0, 127, 255}, two{0, 255};
  struct TCase {
    std::vector<int> Across, Down;  // red ramps across the frame, green down
    QSize Shown;
  };
  for (const TCase& c : {TCase{three, two, {7, 5}}, TCase{two, three, {5, 7}},
                         TCase{three, two, {13, 5}}, TCase{two, three, {5, 17}}}) {
    QImage frame(int(c.Across.size()), int(c.Down.size()), QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb(c.Across[x], c.Down[y], 9));
    QImage out(c.Shown, QImage::Format_RGB32);
    TFrameScaler scaler;
    scaler.Scale(frame, c.Shown, out.rect(), out);
    for (int y = 0; y < c.Shown.height(); ++y)
      for (int x = 0; x < c.Shown.width(); ++x) {
        const double u = (x + 0.5) * frame.width() / c.Shown.width() - 0.5;
        const double v = (y + 0.5) * frame.height() / c.Shown.height() - 0.5;
        const QRgb p = out.pixel(x, y);
        ASSERT_NEAR(qRed(p), exact(c.Across, u), 1.0) << c.Shown.width() << " wide, x " << x;
        ASSERT_NEAR(qGreen(p), exact(c.Down, v), 1.0) << c.Shown.height() << " high, y " << y;
      }
  }
}

TEST(SurfaceWidget, HidesAndShowsTheCursor) {
  TSurfaceWidget widget;
  widget.SetCursorHidden(true);
  EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor);
  widget.SetCursorHidden(false);
  EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}
}  // namespace
