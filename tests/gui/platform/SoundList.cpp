// The SDL sound list: silent failure, and the sounds found by name.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlSoundList.h"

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
bool HoldMixing() {
  for (SDL_AudioDeviceID id = 2; id < 64; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
      SDL_PauseAudioDevice(id, 1);
      return true;
    }
  return false;
}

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
