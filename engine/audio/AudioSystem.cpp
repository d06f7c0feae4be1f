/*
 * Connects sources to the backend that sounds or records them, and stamps both voices and events
 * with the runtime's game time. A runtime has one AudioSystem; installing again swaps the backend
 * inside it, so pointers to the system stay valid. Master volume and mute are kept here as well as
 * in the backend, so they outlive a swap.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

AudioSystem* AudioSystem::Install(Runtime& rt, Backend backend) {
  std::unique_ptr<AudioBackend> b;
  if (backend == Backend::Mixer) {
    std::string error;
    b = MixerBackend::Open(&error);
    if (!b) Log::Warning("No sound device (" + error + "): sounds are recorded, not played");
  }
  // Reached when recording was asked for and also when the mixer failed to open, so the caller
  // gets a working system either way.
  if (!b) b = std::make_unique<RecordingBackend>();
  return Install(rt, std::move(b));
}

AudioSystem* AudioSystem::Install(Runtime& rt, std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<RecordingBackend>();
  if (AudioSystem* existing = rt.GetSystem<AudioSystem>()) {
    // Voice ids are unique across backends, so sources holding ids of the
    // old backend never touch a voice of the new one.
    existing->backend_ = std::move(backend);
    // The new backend has not been told the master settings chosen earlier.
    existing->backend_->SetMaster(existing->masterVolume_, existing->masterMute_);
    return existing;
  }
  return rt.AddSystem(std::make_unique<AudioSystem>(rt, std::move(backend)));
}

AudioSystem* AudioSystem::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetSoundDirectory(const std::string& dir) { AudioClip::SetDirectory(dir); }

AudioSystem::AudioSystem(Runtime& rt, std::unique_ptr<AudioBackend> backend)
    : runtime_(&rt), backend_(std::move(backend)) {}

// Null while another kind of backend, such as the mixer, is in use.
RecordingBackend* AudioSystem::Recording() const { return dynamic_cast<RecordingBackend*>(backend_.get()); }

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMaster(masterVolume_, masterMute_);
}

// Volume and mute travel as a pair, so muting leaves the volume as it was and unmuting brings it
// back.
void AudioSystem::SetMasterMute(bool mute) {
  masterMute_ = mute;
  backend_->SetMaster(masterVolume_, masterMute_);
}

void AudioSystem::SetPaused(bool paused) { backend_->SetPaused(paused); }

void AudioSystem::EndFrame() { backend_->Update(Now()); }

double AudioSystem::Now() const { return runtime_->Time(); }

// The event is recorded before the voice starts, so it is kept even if the backend returns 0. Its
// muted flag includes the master mute, but the voice gets only the source's own, since the master
// reaches the backend through SetMaster. With only the master muted, the event says muted and the
// voice does not.
AudioBackend::VoiceId AudioSystem::StartVoice(const AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                              SoundEvent::Kind kind, float volume, bool loop) {
  SoundEvent e;
  e.time = Now();
  e.objectName = source.gameObject() ? source.gameObject()->name : std::string();
  e.clipName = clip ? clip->Name() : std::string();
  e.kind = kind;
  e.muted = source.Mute() || masterMute_;
  e.volume = volume;
  e.loop = loop;
  backend_->Record(e);
  return backend_->Start({clip, volume, source.Mute(), loop}, Now());
}

// Only writes the event; callers stop the voices first. The volume is the source's own, with no
// one-shot scale, and the clip is the one set now, which may differ from the one that was
// sounding.
void AudioSystem::RecordStop(const AudioSource& source) {
  SoundEvent e;
  e.time = Now();
  e.objectName = source.gameObject() ? source.gameObject()->name : std::string();
  e.clipName = source.Clip() ? source.Clip()->Name() : std::string();
  e.kind = SoundEvent::Kind::Stop;
  e.muted = source.Mute() || masterMute_;
  e.volume = source.Volume();
  e.loop = source.Loop();
  backend_->Record(e);
}

}  // namespace eng
