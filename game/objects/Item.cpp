/*
 * Start runs the subclass's Init and then joins the item to the running game, while Update drives
 * the frame step and the sound timer. Pause links the two: it sets held_, which Update tests, and
 * saves the animator and body state it stops so that resuming can put it back.
 */
#include "game/objects/Item.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/LevelData.h"
#include "game/ui/SoundManager.h"

Item::Item() {
  // Animation clips call "AnimationEvent" by name; dispatch virtually.
  BindOperation("AnimationEvent", [this](const eng::Value&) { AnimationEvent(); });
}

void Item::Start() {
  Init();
  // Init comes first, so a hold taken here records what Init left behind, such as an animator it
  // switched off.
  CheckGameState();
}

void Item::Update() {
  if (!held_) PlayingUpdate();
  CheckSFXPlay();
  // The flag is set only when the base step has run, so an item held from the start keeps its
  // updates at least until it is released.
  if (noPlayingUpdate_ && !haveSound) NoMoreUpdates();
}

void Item::PlayingUpdate() { noPlayingUpdate_ = true; }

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
  if (isPause == held_) return;
  held_ = isPause;
  eng::GameObject* obj = gameObject();
  if (isPause) {
    heldAnimator_ = false;
    if (isDisableAnimatorOnPause)
      if (auto* anim = obj->GetComponent<eng::Animator>()) {
        animatorWasEnabled_ = anim->Enabled();
        anim->SetEnabled(false);
        heldAnimator_ = true;
      }
    heldBody_ = false;
    if (auto* rb = obj->GetComponent<eng::Rigidbody2D>(); rb && rb->GetBodyType() != eng::Rigidbody2D::BodyType::Static) {
      // At rest without gravity, and of the same type: changing the type
      // would drop its contacts and report them anew on resuming.
      gravityScale_ = rb->GravityScale();
      velocity_ = rb->Velocity();
      angularVelocity_ = rb->AngularVelocity();
      // A push given this frame would move it in the first held step.
      force_ = rb->TakePendingForce();
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
      rb->SetGravityScale(0);
      heldBody_ = true;
    }
  } else {
    // An animator switched on during the hold, as Door's start event can do, stays on even though
    // the hold found it off.
    if (heldAnimator_)
      if (auto* anim = obj->GetComponent<eng::Animator>()) anim->SetEnabled(animatorWasEnabled_ || anim->Enabled());
    heldAnimator_ = false;
    if (heldBody_)
      if (auto* rb = obj->GetComponent<eng::Rigidbody2D>()) {
        rb->SetGravityScale(gravityScale_);
        rb->SetVelocity(velocity_);
        rb->SetAngularVelocity(angularVelocity_);
        // The hold took this push off the body, so it has to be given again or it would be lost.
        if (!(force_ == eng::Vector2{})) rb->AddForce(force_);
      }
    heldBody_ = false;
  }
}

void Item::LoadData(const LevelObjectData& data) {
  eng::Transform& t = gameObject()->transform();
  t.SetPosition(data.pos);
  t.SetLocalScale(data.scale);
  t.SetEulerAngles(data.rot);
}
