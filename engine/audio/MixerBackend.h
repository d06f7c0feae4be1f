#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Sound through SDL2_mixer: each voice is a chunk on a mixer channel; music
// is just a looping chunk. Chunks are decoded once per file and kept until
// the backend closes; channels are added when all are busy. One mixer
// backend at a time per process (the mixer device is global).
class MixerBackend final : public AudioBackend {
 public:
  // Opens the audio device; null (with the reason in `error`) when there is
  // no device or the mixer cannot start.
  static std::unique_ptr<MixerBackend> Open(std::string* error = nullptr);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  VoiceId Start(const Voice& voice, double now) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id, double now) const override;
  void SetVolume(VoiceId id, float volume, bool muted) override;
  void SetMaster(float volume, bool muted) override;
  void SetPaused(bool paused) override;
  // Each file decoded on a thread of its own; a voice of one still being
  // decoded waits for it when it starts.
  void Preload(const std::vector<std::string>& paths) override;
  int PausedChannelCount() const;

  int ChannelCount() const { return static_cast<int>(channels_.size()); }
  // Decoded files kept (preloads still being decoded not counted).
  size_t CachedChunkCount() const { return chunks_.size(); }

 private:
  struct Token {};  // only Open makes one

 public:
  explicit MixerBackend(Token) {}

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const;
  };
  struct Channel {
    VoiceId voice = 0;  // the voice now (or last) on this channel
    float volume = 1;
    bool muted = false;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(VoiceId id) const;
  void ApplyVolume(int channel);
  void Grow(int count);

  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // the decoding thread's own
  };
  std::unordered_map<std::string, std::future<Decoded>> decoding_;  // preloads not yet taken
  std::vector<std::string> failed_;  // files that would not decode: warned once
  std::vector<Channel> channels_;
  float masterVolume_ = 1;
  bool masterMuted_ = false;
  bool sdlAudio_ = false;
  bool mixerOpen_ = false;
};

}  // namespace eng
