#include "game/objects/Item.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelData.h"
#include "game/ui/SoundManager.h"

Item::Item() {
  // Animation clips call "AnimationEvent" by name; dispatch virtually.
  BindOperation("AnimationEvent", [this](const eng::Value&) { AnimationEvent(); });
}

void Item::Start() {
  Init();
  CheckGameState();
}

void Item::Update() { CheckSFXPlay(); }

void Item::CheckGameState() {
  GameManager::State st = GameManager::GetState();
  if (st != GameManager::State::PLAYING) Pause(true);
  if (st != GameManager::State::NOT_AVAILABLE) GameManager::instance->items.push_back(this);
  if (haveSound && SoundManager::instance) {
    if (auto* src = gameObject()->GetComponent<eng::AudioSource>()) SoundManager::instance->AddSource(src);
  }
}

void Item::CheckSFXPlay() {
  if (GameManager::GetState() != stateToPlaySFX) return;
  if (customSoundLength <= 0 || !haveSound) return;
  if (fxTimer > customSoundLength) {
    fxTimer = 0;
    if (eng::AudioSource* s = sound.Get()) s->Play();
  } else {
    fxTimer += eng::GameTime::DeltaTime();
  }
}

void Item::Pause(bool isPause) {
  if (!isDisableAnimatorOnPause) return;
  if (auto* anim = gameObject()->GetComponent<eng::Animator>()) anim->SetEnabled(!isPause);
}

void Item::LoadData(const LevelObjectData& data) {
  eng::Transform& t = gameObject()->transform();
  t.SetPosition(data.pos);
  t.SetLocalScale(data.scale);
  t.SetEulerAngles(data.rot);
}
