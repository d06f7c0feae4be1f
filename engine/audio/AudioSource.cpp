/*
 * Turns a source's calls into voices of the current AudioSystem, holding only their ids: one for
 * the clip and a list for the one-shots. The system is looked up on each call, so a source works,
 * silently, without one. Starting a sound needs an active, enabled source, while stopping and
 * volume changes do not.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// One warning per runtime, not one per sound.
const Runtime* g_warnedFor = nullptr;
}  // namespace

// Remembers only the last runtime warned about, so a new runtime warns again. Used where sound was
// asked for; the other methods call AudioSystem::Find directly and stay quiet.
AudioSystem* AudioSource::System() const {
  AudioSystem* s = AudioSystem::Find();
  if (!s && Runtime::HasCurrent() && g_warnedFor != &Runtime::Current()) {
    g_warnedFor = &Runtime::Current();
    Log::Warning("AudioSource on \"" + (gameObject() ? gameObject()->name : std::string()) +
                 "\": no audio system installed, sounds are silent");
  }
  return s;
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (\"" + (gameObject() ? gameObject()->name : std::string()) + "\")");
    return;
  }
  AudioSystem* s = System();
  if (!s) return;
  // Play restarts the clip; one-shots carry on.
  if (voice_) s->StopVoice(voice_);
  voice_ = s->StartVoice(*this, clip_, SoundEvent::Kind::Play, volume_, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (\"" + (gameObject() ? gameObject()->name : std::string()) + "\")");
    return;
  }
  AudioSystem* s = System();
  if (!s) return;
  // Finished one-shots are dropped only here, before the next is added, which keeps the list from
  // growing with every sound.
  Prune();
  float scale = std::max(0.0f, volumeScale);
  // The scale is kept apart from the volume so that ApplyVolume can work the product out again.
  // Volume 0.5 with scale 3 is capped at 1; lowering the volume to 0.2 later gives 0.6.
  AudioBackend::VoiceId id = s->StartVoice(*this, clip, SoundEvent::Kind::PlayOneShot, std::min(1.0f, volume_ * scale), false);
  if (id) oneShots_.push_back({id, scale});
}

bool AudioSource::StopAll() {
  AudioSystem* s = AudioSystem::Find();
  bool any = false;
  if (s) {
    // Must be asked before the voices are stopped, as OnDisable uses the answer to decide whether
    // to record a Stop.
    any = IsAnyPlaying();
    if (voice_) s->StopVoice(voice_);
    for (const OneShot& o : oneShots_) s->StopVoice(o.voice);
  }
  // The ids are forgotten even when there is no system to stop them in.
  voice_ = 0;
  oneShots_.clear();
  return any;
}

// Records a Stop even if nothing was sounding, unlike OnDisable.
void AudioSource::Stop() {
  StopAll();
  if (AudioSystem* s = System()) s->RecordStop(*this);
}

bool AudioSource::IsPlaying() const {
  AudioSystem* s = AudioSystem::Find();
  return s && s->IsVoicePlaying(voice_);
}

bool AudioSource::IsAnyPlaying() const {
  AudioSystem* s = AudioSystem::Find();
  if (!s) return false;
  if (s->IsVoicePlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [s](const OneShot& o) { return s->IsVoicePlaying(o.voice); });
}

void AudioSource::Prune() {
  AudioSystem* s = AudioSystem::Find();
  if (!s) return;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [s](const OneShot& o) { return !s->IsVoicePlaying(o.voice); }),
                  oneShots_.end());
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  AudioSystem* s = AudioSystem::Find();
  if (!s) return;
  if (voice_) s->SetVoiceVolume(voice_, volume_, mute_);
  // Same formula as in PlayOneShot, so a running one-shot and a new one get equal volume for equal
  // scale.
  for (const OneShot& o : oneShots_) s->SetVoiceVolume(o.voice, std::min(1.0f, volume_ * o.scale), mute_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (StopAll())
    if (AudioSystem* s = AudioSystem::Find()) s->RecordStop(*this);
}

// Silences the voices without recording a Stop.
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace eng
