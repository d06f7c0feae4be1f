#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The headless backend: plays nothing, keeps a list of what the sources did
// and tracks each voice by its clip's length on the game clock, so a source
// stops "playing" once its clip's time has passed (a looping one never does).
class RecordingBackend final : public AudioBackend {
 public:
  VoiceId Start(const Voice& voice, double now) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id, double now) const override;
  void SetVolume(VoiceId id, float volume, bool muted) override;
  void SetMaster(float volume, bool muted) override;
  void Update(double now) override;
  void Record(const SoundEvent& event) override { events_.push_back(event); }

  const std::vector<SoundEvent>& Events() const { return events_; }
  // Play and PlayOneShot events of the clip, muted or not.
  int CountPlays(const std::string& clipName) const;
  // Those that could be heard: not muted and with a volume above zero.
  int CountAudiblePlays(const std::string& clipName) const;
  int CountEvents(SoundEvent::Kind kind, const std::string& objectName = {}) const;
  // Clears the event list; voices keep playing.
  void Clear() { events_.clear(); }
  // Voices still sounding (muted ones included) at `now`.
  int PlayingCount(double now) const;
  float MasterVolume() const { return masterVolume_; }
  bool MasterMuted() const { return masterMuted_; }

 private:
  struct Track {
    double start;
    double length;
    bool loop;
    float volume;
    bool muted;
  };
  std::vector<SoundEvent> events_;
  std::unordered_map<VoiceId, Track> voices_;
  float masterVolume_ = 1;
  bool masterMuted_ = false;
};

}  // namespace eng
