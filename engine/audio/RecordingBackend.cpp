/*
 * Simulates playback on the caller's clock. Start notes when a voice began and how long its clip
 * is, and the queries compare that with the `now` they are given, so their answers do not depend
 * on Update, which only drops voices that have run out. The play and event counts read the
 * separate event list instead, so stopping a voice does not change them.
 */
#include "engine/audio/RecordingBackend.h"

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {
// The end is exclusive: a 2 s clip started at 10 still sounds at 11.9 but not at 12.
bool Sounding(double start, double length, bool loop, double now) { return loop || now < start + length; }
}  // namespace

AudioBackend::VoiceId RecordingBackend::Start(const Voice& voice, double now) {
  VoiceId id = NextSerial();
  // Without a clip the voice still gets an id, but unless it loops it is over at once.
  double length = voice.clip ? voice.clip->Length() : 0.0;
  voices_[id] = {now, length, voice.loop, voice.volume, voice.muted};
  return id;
}

void RecordingBackend::Stop(VoiceId id) { voices_.erase(id); }

bool RecordingBackend::IsPlaying(VoiceId id, double now) const {
  auto it = voices_.find(id);
  return it != voices_.end() && Sounding(it->second.start, it->second.length, it->second.loop, now);
}

void RecordingBackend::SetVolume(VoiceId id, float volume, bool muted) {
  if (auto it = voices_.find(id); it != voices_.end()) {
    it->second.volume = volume;
    it->second.muted = muted;
  }
}

void RecordingBackend::SetMaster(float volume, bool muted) {
  masterVolume_ = volume;
  masterMuted_ = muted;
}

void RecordingBackend::Update(double now) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Sounding(it->second.start, it->second.length, it->second.loop, now))
      ++it;
    else
      it = voices_.erase(it);
  }
}

int RecordingBackend::CountPlays(const std::string& clipName) const {
  int n = 0;
  for (const auto& e : events_)
    if (e.kind != SoundEvent::Kind::Stop && e.clipName == clipName) ++n;
  return n;
}

int RecordingBackend::CountAudiblePlays(const std::string& clipName) const {
  int n = 0;
  // Only the event's own mute and volume count here, not the values stored by SetMaster.
  for (const auto& e : events_)
    if (e.kind != SoundEvent::Kind::Stop && e.clipName == clipName && !e.muted && e.volume > 0) ++n;
  return n;
}

int RecordingBackend::CountEvents(SoundEvent::Kind kind, const std::string& objectName) const {
  int n = 0;
  for (const auto& e : events_)
    if (e.kind == kind && (objectName.empty() || e.objectName == objectName)) ++n;
  return n;
}

int RecordingBackend::PlayingCount(double now) const {
  int n = 0;
  for (const auto& [id, t] : voices_)
    if (Sounding(t.start, t.length, t.loop, now)) ++n;
  return n;
}

}  // namespace eng
