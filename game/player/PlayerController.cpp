/*
 * Runs the character as a small state machine. Each Update in PLAY moves it, reads the tap and
 * then probes for ground and wall, while the other states leave it alone or freeze it. Game state
 * arrives through OnPlayState, and hazards arrive as "Dead" messages that stop the body and start
 * a death animation. The end of that animation, reported to OnAnimationEnd, is what finishes the
 * level as lost.
 */
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayHud.h"
#include "game/flow/GameSound.h"

PlayerController::PlayerController() {
  BindOperation("Dead", [this](const eng::Value& v) { DeadByEffect(eng::AsInt(v)); });
  BindOperation("OnAnimationEnd", [this](const eng::Value& v) { OnAnimationEnd(eng::AsString(v)); });
}

void PlayerController::Start() {
  if (GameManager* gm = GameManager::instance.Get())
    gm->AddStartGameEvent(gameObject()->name, [self = eng::Ref<PlayerController>(this)] {
      // The event may fire after this controller is gone, so it goes through a Ref and does
      // nothing when that is empty.
      if (PlayerController* p = self.Get()) p->OnGameStart();
    });
  CheckTouchGround();
}

void PlayerController::Update() { CheckState(); }

void PlayerController::FixedUpdate() {
  // Held for a pause the body stands still: its zero speed is not news.
  if (heldForPause_) return;
  eng::Animator* a = anim.Get();
  eng::Rigidbody2D* rb = rb2d.Get();
  if (a && rb) a->SetFloat(AnimationState::Up, rb->Velocity().y);
}

void PlayerController::SetState(State state) {
  playerState = state;
  switch (state) {
    case State::PLAY:
      Pause(false);
      break;
    case State::PAUSE:
    case State::GAME_OVER:
      Pause(true);
      break;
    case State::DEAD:
      break;
  }
}

void PlayerController::OnPlayState(GameManager::State state) {
  switch (state) {
    case GameManager::State::PLAYING:
      // A resume gives back the state the pause found (a dying character
      // goes on dying); the first start lets the character play.
      if (!ResumeFromPause()) SetState(State::PLAY);
      break;
    case GameManager::State::PAUSE:
      HoldForPause();
      break;
    case GameManager::State::GAMEOVER:
      // Drops the hold first, so a later PLAYING starts afresh instead of bringing back the state
      // from before the pause.
      ForgetPause();
      SetState(State::GAME_OVER);
      break;
    default:
      break;
  }
}

void PlayerController::CheckState() {
  eng::Rigidbody2D* rb = rb2d.Get();
  switch (playerState) {
    case State::PLAY:
      // Move comes before CheckControl because it rewrites the horizontal speed and would undo
      // what a jump has just set. The tap is judged by the contact flags of the previous probe,
      // since CheckTouchGround runs last.
      Move(1);
      CheckControl();
      CheckTouchGround();
      // The slide speed replaces any falling speed, faster or slower: with slideSpeed 1.25, both
      // -6 and -0.5 become -1.25.
      if (rb && isTouchWall && !isGround && rb->Velocity().y < 0) rb->SetVelocity({rb->Velocity().x, -slideSpeed});
      break;
    case State::GAME_OVER:
      if (isGround) {
        playerState = State::PAUSE;
        Pause(true);
      }
      break;
    case State::PAUSE:
    case State::DEAD:
      break;
  }
}

void PlayerController::Move(float m) {
  // The vertical speed is kept, so running does not disturb a jump or a fall. Facing left at speed
  // 10 with m = 1 gives x = -10.
  if (eng::Rigidbody2D* rb = rb2d.Get()) rb->SetVelocity({speed * static_cast<float>(sign()) * m, rb->Velocity().y});
}

void PlayerController::CheckControl() {
  if (eng::Input::TouchCount() == 0) return;
  const eng::Touch touch = eng::Input::GetTouch(0);
  if (eng::EventSystem* es = eng::EventSystem::Current())
    if (es->IsPointerOverGameObject(touch.fingerId)) return;
  // Only the frame the finger lands counts; holding it down does not repeat the jump.
  if (touch.phase == eng::TouchPhase::Began) Jump();
}

void PlayerController::CheckTouchGround() {
  eng::GameObject* self = gameObject();
  auto probe = [&](eng::Transform* at) {
    if (!at) return false;
    eng::Vector3 p = at->Position();
    for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll({p.x, p.y}, groundRadius, whatIsGround))
      if (c->gameObject() != self) return true;
    return false;
  };
  eng::Animator* a = anim.Get();
  isTouchWall = probe(frontCheck);
  if (a) a->SetBool(AnimationState::IsTouchWall, isTouchWall);
  isGround = probe(groundCheck);
  if (a) a->SetBool(AnimationState::IsGround, isGround);
  eng::Rigidbody2D* rb = rb2d.Get();
  // A body wedged against a wall with no vertical speed would hang there.
  if (rb && isTouchWall && !isGround && rb->Velocity().y == 0) rb->SetVelocity({-0.02f, 0});
}

void PlayerController::Jump() {
  eng::Rigidbody2D* rb = rb2d.Get();
  eng::Animator* a = anim.Get();
  if (!rb) return;
  auto playSound = [&] { GameSound::PlayOneShot(sfx.Get(), jumpSFX); };
  if (isGround) {
    // The ground probe still touches for a frame or two after take-off: a
    // second tap then would add a second jump's force, a double-high jump
    // the game has no place for.
    double now = eng::GameTime::Time();
    // After a jump at 2.00 s a tap at 2.05 is dropped and one at 2.15 passes. The initial -1 lets
    // a first jump through even at time 0.
    if (now - lastGroundJumpTime_ < kGroundJumpGuard) return;
    lastGroundJumpTime_ = now;
    playSound();
    float force;
    if (!isTouchWall) {
      if (a) a->SetTrigger(AnimationState::JumpTrigger);
      force = jumpForce;
    } else {
      // On the ground but against a wall the jump uses the wall force, 250 by default instead of
      // 400, and sets no jump trigger.
      force = wallJumpForce;
    }
    // A leftover falling speed would eat part of the force.
    if (rb->Velocity().y < 0) rb->SetVelocity({0, 0});
    rb->AddForce({0, force});
  } else if (isTouchWall) {
    playSound();
    if (a) a->SetTrigger(AnimationState::JumpTrigger);
    Flip();
    // Clears the slide's downward speed so the push acts in full; with jumpForce 400 it is (-200,
    // 480).
    rb->SetVelocity({0, 0});
    if (a) a->SetBool(AnimationState::WallSlide, false);
    rb->AddForce(wallJumpDirection * jumpForce);
  }
}

void PlayerController::Flip() {
  isFacingRight = !isFacingRight;
  move = 1;
  eng::Vector3 s = transform()->LocalScale();
  // Sets the scale to exactly 1 or -1, so any other horizontal scale is lost at the first turn.
  s.x = isFacingRight ? 1.0f : -1.0f;
  transform()->SetLocalScale(s);
}

void PlayerController::Pause(bool isPause) {
  eng::Rigidbody2D* rb = rb2d.Get();
  eng::Animator* a = anim.Get();
  if (isPause) {
    if (rb) {
      // Saved before it is zeroed, for Pause(false) to restore. A second Pause(true) in a row
      // would save zero over it.
      eng::Vector2 v = rb->Velocity();
      velocity = {v.x, v.y, 0};
      rb->SetVelocity({0, 0});
      rb->SetKinematic(true);
    }
    if (a) a->SetEnabled(false);
  } else {
    if (rb) {
      rb->SetVelocity({velocity.x, velocity.y});
      rb->SetKinematic(false);
    }
    if (a) a->SetEnabled(true);
  }
}

void PlayerController::HoldForPause() {
  if (heldForPause_) return;
  heldForPause_ = true;
  stateBeforePause_ = playerState;
  // A character frozen already (by the door, or landed after the level's
  // end) keeps the velocity its own freeze saved.
  bool frozen = playerState == State::PAUSE || playerState == State::GAME_OVER;
  // PAUSE makes CheckState skip movement and taps while the game is held.
  playerState = State::PAUSE;
  if (!frozen) Pause(true);
}

bool PlayerController::ResumeFromPause() {
  if (!heldForPause_) return false;
  heldForPause_ = false;
  playerState = stateBeforePause_;
  // Matches the frozen test in HoldForPause: only a state that was stopped there is set moving
  // again.
  if (playerState == State::PLAY || playerState == State::DEAD) Pause(false);
  return true;
}

namespace {
// The game-over dialog follows this death: the HUD readies it meanwhile.
void TellIfLastLife() {
  // With two or more lives left another try follows, so no dialog is readied.
  if (Attributes::lives() > 1) return;
  if (GameManager* gm = GameManager::instance.Get())
    if (PlayHud* h = gm->hud.Get()) h->GameOverComing();
}
}  // namespace

// The cause numbers differ from DeathEffect: 1 means burning here but DEAD there, so the two must
// not be mixed.
void PlayerController::Dead(int cause) {
  if (eng::Rigidbody2D* rb = rb2d.Get()) rb->SetVelocity({0, 0});
  playerState = State::DEAD;
  TellIfLastLife();
  eng::Animator* a = anim.Get();
  if (!a) return;
  if (cause == BURNING_DEAD)
    a->SetBool(AnimationState::Burn, true);
  else if (cause == NORMAL_DEAD)
    a->SetBool(AnimationState::Dead, true);
}

void PlayerController::Dead(DeathEffect effect) {
  // Several hazards may report the same death; without this the animation trigger would be set
  // again for each.
  if (playerState == State::DEAD) return;
  if (eng::Rigidbody2D* rb = rb2d.Get()) rb->SetVelocity({0, 0});
  playerState = State::DEAD;
  TellIfLastLife();
  eng::Animator* a = anim.Get();
  if (!a) return;
  if (effect == DeathEffect::BURN)
    a->SetTrigger(AnimationState::Burn);
  else if (effect == DeathEffect::DEAD)
    a->SetTrigger(AnimationState::Dead);
}

// The cast selects the DeathEffect overload. A plain int would reach the unguarded one, where BURN
// (2) matches neither cause.
void PlayerController::DeadByEffect(int effect) { Dead(static_cast<DeathEffect>(effect)); }

void PlayerController::OnAnimationEnd(const std::string& state) {
  // Other animations ending must not finish the level.
  if (state != "Dead" && state != "Burn") return;
  gameObject()->SetActive(false);
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->SetState(GameManager::State::GAMEOVER);
    gm->FinishLevel(false);
  }
}

// Runs on every entry into play, each resume too: a character that died or
// finished is left as it is.
void PlayerController::OnGameStart() {
  if (playerState == State::DEAD || playerState == State::GAME_OVER) return;
  playerState = State::PLAY;
}

// Removes the whole game object, not just this component.
void PlayerController::Destroy() { eng::Runtime::Current().Destroy(gameObject()); }
