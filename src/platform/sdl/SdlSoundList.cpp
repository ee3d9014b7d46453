#include "platform/sdl/SdlSoundList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/SdlLibrary.h"

namespace {
// The embedded sound of one name (letter case ignored); null when there is none.
const TEmbeddedSound* FindSound(const TEmbeddedSound* sounds, int index) {
  for (const TEmbeddedSound* s = sounds; s && s->Name; ++s)
    if (SoundIndex(s->Name) == index) return s;
  return nullptr;
}

constexpr int Rate = 44100, Speakers = 2;  // the mix: 16-bit stereo at 44.1 kHz

// Opens SDL's audio and the mixer on the default device, mixing 16-bit stereo at 44.1 kHz
// whatever the device takes (SDL converts); false when either fails.
bool OpenDevice() {
  const TSdlCalls* sdl = Sdl();
  const TMixerCalls* mixer = Mixer();
  if (!mixer) return false;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mixer->OpenAudioDevice(Rate, AUDIO_S16SYS, Speakers, 1024, nullptr, 0) == 0) return true;
  sdl->QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Closes what OpenDevice opened.
void CloseDevice() {
  Mixer()->CloseAudio();
  Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}
}  // namespace

bool TSdlSoundList::Initialize() {
  if (open_) return true;
  if (!OpenDevice()) return false;
  if (!LoadAll()) {
    FreeAll();
    CloseDevice();
    return false;
  }
  Mixer()->AllocateChannels(Channels);
  LeaveHeadroom();
  open_ = true;
  return true;
}

// The channels sound at a share of their level small enough that all of them at once, each at
// the loudest sample of any sound, still add up below full scale in the mixer's 16-bit sum; the
// limiter after the mix brings the sum back up and keeps it below full scale.
void TSdlSoundList::LeaveHeadroom() {
  int loudest = 1;
  for (const Mix_Chunk* chunk : chunks_) loudest = std::max(loudest, Peak(*chunk));
  const int share =
      std::clamp(MIX_MAX_VOLUME * INT16_MAX / (Channels * loudest), 1, MIX_MAX_VOLUME);
  Mixer()->Volume(-1, share);
  limiter_.emplace(Speakers, Rate, float(MIX_MAX_VOLUME) / float(share));
  limiter_->SetVolume(volume_);
  Mixer()->SetPostMix(&TSdlSoundList::Limit, this);
}

// The mixer's post-mix hook, on SDL's audio thread.
void TSdlSoundList::Limit(void* list, uint8_t* stream, int bytes) {
  auto* self = static_cast<TSdlSoundList*>(list);
  self->limiter_->Process(reinterpret_cast<int16_t*>(stream), bytes / (2 * Speakers));
}

// The largest sample of a chunk (16-bit), as a magnitude.
int TSdlSoundList::Peak(const Mix_Chunk& chunk) {
  const auto* samples = reinterpret_cast<const int16_t*>(chunk.abuf);
  int peak = 0;
  for (size_t i = 0; i < chunk.alen / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
  return peak;
}

void TSdlSoundList::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (limiter_) limiter_->SetVolume(volume_);
}

// Decodes the ten sounds in list order; false at the first missing or unreadable one.
bool TSdlSoundList::LoadAll() {
  for (int i = 0; i < SoundCount; ++i) {
    const TEmbeddedSound* s = FindSound(sounds_, i);
    if (!s || !s->Data || s->Size == 0 || s->Size > INT_MAX) return false;
    SDL_RWops* rw = Sdl()->RWFromConstMem(s->Data, static_cast<int>(s->Size));
    chunks_[i] = rw ? Mixer()->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunks_[i]) return false;
    Compact(*chunks_[i]);
  }
  return true;
}

// The mixer converts a sound in a buffer made for the conversion's widest step (some sixteen
// times the file's samples) and keeps all of it: only the converted samples are kept here.
void TSdlSoundList::Compact(Mix_Chunk& chunk) {
  if (!chunk.allocated || chunk.alen == 0) return;
  if (void* fitted = Sdl()->Realloc(chunk.abuf, chunk.alen))
    chunk.abuf = static_cast<Uint8*>(fitted);
}

void TSdlSoundList::FreeAll() {
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk) Mixer()->FreeChunk(chunk);
    chunk = nullptr;
  }
}

void TSdlSoundList::Finalize() {
  if (!open_) return;
  Mixer()->HaltChannel(-1);
  Mixer()->SetPostMix(nullptr, nullptr);
  FreeAll();
  CloseDevice();
  limiter_.reset();
  open_ = false;
}

void TSdlSoundList::Play(int index) {
  if (!open_ || index < 0 || index >= SoundCount) return;
  if (Mixer()->PlayChannelTimed(-1, chunks_[index], 0, -1) >= 0) return;
  // Every channel busy: the oldest play gives way to the new one.
  int oldest = Mixer()->GroupOldest(-1);
  if (oldest >= 0) Mixer()->PlayChannelTimed(oldest, chunks_[index], 0, -1);
}
