#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kMixRate = 22050;
// The low bits of the streamed voice's id: above every channel.
constexpr AudioBackend::VoiceId kStreamSlot = 0xFFFF;
static_assert(kMaxChannels < static_cast<int>(kStreamSlot));
}  // namespace

void MixerBackend::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void MixerBackend::MusicDeleter::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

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
  // SDL picks its sample converters on the first conversion it is asked to
  // build, and that choice is not safe from two threads at once: decodes on
  // threads of their own then failed now and then ("No conversion from source
  // format to float available"). Made once here, before any decode starts.
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kMixRate, AUDIO_F32SYS, 2, kMixRate * 2);
  b->Grow(kInitialChannels);
  return b;
}

MixerBackend::~MixerBackend() {
  // Decodes still running finish first; what they made is freed with the rest.
  for (auto& [path, pending] : decoding_)
    if (Mix_Chunk* c = pending.get().chunk) Mix_FreeChunk(c);
  decoding_.clear();
  if (stream_.opening.valid()) abandoned_.push_back(std::move(stream_.opening));
  DropAbandoned(/*wait=*/true);
  stream_.music.reset();  // halts it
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

void MixerBackend::ClipLoaded(const AudioClip& clip) {
  if (!clip.Path().empty() && clip.Length() >= 0 && clip.Length() < kLongClipSeconds) Preload({clip.Path()});
}

Mix_Chunk* MixerBackend::TakeDecoded(const std::string& path, const std::string& name) {
  Decoded decoded;
  if (auto it = decoding_.find(path); it != decoding_.end()) {
    decoded = it->second.get();
    decoding_.erase(it);
  } else {
    decoded.chunk = Mix_LoadWAV(path.c_str());
    if (!decoded.chunk) decoded.error = Mix_GetError();
  }
  Mix_Chunk* chunk = decoded.chunk;
  if (!chunk) {
    Log::Warning("Sound \"" + name + "\" cannot be decoded: " + decoded.error);
    failed_.push_back(path);
    return nullptr;
  }
  chunks_[path].reset(chunk);
  return chunk;
}

Mix_Chunk* MixerBackend::ChunkFor(const AudioClip& clip) {
  if (clip.Path().empty()) return nullptr;
  if (auto it = chunks_.find(clip.Path()); it != chunks_.end()) return it->second.get();
  if (std::find(failed_.begin(), failed_.end(), clip.Path()) != failed_.end()) return nullptr;
  return TakeDecoded(clip.Path(), clip.Name());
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

int MixerBackend::FreeChannel() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].waitingFor.empty() && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    if (static_cast<int>(channels_.size()) >= kMaxChannels) break;
    Grow(static_cast<int>(channels_.size()) * 2);
  }
  return -1;
}

void MixerBackend::Play(int channel, Mix_Chunk* chunk) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  // Start silent, then set the volume, so a muted voice never clicks.
  Mix_Volume(channel, 0);
  if (Mix_PlayChannel(channel, chunk, c.loop ? -1 : 0) < 0) {
    c.voice = 0;
    return;
  }
  ApplyVolume(channel);
  // A voice that starts while everything is held waits with the rest.
  if (paused_) Mix_Pause(channel);
}

void MixerBackend::DropAbandoned(bool wait) {
  for (auto it = abandoned_.begin(); it != abandoned_.end();) {
    if (!wait && it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    if (Mix_Music* m = it->get().music) Mix_FreeMusic(m);
    it = abandoned_.erase(it);
  }
}

void MixerBackend::ApplyStreamVolume() {
  float v = (stream_.muted || masterMuted_) ? 0.0f : stream_.volume * masterVolume_;
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerBackend::PlayStream() {
  // As on a channel: silent until held or not, then at its volume.
  Mix_VolumeMusic(0);
  if (Mix_PlayMusic(stream_.music.get(), stream_.loop ? -1 : 1) != 0) {
    stream_.voice = 0;
    return;
  }
  if (paused_) Mix_PauseMusic();
  ApplyStreamVolume();
}

AudioBackend::VoiceId MixerBackend::StartStream(const Voice& voice) {
  if (stream_.voice != 0 && IsPlaying(stream_.voice, 0)) return 0;
  const std::string& path = voice.clip->Path();
  if (stream_.path != path) {
    // Another track was open or opening: it goes, this one is opened beside
    // the frame (reading its headers is file work the frame does not wait for).
    stream_.music.reset();
    if (stream_.opening.valid()) abandoned_.push_back(std::move(stream_.opening));
    stream_.path = path;
    stream_.opening = std::async(std::launch::async, [path] {
      Opened o;
      o.music = Mix_LoadMUS(path.c_str());
      if (!o.music) o.error = Mix_GetError();
      return o;
    });
  }
  stream_.name = voice.clip->Name();
  stream_.voice = (NextSerial() << 16) | kStreamSlot;
  stream_.volume = voice.volume;
  stream_.muted = voice.muted;
  stream_.loop = voice.loop;
  // The same track still open (a Play that restarts it): from its start at once.
  if (stream_.music) PlayStream();
  return stream_.voice;
}

AudioBackend::VoiceId MixerBackend::Start(const Voice& voice, double /*now*/) {
  if (!voice.clip || voice.clip->Path().empty()) return 0;
  const std::string& path = voice.clip->Path();
  if (std::find(failed_.begin(), failed_.end(), path) != failed_.end()) return 0;
  if (voice.clip->Length() >= kLongClipSeconds && !chunks_.count(path))
    if (VoiceId id = StartStream(voice)) return id;
  // A long clip not yet decoded does not hold up the frame: its voice keeps a
  // channel and sounds a frame or two later, which no one hears for music.
  const bool waits = !chunks_.count(path) && voice.clip->Length() >= kLongClipSeconds;
  Mix_Chunk* chunk = nullptr;
  if (waits) {
    Preload({path});
  } else {
    chunk = ChunkFor(*voice.clip);
    if (!chunk) return 0;
  }
  if (voice.clip->Length() >= kLongClipSeconds &&
      std::find(longChunks_.begin(), longChunks_.end(), path) == longChunks_.end())
    longChunks_.push_back(path);
  int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("Sound \"" + voice.clip->Name() + "\" not played: no free mixer channel");
    return 0;
  }
  VoiceId id = (NextSerial() << 16) | static_cast<VoiceId>(channel);
  Channel& c = channels_[static_cast<size_t>(channel)];
  c = {id, voice.volume, voice.muted, waits ? path : std::string(), voice.loop};
  if (chunk) {
    Play(channel, chunk);
    if (c.voice == 0) return 0;
  }
  return id;
}

void MixerBackend::Update(double /*now*/) {
  if (stream_.voice != 0 && stream_.opening.valid() &&
      stream_.opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Opened opened = stream_.opening.get();
    if (opened.music) {
      stream_.music.reset(opened.music);
      PlayStream();
    } else {
      Log::Warning("Sound \"" + stream_.name + "\" cannot be decoded: " + opened.error);
      failed_.push_back(stream_.path);
      stream_.voice = 0;
    }
  }
  if (stream_.voice != 0 && stream_.music && !Mix_PlayingMusic()) stream_.voice = 0;  // played to its end
  // A track nothing plays goes at once; a Play that restarts it stops and
  // starts it within one frame, before this.
  if (stream_.voice == 0) {
    stream_.music.reset();
    if (stream_.opening.valid()) abandoned_.push_back(std::move(stream_.opening));
    stream_.path.clear();
  }
  DropAbandoned(/*wait=*/false);
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.waitingFor.empty()) continue;
    auto it = decoding_.find(c.waitingFor);
    if (it != decoding_.end() && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      continue;
    std::string path = std::move(c.waitingFor);
    c.waitingFor.clear();
    Mix_Chunk* chunk = nullptr;
    if (auto found = chunks_.find(path); found != chunks_.end())
      chunk = found->second.get();
    else if (std::find(failed_.begin(), failed_.end(), path) == failed_.end())
      chunk = TakeDecoded(path, std::filesystem::path(path).stem().string());
    if (chunk)
      Play(static_cast<int>(i), chunk);
    else
      c.voice = 0;
  }
  // Long chunks no voice plays or waits for go (a decode nobody waits for any
  // more, once done); a scene that plays one again decodes it again beside
  // the frame.
  for (auto it = longChunks_.begin(); it != longChunks_.end();) {
    auto chunk = chunks_.find(*it);
    const Mix_Chunk* held = chunk == chunks_.end() ? nullptr : chunk->second.get();
    bool used = false;
    for (size_t i = 0; i < channels_.size() && !used; ++i)
      used = channels_[i].waitingFor == *it ||
             (held && Mix_Playing(static_cast<int>(i)) && Mix_GetChunk(static_cast<int>(i)) == held);
    if (used) {
      ++it;
      continue;
    }
    if (auto pending = decoding_.find(*it); pending != decoding_.end()) {
      if (pending->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ++it;
        continue;
      }
      if (Mix_Chunk* c = pending->second.get().chunk) Mix_FreeChunk(c);
      decoding_.erase(pending);
    }
    if (held) chunks_.erase(chunk);
    it = longChunks_.erase(it);
  }
}

int MixerBackend::WaitingVoiceCount() const {
  int n = stream_.voice != 0 && stream_.opening.valid() ? 1 : 0;
  for (const Channel& c : channels_) n += c.waitingFor.empty() ? 0 : 1;
  return n;
}

size_t MixerBackend::DecodingCount() const {
  return decoding_.size() + abandoned_.size() + (stream_.opening.valid() ? 1u : 0u);
}

void MixerBackend::Stop(VoiceId id) {
  if (id != 0 && id == stream_.voice) {
    if (stream_.music) Mix_HaltMusic();
    stream_.voice = 0;
    return;
  }
  int ch = ChannelOf(id);
  if (ch < 0) return;
  Channel& c = channels_[static_cast<size_t>(ch)];
  if (c.waitingFor.empty()) Mix_HaltChannel(ch);
  c.waitingFor.clear();
  c.voice = 0;
}

bool MixerBackend::IsPlaying(VoiceId id, double /*now*/) const {
  if (id != 0 && id == stream_.voice) return stream_.opening.valid() || Mix_PlayingMusic() != 0;
  int ch = ChannelOf(id);
  if (ch < 0) return false;
  return !channels_[static_cast<size_t>(ch)].waitingFor.empty() || Mix_Playing(ch) != 0;
}

void MixerBackend::SetVolume(VoiceId id, float volume, bool muted) {
  if (id != 0 && id == stream_.voice) {
    stream_.volume = volume;
    stream_.muted = muted;
    if (stream_.music) ApplyStreamVolume();
    return;
  }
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
  if (stream_.voice != 0 && stream_.music) ApplyStreamVolume();
}

}  // namespace eng

namespace eng {

void MixerBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

int MixerBackend::PausedChannelCount() const {
  const bool streamHeld = stream_.voice != 0 && stream_.music && Mix_PausedMusic() != 0;
  return Mix_Paused(-1) + (streamHeld ? 1 : 0);
}

}  // namespace eng
