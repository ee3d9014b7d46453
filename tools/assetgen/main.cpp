// orbafulm-assetgen OUTDIR [SHEETDIR]: draws the game's pictures and synthesises its sounds
// into OUTDIR; with SHEETDIR it also writes enlarged contact sheets and mock arenas there.
// orbafulm-assetgen --icons PICTURES OUTDIR: draws the menu icons from the pictures in PICTURES.
// orbafulm-assetgen --bonuses MAPPICTURE DIR: cuts the bonus icons out of a map picture.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>

#include "AssetGen.h"
#include "BonusCuts.h"
#include "Icons.h"
#include "Preview.h"
#include "Sheet.h"
#include "platform/Surface.h"

namespace {

// One picture file: the slot whose layout it has and the function that draws it.
struct TPictureFile {
  const char* File;
  int Slot;
  std::function<QImage()> Build;
};

const TPictureFile kPictures[] = {
    {"players.bmp", SlotPlayers, PlayersPicture},
    {"map.bmp", SlotMap, [] { return MapPicture(0); }},
    {"map2.bmp", SlotMap, [] { return MapPicture(1); }},
    {"map3.bmp", SlotMap, [] { return MapPicture(2); }},
    {"bombfir2.bmp", SlotBombs, BombsPicture},
    {"explose.bmp", SlotExplose, ExplosePicture},
    {"warrior.bmp", SlotWarrior, WarriorPicture},
    {"monsters1.bmp", SlotMonsters, MonstersPicture},
    {"invul.bmp", SlotInvul, InvulPicture},
};

// Draws and writes every picture, with its contact sheet when asked for.
void WritePictures(const QString& out, const QString& sheets) {
  for (const TPictureFile& f : kPictures) {
    const QImage picture = f.Build();
    SaveBmp(picture, out + "/" + f.File);
    if (sheets.isEmpty()) continue;
    const TSlotLayout& s = SlotLayouts[f.Slot];
    WriteContactSheet(picture, s.PatternWidth, s.PatternHeight, s.Transparent, s.KeyColour,
                      sheets + "/" + QString(f.File).replace(".bmp", ".png"));
  }
}

// A few arenas of different tile sets and styles put together from the written files.
void WriteArenas(const QString& out, const QString& sheets) {
  const char* maps[3] = {"map.bmp", "map2.bmp", "map3.bmp"};
  for (int v = 0; v < 10; ++v)
    WriteMockArena(out, maps[v % 3], v, sheets + QString("/arena%1.png").arg(v));
}

// The icons of the installed game, named as its menu entry names them.
int RunIcons(const char* pictures, const char* out) {
  try {
    WriteIcons(QString::fromLocal8Bit(pictures), QString::fromLocal8Bit(out), "orbafulm");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbafulm-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

// The twelve bonus pictures, cut for the README.
int RunBonuses(const char* mapPicture, const char* dir) {
  try {
    if (!QDir().mkpath(QString::fromLocal8Bit(dir)))
      throw std::runtime_error("cannot create the output folder");
    WriteBonusIcons(QString::fromLocal8Bit(mapPicture), QString::fromLocal8Bit(dir));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbafulm-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

constexpr const char* Usage =
    "usage: orbafulm-assetgen OUTDIR [SHEETDIR]\n"
    "         the pictures and sounds of assets/ into OUTDIR (contact sheets into SHEETDIR)\n"
    "       orbafulm-assetgen --icons PICTURES OUTDIR\n"
    "         the menu icons, from the pictures in the folder PICTURES\n"
    "       orbafulm-assetgen --bonuses MAPPICTURE DIR\n"
    "         the bonus icons of the README, cut from a map picture\n";

// The command line names only folders and the two commands: anything else that looks like an
// option is a mistake, never a folder to fill.
bool IsPlainForm(int argc, char** argv) {
  if (argc < 2 || argc > 3) return false;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-') return false;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  const bool icons = argc == 4 && std::strcmp(argv[1], "--icons") == 0;
  const bool bonuses = argc == 4 && std::strcmp(argv[1], "--bonuses") == 0;
  if (!icons && !bonuses && !IsPlainForm(argc, argv)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (icons) return RunIcons(argv[2], argv[3]);
  if (bonuses) return RunBonuses(argv[2], argv[3]);
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString sheets = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  try {
    if (!QDir().mkpath(out) || (!sheets.isEmpty() && !QDir().mkpath(sheets)))
      throw std::runtime_error("cannot create the output folder");
    WritePictures(out, sheets);
    WriteSounds(out);
    if (!sheets.isEmpty()) WriteArenas(out, sheets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbafulm-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
