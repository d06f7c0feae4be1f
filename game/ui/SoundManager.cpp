#include "game/ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"
#include "game/flow/GameSound.h"

void SoundManager::Awake() { instance = this; }

void SoundManager::Start() {
  eng::AudioSource* music = bgm.Get();
  if (!music) return;
  if (!bgmClips.empty()) {
    int i = eng::Random::Range(0, static_cast<int>(bgmClips.size()));
    music->SetClip(bgmClips[static_cast<size_t>(i)]);
    music->Play();
  }
  // The track plays silently when sound is off, so switching it on later
  // resumes the music in time.
  GameSound::Follow(music);
}

void SoundManager::AddSource(eng::AudioSource* source) { sources.emplace_back(source); }

void SoundManager::ToggleSound(bool isOn) {
  if (eng::AudioSource* music = bgm.Get()) music->SetMute(!isOn);
  for (auto& s : sources)
    if (eng::AudioSource* src = s.Get()) src->SetMute(!isOn);
}

void SoundManager::PlayAllSFX() {
  for (auto& s : sources)
    if (eng::AudioSource* src = s.Get()) src->Play();
}
