#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Runtime.h"

namespace eng {

class AudioSource;
class RecordingBackend;

// Owns the audio backend of a runtime. Audio sources find it through
// Runtime::Current(); without one they stay silent (with a warning).
class AudioSystem final : public System {
 public:
  enum class Backend { Mixer, Recording };

  // Mixer: opens the sound device; when there is none (or it fails) the
  // system falls back to recording, with a warning. Recording: headless.
  // Installing again on the same runtime replaces the backend (the old one's
  // sounds stop).
  static AudioSystem* Install(Runtime& rt, Backend backend = Backend::Mixer);
  static AudioSystem* Install(Runtime& rt, std::unique_ptr<AudioBackend> backend);
  // The system of the current runtime, or null.
  static AudioSystem* Find();

  // Where AudioClip::Load looks ("<dir>/<name>.wav" or ".ogg").
  static void SetSoundDirectory(const std::string& dir);

  AudioSystem(Runtime& rt, std::unique_ptr<AudioBackend> backend);

  AudioBackend& GetBackend() { return *backend_; }
  // The recording backend, or null when sound goes to the mixer.
  RecordingBackend* Recording() const;
  bool IsHeadless() const { return Recording() != nullptr; }

  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  void SetMasterMute(bool mute);
  bool MasterMute() const { return masterMute_; }
  // Holds every sound in place while the app is in the background.
  void SetPaused(bool paused);
  // Sound files soon needed (music): decoded beside the frame thread where
  // the backend decodes (AudioBackend::Preload).
  void Preload(const std::vector<std::string>& paths) { backend_->Preload(paths); }

  void EndFrame() override;

  // Used by AudioSource.
  double Now() const;
  AudioBackend::VoiceId StartVoice(const AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                   SoundEvent::Kind kind, float volume, bool loop);
  void StopVoice(AudioBackend::VoiceId id) { backend_->Stop(id); }
  bool IsVoicePlaying(AudioBackend::VoiceId id) const { return id != 0 && backend_->IsPlaying(id, Now()); }
  void SetVoiceVolume(AudioBackend::VoiceId id, float volume, bool muted) { backend_->SetVolume(id, volume, muted); }
  void RecordStop(const AudioSource& source);

 private:
  Runtime* runtime_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1;
  bool masterMute_ = false;
};

}  // namespace eng
