// The SDL sound list: silent failure, and the sounds found by name.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlSoundList.h"
#include "support/ScratchDir.h"

namespace {
// A 16-bit stereo PCM WAV file at 44100 Hz of `frames` silent frames.
std::vector<unsigned char> Wav(uint32_t frames) {
  uint32_t data = frames * 4;
  std::vector<unsigned char> out;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i]));
  };
  auto word = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  text("RIFF");
  word(36 + data, 4);
  text("WAVE");
  text("fmt ");
  word(16, 4);
  word(1, 2);  // PCM
  word(2, 2);  // channels
  word(44100, 4);
  word(44100 * 4, 4);
  word(4, 2);
  word(16, 2);
  text("data");
  word(data, 4);
  out.resize(out.size() + data, 0);
  return out;
}

// A sound table like the executable's: one file per name, in any order and letter case.
class TSoundTable {
 public:
  // Sound i lasts 100·(i + 1) frames; `skip` leaves one out, `broken` spoils one.
  explicit TSoundTable(int skip = -1, int broken = -1) {
    for (int i = SoundCount - 1; i >= 0; --i) {
      if (i == skip) continue;
      std::string name = SoundNames[i];
      if (i % 2) name[0] = static_cast<char>(std::toupper(name[0]));
      names_.push_back(name);
      files_.push_back(i == broken ? std::vector<unsigned char>(64, 7) : Wav(100 * (i + 1)));
    }
    for (size_t k = 0; k < files_.size(); ++k)
      table_.push_back({names_[k].c_str(), files_[k].data(), files_[k].size()});
    table_.push_back({nullptr, nullptr, 0});
  }
  const TEmbeddedSound* Table() const { return table_.data(); }

 private:
  std::vector<std::string> names_;
  std::vector<std::vector<unsigned char>> files_;
  std::vector<TEmbeddedSound> table_;
};

// Whether SDL's audio is shut again.
bool AudioClosed() { return SDL_WasInit(SDL_INIT_AUDIO) == 0; }

// Stops the mixer's device from pulling audio, so a started play stays playing however long
// the check takes. SDL numbers the devices an application opens from 2; the mixer's is the
// only one open.
bool HoldMixing(bool hold = true) {
  for (SDL_AudioDeviceID id = 2; id < 64; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
      SDL_PauseAudioDevice(id, hold ? 1 : 0);
      return true;
    }
  return false;
}

// The loudest sample of a built-in sound's file, as a magnitude.
int FilePeak(int index) {
  for (const TEmbeddedSound* s = EmbeddedSounds; s->Name; ++s) {
    if (SoundIndex(s->Name) != index) continue;
    const std::string file(reinterpret_cast<const char*>(s->Data), s->Size);
    const size_t data = file.find("data") + 8;
    int peak = 0;
    for (size_t i = data; i + 1 < file.size(); i += 2)
      peak = std::max(peak, std::abs(int(int16_t(uint8_t(file[i]) | uint8_t(file[i + 1]) << 8))));
    return peak;
  }
  return 0;
}

// What the mixer sent to the device while some built-in sounds started in one mix: SDL's disk
// driver writes it, 16-bit stereo at 44.1 kHz, a good many times faster than it would play.
class TDiskTake {
 public:
  TDiskTake() : file_(MakeScratchDir("take") / "take.raw") {
    driver_ = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  ~TDiskTake() {
    setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
    std::filesystem::remove_all(file_.parent_path());
  }
  // The samples from the mix that started `sounds` on, for `seconds`.
  std::vector<int16_t> Record(const std::vector<int>& sounds, float volume = 1) {
    constexpr double seconds = 1.2;
    TSdlSoundList list;
    list.SetVolume(volume);
    if (!list.Initialize() || !HoldMixing()) return {};
    const uintmax_t start = Size();
    for (int sound : sounds) list.Play(sound);
    HoldMixing(false);
    const uintmax_t bytes = static_cast<uintmax_t>(seconds * 44100) * 4;
    for (int wait = 0; wait < 500 && Size() < start + bytes; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    list.Finalize();
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start));
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(raw.size() / 2);
    std::copy_n(raw.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
  }

 private:
  uintmax_t Size() const {
    std::error_code e;
    const uintmax_t size = std::filesystem::file_size(file_, e);
    return e ? 0 : size;
  }
  std::filesystem::path file_;
  std::string driver_;
};

int Loudest(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}
long AtFullScale(const std::vector<int16_t>& samples) {
  return std::count_if(samples.begin(), samples.end(),
                       [](int16_t s) { return s == INT16_MAX || s == INT16_MIN; });
}
double Decibels(int level) { return 20 * std::log10(std::max(level, 1) / 32768.0); }

TEST(SdlSoundList, FailsSilentlyAndClosedWithoutEverySound) {
  const TEmbeddedSound none[] = {{nullptr, nullptr, 0}};
  TSoundTable missing(7), broken(-1, 3);
  for (const TEmbeddedSound* table : {none, missing.Table(), broken.Table()}) {
    TSdlSoundList sounds(table);
    EXPECT_FALSE(sounds.Initialize());
    EXPECT_FALSE(sounds.Initialized());
    EXPECT_TRUE(AudioClosed());
    sounds.Play(0);  // nothing to play: nothing happens
  }
}

TEST(SdlSoundList, FailsSilentlyWithoutADevice) {
  TSoundTable table;
  std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  TSdlSoundList sounds(table.Table());
  EXPECT_FALSE(sounds.Initialize());
  EXPECT_TRUE(AudioClosed());
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_TRUE(sounds.Initialize());
}

TEST(SdlSoundList, PlaysEachSoundByItsNameAndOverlapping) {
  TSoundTable table;
  TSdlSoundList sounds(table.Table());
  ASSERT_TRUE(sounds.Initialize());
  ASSERT_TRUE(HoldMixing());
  for (int i = 0; i < SoundCount; ++i) {
    Mix_HaltChannel(-1);
    sounds.Play(i);
    ASSERT_EQ(Mix_Playing(-1), 1);
    Mix_Chunk* playing = nullptr;
    for (int c = 0; c < TSdlSoundList::Channels; ++c)
      if (Mix_Playing(c)) playing = Mix_GetChunk(c);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->alen, 400u * (i + 1)) << SoundNames[i];
  }
  Mix_HaltChannel(-1);
  for (int k = 0; k < 3; ++k) sounds.Play(9);
  EXPECT_EQ(Mix_Playing(-1), 3);
  for (int k = 0; k < TSdlSoundList::Channels + 4; ++k) sounds.Play(9);  // all busy: no fault
  EXPECT_EQ(Mix_Playing(-1), TSdlSoundList::Channels);
  sounds.Finalize();
  EXPECT_FALSE(sounds.Initialized());
  EXPECT_TRUE(AudioClosed());
  EXPECT_TRUE(sounds.Initialize());
}

// The worst crowds of effects the game can start in one frame never reach full scale through
// the real mixer, and still sound loud.
TEST(SdlSoundMix, CrowdsOfEffectsNeverClip) {
  const int bomb = SoundIndex("explosive"), death = SoundIndex("explayer");
  std::vector<int> allTen(SoundCount), everyChannel(TSdlSoundList::Channels, bomb);
  for (int i = 0; i < SoundCount; ++i) allTen[i] = i;
  struct TCase {
    const char* Name;
    std::vector<int> Sounds;
  };
  for (const TCase& c : {TCase{"all ten sounds", allTen},
                         TCase{"four deaths and a bomb", {death, death, death, death, bomb}},
                         TCase{"a bomb on every channel", everyChannel}}) {
    TDiskTake take;
    const std::vector<int16_t> samples = take.Record(c.Sounds);
    ASSERT_GE(samples.size(), 44100u * 2) << c.Name;
    EXPECT_EQ(AtFullScale(samples), 0) << c.Name;
    EXPECT_GT(Decibels(Loudest(samples)), -3.0) << c.Name;
  }
}

// One effect alone sounds at the level it was made at, within a decibel.
TEST(SdlSoundMix, AnEffectAloneKeepsItsPeak) {
  for (int i = 0; i < SoundCount; ++i) {
    TDiskTake take;
    const int peak = Loudest(take.Record({i}));
    EXPECT_NEAR(Decibels(peak), Decibels(FilePeak(i)), 1.0) << SoundNames[i];
  }
}

// The master volume scales what is heard, a crowd too, which then stays below the limit.
TEST(SdlSoundMix, TheMasterVolumeScalesTheMix) {
  const int bomb = SoundIndex("explosive");
  struct TCase {
    float Volume;
    double Decibels;  // below the sound alone at full volume
  };
  TDiskTake take;
  const int full = Loudest(take.Record({bomb}));
  for (const TCase& c : {TCase{0.5f, -6.02}, TCase{0.25f, -12.04}}) {
    TDiskTake quieter;
    EXPECT_NEAR(Decibels(Loudest(quieter.Record({bomb}, c.Volume))) - Decibels(full), c.Decibels,
                0.2)
        << c.Volume;
  }
  TDiskTake silent;
  EXPECT_EQ(Loudest(silent.Record({bomb, bomb, bomb}, 0)), 0);
}

TEST(SdlSoundList, TheBuiltInTableHoldsAllTenSoundsAndOpens) {
  for (int i = 0; i < SoundCount; ++i) {
    bool found = false;
    for (const TEmbeddedSound* s = EmbeddedSounds; s->Name; ++s) found |= SoundIndex(s->Name) == i;
    EXPECT_TRUE(found) << SoundNames[i] << " is not built in";
  }
  TSdlSoundList sounds;
  EXPECT_TRUE(sounds.Initialize());
  sounds.Finalize();
  EXPECT_TRUE(AudioClosed());
}
}  // namespace
