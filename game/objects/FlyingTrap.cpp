/*
 * The level record supplies an offset and a mode, Init turns them into a line or a circle, and
 * each frame step works out the position afresh from the accumulated time. LoadAditionalData has
 * to come before Init, which changes targetDistance in place and so must not run twice on the same
 * data.
 */
#include "game/objects/FlyingTrap.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/flow/GameSound.h"
#include "game/level/LevelData.h"
#include "game/ui/SoundManager.h"
#include "game/objects/PathMath.h"

using path_math::PingPong;
using path_math::SignOf;

void FlyingTrap::LoadAditionalData(const LevelObjectData& data) {
  targetDistance = data.target;
  mode = data.movingMode;
}

void FlyingTrap::Init() {
  eng::Transform* t = transform();
  startPosition = t->Position();
  GameSound::Follow(sound.Get());
  // A half turn about y is replaced by a mirrored x scale, so that the sign of the scale alone
  // tells the facing from here on.
  if (std::fabs(t->EulerAngles().y - 180.0f) <= 0.5f) {
    t->SetEulerAngles({0, 0, 0});
    eng::Vector3 s = t->LocalScale();
    s.x = -s.x;
    t->SetLocalScale(s);
  }
  float sx = SignOf(t->LocalScale().x);
  if (mode == MovingMode::STRAIGHT && targetDistance.x != 0) targetDistance = targetDistance * sx;
  if (mode == MovingMode::CIRCULAR) {
    targetDistance.x *= sx;
    // The centre lies halfway along the offset, so the start is on the circle, opposite the
    // target. An offset of (4, 0) gives an angle of 180 degrees, centre (2, 0) and radius 2.
    eng::Vector2 to{-targetDistance.x, -targetDistance.y};
    float len = to.Length();
    float degrees = 0;
    if (len > 0) degrees = std::acos(std::fmax(-1.0f, std::fmin(1.0f, to.x / len))) * eng::kRad2Deg;
    startAngle = degrees * 0.017453292f;
    if (targetDistance.y > 0.5f) startAngle = -startAngle;
    center = targetDistance / 2.0f;
    radius = center.Length();
    isMoveClockwise = (t->LocalScale().x > 0) != (targetDistance.y > 0);
  }
  currentPosX = startPosition.x;
}

void FlyingTrap::PlayingUpdate() {
  eng::Transform* t = transform();
  time += eng::GameTime::DeltaTime();
  eng::Vector3 pos = t->Position();
  if (mode == MovingMode::CIRCULAR) {
    float angle = startAngle + (isMoveClockwise ? 2.0f * eng::kPi - time : time);
    pos = startPosition + center + eng::Vector3{std::cos(angle), std::sin(angle), 0} * radius;
  } else {
    // Dividing by the length makes speed a distance per second: 4 units at speed 2 take 2 seconds
    // each way.
    float len = targetDistance.Length();
    // A path of length 0 has nowhere to go: the trap stays where it was placed.
    pos = len > 0 ? startPosition + targetDistance * PingPong(time * speed / len) : startPosition;
  }
  t->SetPosition(pos);
  if (mode == MovingMode::CIRCULAR || targetDistance.x != 0) {
    float dx = pos.x - currentPosX;
    currentPosX = pos.x;
    eng::Vector3 s = t->LocalScale();
    const float x = SignOf(dx) * std::fabs(s.x);
    // Facing the same way as last frame (nearly always): nothing to write, and
    // nothing below it to mark as moved.
    if (x != s.x || std::signbit(x) != std::signbit(s.x)) {
      s.x = x;
      t->SetLocalScale(s);
    }
  }
}
