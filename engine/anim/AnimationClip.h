#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace eng {

// A call by name that a clip makes at a time of each pass: the animator
// sends `functionName` with `argument` to its own object's components.
struct ClipEvent {
  float time = 0;
  std::string functionName;
  Value argument;
};

// What a track changes on its target object.
enum class TrackKind { Sprite, LocalPosition, LocalScale, LocalEulerZ, LocalEuler, Color, Active };

// One animated property of one object. `path` names the target relative to
// the animator's object: "" is the object itself, "Lid" the descendant named
// Lid, "a/b" a deeper path. Only the curve matching `kind` is filled.
struct ClipTrack {
  TrackKind kind = TrackKind::LocalPosition;
  std::string path;
  Curve<std::string> sprites;
  Curve<Vector3> vectors;  // position, scale, full Euler angles
  Curve<float> numbers;    // Euler z
  Curve<Color> colors;
  Curve<bool> flags;  // shown / hidden
};

// An animation: a length, a loop flag, tracks and events. Clips are plain
// shared data built once by content code and used by any number of
// animators; they hold no per-object state (animators cache their targets).
//
//   auto run = AnimationClip::Create("run", 0.4f, true);
//   run->SpriteFrames("", {"player/default/run_0", "player/default/run_1"}, 10.0f);
//   auto dead = AnimationClip::Create("dead", 0.6f, false);
//   dead->AddEvent(0.6f, "OnAnimationEnd", "Dead");
class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop);

  static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

  const std::string& Name() const { return name_; }
  // Seconds; never negative.
  float Length() const { return length_; }
  bool Loop() const { return loop_; }

  // A picture sequence: sprite i shows from i / frameRate seconds on.
  AnimationClip& SpriteFrames(const std::string& path, std::vector<std::string> sprites, float frameRate);
  // Pictures at given times ({0, "door/closed"}, {0.3f, "door/open"}).
  AnimationClip& SpriteKeys(const std::string& path, std::vector<Keyframe<std::string>> keys);
  AnimationClip& LocalPosition(const std::string& path, std::vector<Keyframe<Vector3>> keys,
                               Interpolation interpolation = Interpolation::Linear);
  AnimationClip& LocalScale(const std::string& path, std::vector<Keyframe<Vector3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
  // The in-plane turn only; the other two angles are left as they are.
  AnimationClip& LocalEulerZ(const std::string& path, std::vector<Keyframe<float>> keys,
                             Interpolation interpolation = Interpolation::Linear);
  AnimationClip& LocalEuler(const std::string& path, std::vector<Keyframe<Vector3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
  // Tint (RGBA) of every picture-showing component on the target.
  AnimationClip& ColorCurve(const std::string& path, std::vector<Keyframe<Color>> keys,
                            Interpolation interpolation = Interpolation::Linear);
  // Shows or hides the target at the given times.
  AnimationClip& Active(const std::string& path, std::vector<Keyframe<bool>> keys);

  // Events are kept in time order; events at the same time keep the order
  // they were added in. Times are clamped into [0, Length()].
  AnimationClip& AddEvent(float time, std::string functionName, Value argument = {});
  AnimationClip& AddEvent(float time, std::string functionName, const char* argument);

  const std::vector<ClipTrack>& Tracks() const { return tracks_; }
  const std::vector<ClipEvent>& Events() const { return events_; }

 private:
  ClipTrack& NewTrack(TrackKind kind, const std::string& path);

  std::string name_;
  float length_;
  bool loop_;
  std::vector<ClipTrack> tracks_;
  std::vector<ClipEvent> events_;
};

}  // namespace eng
