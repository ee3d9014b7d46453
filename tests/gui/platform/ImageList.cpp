// Picture slots: loading, pattern numbering, transparency and what draws nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "Pictures.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"

namespace {
using namespace std::chrono_literals;
constexpr QRgb Grey = 0xFF123456;  // what a tile under a sprite shows (via an opaque draw)

class SlotTest : public ::testing::Test {
 protected:
  void SetUp() override { surface_.SetSurfaceSize(160, 96); }
  // Initialises the surface, which builds every slot.
  void Start() { surface_.Initialize(); }
  QRgb At(int x, int y) const { return surface_.BackBuffer().pixel(x, y); }
  // An opaque slot-1 tile of one colour at (x, y) as a known background.
  void Background(int x, int y) {
    QImage plain(32, 32, QImage::Format_RGB32);
    plain.fill(Grey);
    images_.LoadPicture(SlotMap, pictures_.Save("plain.bmp", plain));
    images_.Rebuild(SlotMap);
    surface_.Draw(SlotMap, 0, x, y);
  }

  TPictureFolder pictures_;
  TQtImageList images_;
  TQtSurface surface_{images_};
};

TEST_F(SlotTest, PatternsAreNumberedRowByRowAndOnlyWholePatternsCount) {
  // Three whole patterns to a row, two rows; the 20-pixel margin holds no pattern.
  images_.LoadPicture(SlotMap, pictures_.Write("map.bmp", 3, 2, 32, 32, 20));
  Start();
  EXPECT_EQ(images_.Patterns(SlotMap).Count, 6);
  for (int n = 0; n < 6; ++n) {
    surface_.Draw(SlotMap, n, 32, 0);
    EXPECT_EQ(At(32, 0), PatternPixel(n, 0, 0)) << "pattern " << n;
    EXPECT_EQ(At(32 + 31, 31), PatternPixel(n, 31, 31)) << "pattern " << n;
  }
}

// Patterns the picture does not have, an empty slot and slots that do not exist draw nothing,
// neither on the fresh black surface nor over a pattern.
TEST_F(SlotTest, MissingPatternsAndSlotsDrawNothing) {
  const std::pair<int, int> missing[] = {{SlotMap, 6},  {SlotMap, 7},      {SlotMap, 255},
                                         {SlotMap, -1}, {SlotMonsters, 0}, {SlotCount, 0},
                                         {-1, 0}};
  images_.LoadPicture(SlotMap, pictures_.Write("map.bmp", 3, 2, 32, 32, 20));
  Start();
  for (QRgb below : {qRgb(0, 0, 0), PatternPixel(1, 0, 0)}) {
    if (below != qRgb(0, 0, 0)) surface_.Draw(SlotMap, 1, 0, 0);
    for (auto [slot, pattern] : missing) {
      surface_.Draw(slot, pattern, 0, 0);
      EXPECT_EQ(At(0, 0), below) << "slot " << slot << " pattern " << pattern;
    }
  }
}

TEST_F(SlotTest, OpaqueSlotDrawsBlackAndIsKeptWithoutAlpha) {
  QImage red(32, 32, QImage::Format_RGB32);
  red.fill(qRgb(200, 30, 30));
  images_.LoadPicture(SlotPlayers, pictures_.Save("players.bmp", red));
  images_.LoadPicture(SlotMap, pictures_.Write("map.bmp", 1, 1, 32, 32, 0, qRgb(0, 0, 0), 4, 4));
  Start();
  surface_.Draw(SlotPlayers, 0, 0, 0);
  surface_.Draw(SlotMap, 0, 0, 0);
  EXPECT_EQ(At(4, 4), qRgb(0, 0, 0));
  EXPECT_EQ(At(5, 4), PatternPixel(0, 5, 4));
  EXPECT_EQ(images_.Patterns(SlotMap).Sheet.format(), QImage::Format_RGB32);
}

// Each transparent slot leaves its own key colour undrawn and draws every other colour.
struct TKeyCase {
  int Slot;
  QRgb Key;    // the slot's transparent colour
  QRgb Other;  // the other key colour of the game, drawn like any colour here
};

class KeyColourTest : public SlotTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(KeyColourTest, KeyPixelsShowWhatLiesBelow) {
  const TKeyCase& c = GetParam();
  const TSlotLayout& layout = SlotLayouts[c.Slot];
  QImage picture(layout.PatternWidth, layout.PatternHeight, QImage::Format_RGB32);
  picture.fill(qRgb(200, 30, 30));
  picture.setPixel(1, 1, c.Key);
  picture.setPixel(2, 1, c.Other);
  images_.LoadPicture(c.Slot, pictures_.Save("sprite.bmp", picture));
  Start();
  Background(0, 0);
  surface_.Draw(c.Slot, 0, 0, 0);
  EXPECT_EQ(At(1, 1), Grey);
  EXPECT_EQ(At(2, 1), c.Other);
  EXPECT_EQ(At(3, 1), qRgb(200, 30, 30));
  EXPECT_TRUE(images_.Patterns(c.Slot).Sheet.isNull()) << "only the drawn pixels are kept";
}

INSTANTIATE_TEST_SUITE_P(Slots, KeyColourTest,
                         ::testing::Values(TKeyCase{SlotPlayers, qRgb(0, 0, 0), qRgb(15, 0, 0)},
                                           TKeyCase{SlotBombs, qRgb(0, 0, 0), qRgb(15, 0, 0)},
                                           TKeyCase{SlotExplose, qRgb(0, 0, 0), qRgb(15, 0, 0)},
                                           TKeyCase{SlotWarrior, qRgb(15, 0, 0), qRgb(0, 0, 0)},
                                           TKeyCase{SlotMonsters, qRgb(0, 0, 0), qRgb(15, 0, 0)},
                                           TKeyCase{SlotInvul, qRgb(0, 0, 0), qRgb(15, 0, 0)}),
                         [](const auto& info) {
                           return std::string(SlotLayouts[info.param.Slot].Name);
                         });

TEST_F(SlotTest, DrawingIsClippedAtEveryEdge) {
  images_.LoadPicture(SlotWarrior, pictures_.Write("warrior.bmp", 2, 1, 64, 64));
  Start();
  surface_.Draw(SlotWarrior, 1, -16, -16);
  EXPECT_EQ(At(0, 0), PatternPixel(1, 16, 16));
  surface_.Draw(SlotWarrior, 0, 150, 90);
  EXPECT_EQ(At(159, 95), PatternPixel(0, 9, 5));
  surface_.Draw(SlotWarrior, 0, -64, 0);  // wholly outside
  surface_.Draw(SlotWarrior, 0, 160, 96);
  EXPECT_EQ(At(0, 0), PatternPixel(1, 16, 16));
}

// A sprite with key-colour holes of every width, runs cut by each edge: every pixel shows the
// sprite or, in a hole and outside it, the background.
TEST_F(SlotTest, SpriteHolesAndCutRunsShowWhatLiesBelow) {
  const TSlotLayout& layout = SlotLayouts[SlotWarrior];
  QImage picture(2 * layout.PatternWidth, layout.PatternHeight, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(
          x, y, (x * 7 + y * 3) % 11 < 4 ? layout.KeyColour : PatternPixel(x / 64, x % 64, y));
  images_.LoadPicture(SlotWarrior, pictures_.Save("warrior.bmp", picture));
  Start();
  for (QPoint at : {QPoint(-5, -3), QPoint(130, 70), QPoint(7, 5), QPoint(-63, 95)}) {
    surface_.FillBlack();
    surface_.Draw(SlotWarrior, 1, at.x(), at.y());
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 160; ++x) {
        const QPoint p = QPoint(x, y) - at;
        const bool inside = p.x() >= 0 && p.x() < 64 && p.y() >= 0 && p.y() < 64;
        const QRgb sprite = inside ? picture.pixel(64 + p.x(), p.y()) : 0;
        const QRgb expected =
            inside && (sprite & 0xFFFFFF) != layout.KeyColour ? sprite : qRgb(0, 0, 0);
        ASSERT_EQ(At(x, y), expected)
            << "at " << at.x() << "," << at.y() << " pixel " << x << "," << y;
      }
  }
}

TEST_F(SlotTest, PictureLoadedLaterIsDrawnFromTheNextRebuild) {
  images_.LoadPicture(SlotMap, pictures_.Write("map.bmp", 2, 1, 32, 32));
  Start();
  surface_.Draw(SlotMap, 0, 0, 0);
  QImage other(64, 32, QImage::Format_RGB32);
  other.fill(qRgb(9, 99, 9));
  images_.LoadPicture(SlotMap, pictures_.Save("map2.bmp", other));
  surface_.Draw(SlotMap, 1, 32, 0);
  EXPECT_EQ(At(32, 0), PatternPixel(1, 0, 0));
  images_.Rebuild(SlotMap);
  surface_.Draw(SlotMap, 0, 0, 0);  // same tile, same place, but new pixels behind it
  EXPECT_EQ(At(0, 0), qRgb(9, 99, 9));
}

// Each round loads its tiles again: the same file unchanged keeps the sheet it made (no new
// copy, nothing for the surface to forget), a changed one is read and drawn again.
TEST_F(SlotTest, TheSameFileUnchangedKeepsItsSheetAndAChangedOneIsReadAgain) {
  const std::string map = pictures_.Write("map.bmp", 2, 1, 32, 32);
  images_.LoadPicture(SlotMap, map);
  Start();
  const qint64 sheet = images_.Patterns(SlotMap).Sheet.cacheKey();
  const uint32_t generation = images_.Generation();
  for (int round = 0; round < 2; ++round) {
    images_.LoadPicture(SlotMap, map);
    images_.Rebuild(SlotMap);
    surface_.Initialize();
  }
  EXPECT_EQ(images_.Patterns(SlotMap).Sheet.cacheKey(), sheet);
  EXPECT_EQ(images_.Generation(), generation);
  QImage other(64, 32, QImage::Format_RGB32);
  other.fill(qRgb(9, 99, 9));
  pictures_.Save("map.bmp", other);
  std::filesystem::last_write_time(map, std::filesystem::last_write_time(map) + 2s);
  images_.LoadPicture(SlotMap, map);
  images_.LoadPicture(SlotMap, map);  // twice before the rebuild: still the new pixels
  images_.Rebuild(SlotMap);
  surface_.Draw(SlotMap, 0, 0, 0);
  EXPECT_EQ(At(0, 0), qRgb(9, 99, 9));
}

// A picture that cannot be loaded raises the loader's text and leaves the slot as it was.
struct TBadPicture {
  const char* Name;   // "" names the picture folder itself
  const char* Bytes;  // file content; null: no file of that name
  const char* Reason;
};

class BadPictureTest : public SlotTest, public ::testing::WithParamInterface<TBadPicture> {};

TEST_P(BadPictureTest, RaisesTheReasonAndKeepsTheSlot) {
  const TBadPicture& c = GetParam();
  images_.LoadPicture(SlotMap, pictures_.Write("map.bmp", 2, 1, 32, 32));
  std::string path = c.Bytes ? pictures_.WriteBytes(c.Name, c.Bytes) : pictures_.PathOf(c.Name);
  try {
    images_.LoadPicture(SlotMap, path);
    FAIL() << "no error for " << c.Name;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "Cannot load picture \"" + path + "\": " + c.Reason);
  }
  Start();
  surface_.Draw(SlotMap, 1, 0, 0);
  EXPECT_EQ(At(0, 0), PatternPixel(1, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictureTest,
                         ::testing::Values(TBadPicture{"missing.bmp", nullptr, "file not found"},
                                           TBadPicture{"broken.bmp", "BM this is no picture",
                                                       "not a readable picture"},
                                           TBadPicture{"empty.bmp", "", "not a readable picture"},
                                           TBadPicture{"", nullptr, "file not found"}),
                         [](const auto& info) {
                           const std::string name = info.param.Name;
                           return name.empty() ? std::string("folder")
                                               : name.substr(0, name.find('.'));
                         });
}  // namespace
