// The settings file holds the record byte for byte; file faults surface as the error box's text.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

#include "TempDirFixture.h"
#include "Unprivileged.h"

namespace {
// A record whose every byte is noise: reserved bytes and string leftovers included.
TGameSettings NoiseRecord(uint32_t seed) {
  // A fixed seed gives the same noise on every run, and different seeds tell the old record from
  // the new one.
  std::mt19937 gen(seed);
  TGameSettings s;
  auto* bytes = reinterpret_cast<uint8_t*>(&s);
  for (size_t i = 0; i < sizeof s; ++i) bytes[i] = static_cast<uint8_t>(gen());
  return s;
}

// While one lives, no file of this process grows past `bytes`: a write beyond fails (EFBIG).
class FileSizeLimit {
 public:
  // The default action of SIGXFSZ ends the process; with the signal ignored, the write returns
  // EFBIG instead.
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft one
    // again without special rights.
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler, so no write can meet the small limit while
    // the signal would end the process.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  // A copy would put the old limit and handler back twice, the first time while the other object
  // still counts on them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*signal_)(int);
  rlimit old_{};
};

// What the file must hold at one offset.
struct FieldBytes {
  size_t Offset;
  std::vector<uint8_t> Bytes;
};
}  // namespace

using SettingsFile = TempDirFixture;

TEST_F(SettingsFile, EveryFieldLandsAtItsFileOffset) {
  // Starting from zeros makes the bytes around each value predictable. Arrays are set at their
  // last or a middle element, so a wrong length or element size shifts the offset.
  TGameSettings s{};
  // Four different bytes show the order in the file: the lowest, 01, comes first.
  s.ArenaWidth = 0x04030201;
  s.ArenaHeight = 21;
  s.PlayerEnabled[3] = 1;
  s.PlayerNames[1].Set("Bo");
  // Negative counts are stored in two's complement, so -2 becomes FE FF FF FF.
  s.BonusCounts[11] = -2;
  s.WoodCount = 80;
  // The keys start at 128 with six bytes per player, so this one lands at 128 + 3 * 6 + 5 = 151.
  s.PlayerKeys[3][5] = 91;
  // 600 is 0x0258, stored as 58 02 00 00.
  s.BonusTimes[8] = 600;
  // A short string is a length byte followed by its text, so the file shows 8 and then the eight
  // characters.
  s.MapPicture.Set("map2.bmp");
  s.PlayerWarcraft[0] = 1;
  s.PlayerRemote[3] = 1;
  s.Reserved1 = 0xA1;
  s.BombTime = 160;
  s.InitialBombs = 2;
  s.InitialBombLength = 3;
  s.InitialSpeed = 15;
  s.AutoBonuses[8] = 1;
  s.Reserved2[2] = 0xA2;
  s.NetTimings[5] = 7;
  s.DefaultProvider.Set("P");
  s.SessionName.Set("S");
  s.NetPlayerName.Set("N");
  s.Reserved3 = 0xA3;
  s.MonsterCount = -1;
  s.SoundOn = 1;
  s.Reserved4 = 0xA4;
  s.DefaultFps = 60;
  s.Reserved5[1] = 0xA5;
  WriteSettingsFile("fulm.ini", s);
  const std::vector<uint8_t> file = ReadBytes("fulm.ini");
  // This has to stop the test on a wrong size, because the slices below would run past the end of
  // a shorter file.
  ASSERT_EQ(file.size(), 752u);
  const FieldBytes expected[] = {
      {0, {1, 2, 3, 4}},
      {4, {21, 0, 0, 0}},
      {11, {1}},
      {28, {2, 'B', 'o'}},
      {120, {0xFE, 0xFF, 0xFF, 0xFF}},
      {124, {80, 0, 0, 0}},
      {151, {91}},
      {184, {0x58, 0x02, 0, 0}},
      {188, {8, 'm', 'a', 'p', '2', '.', 'b', 'm', 'p'}},
      {439, {1}},
      {446, {1}},
      {447, {0xA1}},
      {448, {160, 0, 0, 0}},
      {452, {2, 0, 0, 0}},
      {456, {3, 0, 0, 0}},
      {460, {15, 0, 0, 0}},
      {472, {1}},
      {475, {0xA2}},
      {496, {7, 0, 0, 0}},
      {500, {1, 'P'}},
      {701, {1, 'S'}},
      {722, {1, 'N'}},
      {743, {0xA3}},
      {744, {0xFF, 0xFF}},
      {746, {1}},
      {747, {0xA4}},
      {748, {60, 0}},
      {751, {0xA5}},
  };
  for (const FieldBytes& f : expected) {
    const std::vector<uint8_t> got(file.begin() + f.Offset,
                                   file.begin() + f.Offset + f.Bytes.size());
    EXPECT_EQ(got, f.Bytes) << "at offset " << f.Offset;
  }
}

TEST_F(SettingsFile, RoundTripIsByteIdentical) {
  // Noise also fills the reserved bytes and string leftovers, which a save going field by field
  // could lose.
  const TGameSettings written = NoiseRecord(7);
  WriteSettingsFile("fulm.ini", written);
  EXPECT_EQ(ReadBytes("fulm.ini"), BytesOf(written));
  TGameSettings read{};
  ReadSettingsFile("fulm.ini", read);
  EXPECT_EQ(BytesOf(read), BytesOf(written));
  EXPECT_FALSE(std::filesystem::exists(PendingSaveName("fulm.ini")));
}

TEST_F(SettingsFile, LongFileGivesItsFirstRecordAndTheNextSaveCutsIt) {
  std::vector<uint8_t> bytes = BytesOf(NoiseRecord(3));
  // Adds 248 bytes of 0x77 behind the 752 of the record.
  bytes.resize(1000, 0x77);
  WriteBytes("fulm.ini", bytes);
  LoadSettings();
  EXPECT_EQ(BytesOf(Settings), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 752));
  WriteSettingsFile("fulm.ini", Settings);
  EXPECT_EQ(std::filesystem::file_size("fulm.ini"), 752u);
}

TEST_F(SettingsFile, ShortFileIsCopiedOverTheFrontThenReported) {
  WriteBytes("fulm.ini", std::vector<uint8_t>(500, 0x55));
  // The two fills show where each byte came from: the first 500 turn to 0x55 from the file, and
  // the remaining 752 - 500 = 252 keep 0xAA.
  std::memset(&Settings, 0xAA, sizeof Settings);
  EXPECT_EQ(ErrorOf(LoadSettings), "Read beyond end of file");
  const std::vector<uint8_t> now = BytesOf(Settings);
  EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.begin() + 500), std::vector<uint8_t>(500, 0x55));
  EXPECT_EQ(std::vector<uint8_t>(now.begin() + 500, now.end()), std::vector<uint8_t>(252, 0xAA));
}

TEST_F(SettingsFile, MissingFileIsNotFoundAndChangesNothing) {
  Settings.ArenaWidth = 13;
  EXPECT_EQ(ErrorOf(LoadSettings), "File not found");
  EXPECT_EQ(Settings.ArenaWidth, 13);
}

TEST_F(SettingsFile, WriteProtectedFileNeitherLoadsNorIsOverwritten) {
  const TGameSettings old = NoiseRecord(11);
  WriteSettingsFile("fulm.ini", old);
  // Mode 0444 still allows reading, so the refused load below shows that ReadSettingsFile needs
  // write access too.
  chmod("fulm.ini", 0444);
  // Created after the file is written and protected, since those steps need the owner's rights. It
  // lives to the end of the test.
  Unprivileged user(dir_);
  if (user.Failed()) GTEST_SKIP() << "running as root without the right to act as another user";
  TGameSettings into{};
  EXPECT_EQ(ErrorOf([&] { ReadSettingsFile("fulm.ini", into); }), "File access denied");
  EXPECT_EQ(ErrorOf([&] { WriteSettingsFile("fulm.ini", into); }), "File access denied");
  EXPECT_EQ(BytesOf(into), BytesOf(TGameSettings{}));
  EXPECT_EQ(ReadBytes("fulm.ini"), BytesOf(old));
}

TEST_F(SettingsFile, FailedSaveReportsAndKeepsTheOldFile) {
  const TGameSettings old = NoiseRecord(5);
  WriteSettingsFile("fulm.ini", old);
  // A directory where the new record would be written first: the save cannot start.
  std::filesystem::create_directory(PendingSaveName("fulm.ini"));
  // The old file must survive because the new record goes to the pending name first, and opening a
  // directory for writing fails with EISDIR.
  EXPECT_EQ(ErrorOf([] { WriteSettingsFile("fulm.ini", NoiseRecord(6)); }), IOErrorText(EISDIR));
  EXPECT_EQ(ReadBytes("fulm.ini"), BytesOf(old));
}

TEST_F(SettingsFile, SaveFailingHalfwayLeavesNoPendingFileAndTheOldFileWhole) {
  const TGameSettings old = NoiseRecord(5);
  WriteSettingsFile("fulm.ini", old);
  std::string error;
  {
    // The inner block lifts the limit before the checks run. The old record was saved in full
    // before it, as its 752 bytes would not fit either.
    FileSizeLimit limit(100);  // the pending file takes 100 bytes, then the write fails
    error = ErrorOf([] { WriteSettingsFile("fulm.ini", NoiseRecord(6)); });
  }
  EXPECT_EQ(error, "I/O error 27") << "EFBIG, a file grown too large";
  EXPECT_FALSE(std::filesystem::exists(PendingSaveName("fulm.ini")));
  EXPECT_EQ(ReadBytes("fulm.ini"), BytesOf(old));
}

namespace {
// A 16 KB tmpfs over `dir`, in a mount namespace of this process alone, filled up but for the
// old record; false where the system lets this process make none.
bool FullDiskAt(const std::filesystem::path& dir, const TGameSettings& old) {
  // Marking every mount private stops the tmpfs from spreading to the mount namespace the process
  // came from.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return false;
  std::filesystem::create_directory(dir);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k") != 0) return false;
  // The old record must be written before the filler, or there would be no room left for it.
  WriteSettingsFile((dir / "fulm.ini").string(), old);
  // The save runs as another user under root, so the file must be writable to all; otherwise the
  // error would be denied access and not a full disk.
  chmod((dir / "fulm.ini").c_str(), 0666);
  std::ofstream filler(dir / "filler", std::ios::binary);
  const std::string page(4096, 'x');
  // Flushing each page brings the out-of-space error to light at once, which ends the loop.
  while (filler.write(page.data(), page.size()) && filler.flush()) {
  }
  return true;
}
}  // namespace

// Each row makes a settings file of a kind and saves over it; no row leaves a pending file.
TEST_F(SettingsFile, SavesOverLinksReadOnlyFoldersFullDisksAndFolders) {
  namespace fs = std::filesystem;
  const TGameSettings old = NoiseRecord(21), fresh = NoiseRecord(22);
  struct TCase {
    const char* Name;
    std::function<fs::path()> Make;  // the path to save to; empty when the system cannot make it
    std::string Error;               // what the save reports
    fs::path Holds;                  // the file that then holds the new record (or still the old)
  };
  // Make runs only when its row is reached, because rows reuse the name "fulm.ini" and depend on
  // the cleanup of the row before.
  const TCase cases[] = {
      {"a symbolic link is written through",
       [&] {
         fs::create_directory("real");
         WriteSettingsFile("real/target.ini", old);
         // The folder is opened to all so that the save can also create files beside the link's
         // target.
         chmod("real", 0777);
         chmod("real/target.ini", 0666);
         fs::create_symlink("real/target.ini", "fulm.ini");
         return fs::path("fulm.ini");
       },
       "", "real/target.ini"},
      {"a read-only folder with a writable file is written in place",
       [&] {
         fs::create_directory("ro");
         WriteSettingsFile("ro/fulm.ini", old);
         chmod("ro/fulm.ini", 0666);
         // The folder is closed last, since the file could not be created in it afterwards by an
         // ordinary user. No pending file can be created there either, which leaves writing in
         // place.
         chmod("ro", 0555);
         return fs::path("ro/fulm.ini");
       },
       "", "ro/fulm.ini"},
      {"a full disk keeps the old file",
       [&] { return FullDiskAt("full", old) ? fs::path("full/fulm.ini") : fs::path(); },
       "Disk full", "full/fulm.ini"},
      {"a folder in the file's place",
       [] { return fs::create_directory("fulm.ini"), fs::path("fulm.ini"); }, IOErrorText(EISDIR),
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path path = c.Make();
    if (path.empty()) {
      std::printf("skipped \"%s\": no mount namespace for this process\n", c.Name);
      continue;
    }
    std::string error;
    {
      // The block ends this identity before the cleanup, which needs the original rights to
      // unmount and delete.
      Unprivileged user(dir_);  // so that the read-only folder holds for root too
      if (user.Failed()) GTEST_SKIP() << "running as root without the right to act as another user";
      error = ErrorOf([&] { WriteSettingsFile(path.string(), fresh); });
    }
    EXPECT_EQ(error, c.Error);
    if (!c.Holds.empty()) {
      // A save without an error must leave the new record, and a failed one the old record whole.
      EXPECT_EQ(ReadBytes(c.Holds), BytesOf(error.empty() ? fresh : old));
    }
    if (fs::is_symlink(fs::symlink_status("fulm.ini"))) {
      EXPECT_EQ(fs::read_symlink("fulm.ini"), "real/target.ini") << "the link stays";
    }
    for (const auto& f : fs::recursive_directory_iterator(dir_))
      EXPECT_NE(f.path().extension(), ".new") << f.path();
    // Makes the folder writable again, or its file could not be deleted by an ordinary user. Rows
    // without this folder ignore the failure.
    chmod("ro", 0755);
    // The unmount comes before the removal, because a mount point cannot be removed while it is in
    // use.
    umount2("full", MNT_DETACH);
    for (const char* name : {"fulm.ini", "real", "ro", "full"}) fs::remove_all(name);
  }
}

TEST(IOErrorText, NamesTheCommonFaultsAndNumbersTheRest) {
  // EROFS shares the text of EACCES, and a code without a text of its own shows its number, as EIO
  // does with 5.
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"}, {EACCES, "File access denied"}, {EROFS, "File access denied"},
      {ENOSPC, "Disk full"},      {EIO, "I/O error 5"},
  };
  for (const auto& [err, text] : cases) EXPECT_EQ(IOErrorText(err), text) << err;
}
