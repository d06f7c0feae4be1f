/*
 * Gates audio calls on the setting, read afresh through IsOn each time, so a later change reaches
 * a source's mute flag when Follow runs again.
 */
#include "game/flow/GameSound.h"

#include "engine/audio/AudioSource.h"
#include "game/flow/Attributes.h"

bool GameSound::IsOn() { return Attributes::soundOn(); }

void GameSound::Follow(eng::AudioSource* source) {
  if (source) source->SetMute(!IsOn());
}

void GameSound::Play(eng::AudioSource* source) {
  if (source && IsOn()) source->Play();
}

void GameSound::PlayOneShot(eng::AudioSource* source, const std::shared_ptr<eng::AudioClip>& clip) {
  if (source && clip && IsOn()) source->PlayOneShot(clip);
}
