#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/flow/PlayCharacter.h"
#include "game/player/DeathEffect.h"

namespace eng {
class Rigidbody2D;
class Animator;
class AudioSource;
class AudioClip;
class Transform;
}  // namespace eng


// Drives the character: it runs by itself in the direction it faces; a tap
// jumps from the ground or, against a wall in mid-air, jumps off the wall
// and turns around. Tuning values live in the character templates.
class PlayerController : public PlayCharacter {
 public:
  enum class State { PLAY = 0, PAUSE = 1, DEAD = 2, GAME_OVER = 3 };

  // Animator parameter names.
  struct AnimationState {
    static inline const std::string JumpTrigger = "Jump";
    static inline const std::string WallSlide = "WallSlide";
    static inline const std::string IsGround = "IsGround";
    static inline const std::string Dead = "Dead";
    static inline const std::string Burn = "Burn";
    static inline const std::string IsTouchWall = "IsTouchWall";
    static inline const std::string Up = "Up";
    static inline const std::string DistanceToWall = "DistanceToWall";
  };

  static constexpr int NORMAL_DEAD = 0;
  static constexpr int BURNING_DEAD = 1;

  bool isFacingRight = true;
  float speed = 10;
  float jumpForce = 400;
  float wallJumpForce = 250;
  eng::Ref<eng::Rigidbody2D> rb2d;
  eng::Ref<eng::Animator> anim;
  int whatIsGround = 0;  // layer mask
  bool isGround = true;
  bool isTouchWall = false;
  const eng::Vector2 wallJumpDirection{-0.5f, 1.2f};
  eng::Vector3 velocity;
  State playerState = State::PLAY;
  eng::Transform* groundCheck = nullptr;
  eng::Transform* frontCheck = nullptr;
  const float groundRadius = 0.12f;
  float slideSpeed = 1.25f;
  eng::Ref<eng::AudioSource> sfx;
  std::shared_ptr<eng::AudioClip> jumpSFX;
  // Declared but read by no operation.
  float wallFallSpeed = 2;
  eng::Vector2 jumpDirection{0, 1};
  float move = 1;

  PlayerController();

  int sign() const { return isFacingRight ? 1 : -1; }
  void SetState(State state);
  // The play controller's state: PLAYING runs, PAUSE holds, GAMEOVER stops.
  void OnPlayState(GameManager::State state) override;
  void Pause(bool isPause);
  // The game's pause: remembers the state it interrupts and freezes the
  // character; ResumeFromPause gives that state back (a dying character
  // goes on dying, one held by the door stays held) and is false when no
  // pause was in force. Pausing an already paused game changes nothing.
  void HoldForPause();
  bool ResumeFromPause();
  void ForgetPause() { heldForPause_ = false; }
  bool HeldForPause() const { return heldForPause_; }
  // Direct death (explosions): not guarded, so it also reaches a dead character.
  void Dead(int cause);
  // Death by a hazard's effect; ignored while already dead.
  void Dead(DeathEffect effect);
  // The "Dead" message of hazards, whose argument is the effect as a number.
  void DeadByEffect(int effect);
  void OnAnimationEnd(const std::string& state);
  void OnGameStart();
  void Destroy();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Internal steps, public for tests.
  void CheckState();
  void Move(float move);
  void CheckControl();
  void Jump();
  void CheckTouchGround();
  void Flip();

 private:
  static constexpr double kGroundJumpGuard = 0.1;  // seconds
  double lastGroundJumpTime_ = -1;
  bool heldForPause_ = false;
  State stateBeforePause_ = State::PLAY;
};
