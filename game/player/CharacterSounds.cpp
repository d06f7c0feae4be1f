/*
 * Answers the "Dead" message by picking a clip for the effect and playing it once through a shared
 * source that scene loads do not destroy.
 */
#include "game/player/CharacterSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Value.h"
#include "game/flow/GameSound.h"
#include "game/player/DeathEffect.h"

namespace {

// One source for sounds that must outlive the scene.
eng::AudioSource* LingeringSource() {
  static eng::Ref<eng::AudioSource> source;
  // The source is made on first use and reused while the Ref still finds it.
  if (eng::AudioSource* s = source.Get()) return s;
  eng::Runtime& rt = eng::Runtime::Current();
  eng::GameObject* obj = rt.CreateObject("LingeringSounds");
  rt.DontDestroyOnLoad(obj);
  eng::AudioSource* s = obj->AddComponent<eng::AudioSource>();
  source = s;
  return s;
}

}  // namespace

CharacterSounds::CharacterSounds() : death(eng::AudioClip::Load("death")), burn(eng::AudioClip::Load("burn")) {
  BindOperation("Dead", [this](const eng::Value& v) { OnDead(eng::AsInt(v)); });
}

void CharacterSounds::OnDead(int effect) {
  if (played_) return;
  std::shared_ptr<eng::AudioClip> clip;
  if (effect == static_cast<int>(DeathEffect::BURN))
    clip = burn;
  else if (effect == static_cast<int>(DeathEffect::DEAD))
    clip = death;
  // An effect without a clip stops here and leaves played_ unset, so a later deadly one can still
  // sound.
  if (!clip) return;
  // Marked before the sound switch is read, so a silent death counts too.
  played_ = true;
  if (!GameSound::IsOn()) return;
  eng::AudioSource* s = LingeringSource();
  s->SetMute(false);
  s->PlayOneShot(clip);
}
