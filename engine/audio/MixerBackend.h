#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Sound through SDL2_mixer: each short voice is a chunk on a mixer channel.
// Short clips (effects) are decoded once, when loaded or first played, and
// kept until the backend closes. A long clip (music) is streamed from its file
// through the mixer's music stream, a few thousand samples at a time: decoded
// whole, a half-minute track held 4.6 MiB. The file is opened on a thread of
// its own; the voice counts as playing at once and starts sounding at the
// first Update after the file is open, and the track goes when its voice
// stops. There is one such stream: a long voice that starts while another
// sounds is decoded whole on a channel, as effects are, and that chunk is let
// go when nothing plays it. Channels are added when all are busy. One mixer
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
  // Each file decoded on a thread of its own; a short clip still being
  // decoded is waited for when it starts.
  void Preload(const std::vector<std::string>& paths) override;
  // Effects (clips shorter than kLongClipSeconds) begin decoding when loaded
  // and are kept, so that no first play decodes on the frame; long clips
  // wait for their first play, as before, so an unplayed track takes no memory.
  void ClipLoaded(const AudioClip& clip) override;
  // Starts long voices whose file is open or decoded; lets go of the stream
  // and of long chunks nothing plays.
  void Update(double now) override;
  // Clips at least this long are streamed (or decoded beside the frame) and
  // not kept unused.
  static constexpr float kLongClipSeconds = 3.0f;
  // Channels held where they are, and the music stream if it is.
  int PausedChannelCount() const;

  int ChannelCount() const { return static_cast<int>(channels_.size()); }
  // Decoded files kept (preloads still being decoded not counted).
  size_t CachedChunkCount() const { return chunks_.size(); }
  // Long voices whose file is still being opened or decoded.
  int WaitingVoiceCount() const;
  // Decodes and opens begun and not yet taken.
  size_t DecodingCount() const;
  // Long voices on the music stream (0 or 1): the file open, or being opened.
  int StreamingVoiceCount() const { return stream_.voice != 0 ? 1 : 0; }
  // Music files held open for streaming (0 or 1).
  int OpenStreamCount() const { return stream_.music ? 1 : 0; }

 private:
  struct Token {};  // only Open makes one

 public:
  explicit MixerBackend(Token) {}

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const;
  };
  struct MusicDeleter {
    void operator()(Mix_Music* m) const;
  };
  struct Opened {
    Mix_Music* music = nullptr;
    std::string error;  // the opening thread's own
  };
  // The one long voice streamed from its file.
  struct Stream {
    VoiceId voice = 0;  // 0: none
    std::string path;   // of the file open or being opened
    std::string name;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::future<Opened> opening;  // valid while the file is being opened
    float volume = 1;
    bool muted = false;
    bool loop = false;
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
  // A long voice on the music stream, or 0 when the stream is taken.
  VoiceId StartStream(const Voice& voice);
  void PlayStream();
  void ApplyStreamVolume();
  // Opens left behind by a stream that moved on: freed once done.
  void DropAbandoned(bool wait);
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
  Stream stream_;
  std::vector<std::future<Opened>> abandoned_;
  float masterVolume_ = 1;
  bool masterMuted_ = false;
  bool sdlAudio_ = false;
  bool mixerOpen_ = false;
  bool paused_ = false;
};

}  // namespace eng
