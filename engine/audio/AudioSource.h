#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace eng {

class AudioClip;
class AudioSystem;

// Plays clips from a scene object. Play sounds the source's own clip (one at
// a time, restarting it); PlayOneShot sounds any clip on top, and one-shots
// may overlap. Mute silences everything the source sounds but lets it keep
// playing, so unmuting resumes in time; one-shots of a muted source are
// silent. Hiding the object or destroying the source stops its sounds.
class AudioSource : public Component {
 public:
  // Plays the clip each time the source is shown (and when first created).
  bool playOnAwake = false;

  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }  // takes effect at the next Play
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  // Whether the clip started by Play is still sounding (one-shots aside).
  bool IsPlaying() const;
  // Whether anything (the clip or a one-shot) is still sounding.
  bool IsAnyPlaying() const;

  void SetMute(bool mute);
  bool Mute() const { return mute_; }
  void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
  bool Loop() const { return loop_; }
  void SetVolume(float volume);  // clamped to 0..1
  float Volume() const { return volume_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioBackend::VoiceId voice;
    float scale;
  };
  AudioSystem* System() const;
  void ApplyVolume();
  // Drops one-shots that have finished.
  void Prune();
  bool StopAll();  // returns whether anything was still sounding

  std::shared_ptr<AudioClip> clip_;
  bool mute_ = false;
  bool loop_ = false;
  float volume_ = 1;
  AudioBackend::VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
