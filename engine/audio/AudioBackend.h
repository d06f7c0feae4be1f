#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

// What an audio source did, as a recording backend keeps it.
struct SoundEvent {
  enum class Kind { Play, PlayOneShot, Stop };
  double time = 0;  // game time, seconds
  std::string objectName;
  std::string clipName;  // empty for a Stop with no clip
  Kind kind = Kind::Play;
  bool muted = false;  // the source or the master was muted
  float volume = 1;    // the source's volume (times the one-shot's scale)
  bool loop = false;
};

// Plays voices: one sounding of one clip. Ids are never reused, so an id of a
// finished voice stays finished. Times are game time in seconds.
class AudioBackend {
 public:
  using VoiceId = std::uint64_t;  // 0 = no voice
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1, before the master volume
    bool muted = false;
    bool loop = false;
  };

  virtual ~AudioBackend() = default;
  virtual VoiceId Start(const Voice& voice, double now) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual bool IsPlaying(VoiceId id, double now) const = 0;
  virtual void SetVolume(VoiceId id, float volume, bool muted) = 0;
  virtual void SetMaster(float volume, bool muted) = 0;
  // Holds every sound where it is (the app went to the background) or lets
  // them go on. A backend that follows game time needs nothing here.
  virtual void SetPaused(bool /*paused*/) {}
  // Sound files about to be needed: a backend that decodes may start on them
  // beside the frame thread, so that their first sounding does not wait.
  virtual void Preload(const std::vector<std::string>& /*paths*/) {}
  // A clip was just read from its file (AudioClip::Load): a backend that
  // decodes may begin on the ones it would otherwise decode at their first
  // play, on the frame.
  virtual void ClipLoaded(const AudioClip& /*clip*/) {}
  // Once per frame: forget voices that have finished.
  virtual void Update(double /*now*/) {}
  // Every Play, PlayOneShot and Stop of a source; only recorders keep them.
  virtual void Record(const SoundEvent& /*event*/) {}

 protected:
  // Process-wide, so ids never repeat, even across backends.
  static std::uint64_t NextSerial() { return nextSerial_++; }

 private:
  static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace eng
