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
// is just a looping chunk. Short clips (effects) are decoded once, on first
// play, and kept until the backend closes. Long ones (music) are decoded on a
// thread of their own: their voice holds its channel and starts sounding at
// the first Update after the decode is done, and a long chunk no voice plays
// is let go there, so memory holds the music that sounds, not every track.
// Channels are added when all are busy. One mixer backend at a time per
// process (the mixer device is global).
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
  // Each file decoded on a thread of its own; a short clip still being
  // decoded is waited for when it starts.
  void Preload(const std::vector<std::string>& paths) override;
  // Effects (clips shorter than kLongClipSeconds) begin decoding when loaded
  // and are kept, so that no first play decodes on the frame; long clips
  // wait for their first play, as before, so an unplayed track takes no memory.
  void ClipLoaded(const AudioClip& clip) override;
  // Starts long voices whose decode is done; lets go of long chunks nothing plays.
  void Update(double now) override;
  // Clips at least this long are decoded beside the frame and not kept unused.
  static constexpr float kLongClipSeconds = 3.0f;
  int PausedChannelCount() const;

  int ChannelCount() const { return static_cast<int>(channels_.size()); }
  // Decoded files kept (preloads still being decoded not counted).
  size_t CachedChunkCount() const { return chunks_.size(); }
  // Long voices whose file is still being decoded.
  int WaitingVoiceCount() const;
  // Decodes begun and not yet taken.
  size_t DecodingCount() const { return decoding_.size(); }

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
    std::string waitingFor;  // a long voice's file still being decoded: the channel is held for it
    bool loop = false;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  // A decode begun by Preload, taken when done; null (warned once) if it failed.
  Mix_Chunk* TakeDecoded(const std::string& path, const std::string& name);
  int FreeChannel();
  void Play(int channel, Mix_Chunk* chunk);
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
  std::vector<std::string> longChunks_;  // kept only while a voice plays them
  std::vector<Channel> channels_;
  float masterVolume_ = 1;
  bool masterMuted_ = false;
  bool sdlAudio_ = false;
  bool mixerOpen_ = false;
  bool paused_ = false;
};

}  // namespace eng
