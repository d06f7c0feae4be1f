#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kMixRate = 22050;
}  // namespace

void MixerBackend::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string* error) {
  auto b = std::make_unique<MixerBackend>(Token{});
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  b->sdlAudio_ = true;
  // OGG support is optional: without it OGG clips fail to decode, WAV still plays.
  Mix_Init(MIX_INIT_OGG);
  // Mixed at the rate the game's clips are made at (sfxgen writes 22050 Hz):
  // each clip is decoded once into the device format, and at twice the rate
  // a half-minute music track would take twice the memory, with no gain.
  if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    return nullptr;  // the destructor undoes the SDL init
  }
  b->mixerOpen_ = true;
  b->Grow(kInitialChannels);
  return b;
}

MixerBackend::~MixerBackend() {
  // Decodes still running finish first; what they made is freed with the rest.
  for (auto& [path, pending] : decoding_)
    if (Mix_Chunk* c = pending.get().chunk) Mix_FreeChunk(c);
  decoding_.clear();
  if (mixerOpen_) {
    // Nothing may still read a chunk when it is freed.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
  }
  if (sdlAudio_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void MixerBackend::Grow(int count) {
  count = std::min(count, kMaxChannels);
  Mix_AllocateChannels(count);
  channels_.resize(static_cast<size_t>(count));
}

void MixerBackend::Preload(const std::vector<std::string>& paths) {
  if (!mixerOpen_) return;
  for (const std::string& path : paths) {
    if (path.empty() || chunks_.count(path) || decoding_.count(path)) continue;
    // Decoding reads the file and converts it to the device's format; it
    // touches no channel, so it may run while the mixer plays.
    decoding_.emplace(path, std::async(std::launch::async, [path] {
                        Decoded d;
                        d.chunk = Mix_LoadWAV(path.c_str());
                        if (!d.chunk) d.error = Mix_GetError();
                        return d;
                      }));
  }
}

Mix_Chunk* MixerBackend::ChunkFor(const AudioClip& clip) {
  if (clip.Path().empty()) return nullptr;
  if (auto it = chunks_.find(clip.Path()); it != chunks_.end()) return it->second.get();
  if (std::find(failed_.begin(), failed_.end(), clip.Path()) != failed_.end()) return nullptr;
  Decoded decoded;
  if (auto it = decoding_.find(clip.Path()); it != decoding_.end()) {
    decoded = it->second.get();
    decoding_.erase(it);
  } else {
    decoded.chunk = Mix_LoadWAV(clip.Path().c_str());
    if (!decoded.chunk) decoded.error = Mix_GetError();
  }
  Mix_Chunk* chunk = decoded.chunk;
  if (!chunk) {
    Log::Warning("Sound \"" + clip.Name() + "\" cannot be decoded: " + decoded.error);
    failed_.push_back(clip.Path());
    return nullptr;
  }
  chunks_[clip.Path()].reset(chunk);
  return chunk;
}

// Voice ids carry their channel in the low bits.
int MixerBackend::ChannelOf(VoiceId id) const {
  if (id == 0) return -1;
  size_t ch = static_cast<size_t>(id & 0xFFFF);
  if (ch >= channels_.size() || channels_[ch].voice != id) return -1;
  return static_cast<int>(ch);
}

void MixerBackend::ApplyVolume(int channel) {
  const Channel& c = channels_[static_cast<size_t>(channel)];
  float v = (c.muted || masterMuted_) ? 0.0f : c.volume * masterVolume_;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

AudioBackend::VoiceId MixerBackend::Start(const Voice& voice, double /*now*/) {
  if (!voice.clip) return 0;
  Mix_Chunk* chunk = ChunkFor(*voice.clip);
  if (!chunk) return 0;
  int loops = voice.loop ? -1 : 0;
  // Start silent, then set the volume, so a muted voice never clicks.
  int channel = -1;
  for (int attempt = 0; attempt < 2 && channel < 0; ++attempt) {
    int free = -1;
    for (size_t i = 0; i < channels_.size(); ++i)
      if (!Mix_Playing(static_cast<int>(i))) {
        free = static_cast<int>(i);
        break;
      }
    if (free < 0) {
      if (static_cast<int>(channels_.size()) >= kMaxChannels) break;
      Grow(static_cast<int>(channels_.size()) * 2);
      continue;
    }
    Mix_Volume(free, 0);
    channel = Mix_PlayChannel(free, chunk, loops);
  }
  if (channel < 0) {
    Log::Warning("Sound \"" + voice.clip->Name() + "\" not played: no free mixer channel");
    return 0;
  }
  VoiceId id = (NextSerial() << 16) | static_cast<VoiceId>(channel);
  channels_[static_cast<size_t>(channel)] = {id, voice.volume, voice.muted};
  ApplyVolume(channel);
  return id;
}

void MixerBackend::Stop(VoiceId id) {
  int ch = ChannelOf(id);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channels_[static_cast<size_t>(ch)].voice = 0;
}

bool MixerBackend::IsPlaying(VoiceId id, double /*now*/) const {
  int ch = ChannelOf(id);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerBackend::SetVolume(VoiceId id, float volume, bool muted) {
  int ch = ChannelOf(id);
  if (ch < 0) return;
  channels_[static_cast<size_t>(ch)].volume = volume;
  channels_[static_cast<size_t>(ch)].muted = muted;
  ApplyVolume(ch);
}

void MixerBackend::SetMaster(float volume, bool muted) {
  masterVolume_ = volume;
  masterMuted_ = muted;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice != 0) ApplyVolume(static_cast<int>(i));
}

}  // namespace eng

namespace eng {

void MixerBackend::SetPaused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int MixerBackend::PausedChannelCount() const { return Mix_Paused(-1); }

}  // namespace eng
