/*
 * Builds animation clips: a length, a loop flag, a list of tracks and a time-ordered list of
 * events. Each track method appends a new track through NewTrack and fills the one curve that
 * suits its kind, so two calls for the same path give two tracks and not a merged one. The methods
 * return the clip itself so that calls can be chained. Nothing here plays a clip; players read the
 * finished tracks and events through the getters.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// Keeps Length() finite and never negative: NaN, infinity and negative lengths all become 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0 ? length : 0), loop_(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
  // Only warns: the bad value is passed on and the constructor turns it into 0. A length of
  // exactly 0 is accepted silently.
  if (!std::isfinite(length) || length < 0)
    Log::Warning("Animation clip \"" + name + "\": length " + std::to_string(length) + " read as 0");
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

ClipTrack& AnimationClip::NewTrack(TrackKind kind, const std::string& path) {
  // The reference points into tracks_ and may dangle once another track is appended, so callers
  // fill it at once.
  ClipTrack& t = tracks_.emplace_back();
  t.kind = kind;
  t.path = path;
  return t;
}

AnimationClip& AnimationClip::SpriteFrames(const std::string& path, std::vector<std::string> sprites, float frameRate) {
  // Written as !(x > 0) so that NaN is refused too. A refused call adds no track but keeps the
  // chain going.
  if (!(frameRate > 0) || !std::isfinite(frameRate)) {
    Log::Warning("Animation clip \"" + name_ + "\": sprite frames need a positive frame rate");
    return *this;
  }
  std::vector<Keyframe<std::string>> keys;
  keys.reserve(sprites.size());
  // At 10 frames per second, sprites 0, 1 and 2 get keys at 0, 0.1 and 0.2 seconds.
  for (size_t i = 0; i < sprites.size(); ++i)
    keys.push_back({static_cast<float>(i) / frameRate, std::move(sprites[i])});
  return SpriteKeys(path, std::move(keys));
}

AnimationClip& AnimationClip::SpriteKeys(const std::string& path, std::vector<Keyframe<std::string>> keys) {
  // Step, because there is nothing between two sprite names to blend.
  NewTrack(TrackKind::Sprite, path).sprites = Curve<std::string>(std::move(keys), Interpolation::Step);
  return *this;
}

AnimationClip& AnimationClip::LocalPosition(const std::string& path, std::vector<Keyframe<Vector3>> keys,
                                            Interpolation interpolation) {
  NewTrack(TrackKind::LocalPosition, path).vectors = Curve<Vector3>(std::move(keys), interpolation);
  return *this;
}

AnimationClip& AnimationClip::LocalScale(const std::string& path, std::vector<Keyframe<Vector3>> keys,
                                         Interpolation interpolation) {
  NewTrack(TrackKind::LocalScale, path).vectors = Curve<Vector3>(std::move(keys), interpolation);
  return *this;
}

AnimationClip& AnimationClip::LocalEulerZ(const std::string& path, std::vector<Keyframe<float>> keys,
                                          Interpolation interpolation) {
  NewTrack(TrackKind::LocalEulerZ, path).numbers = Curve<float>(std::move(keys), interpolation);
  return *this;
}

AnimationClip& AnimationClip::LocalEuler(const std::string& path, std::vector<Keyframe<Vector3>> keys,
                                         Interpolation interpolation) {
  NewTrack(TrackKind::LocalEuler, path).vectors = Curve<Vector3>(std::move(keys), interpolation);
  return *this;
}

AnimationClip& AnimationClip::ColorCurve(const std::string& path, std::vector<Keyframe<Color>> keys,
                                         Interpolation interpolation) {
  NewTrack(TrackKind::Color, path).colors = Curve<Color>(std::move(keys), interpolation);
  return *this;
}

AnimationClip& AnimationClip::Active(const std::string& path, std::vector<Keyframe<bool>> keys) {
  NewTrack(TrackKind::Active, path).flags = Curve<bool>(std::move(keys), Interpolation::Step);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, Value argument) {
  // Must come before the clamp, which would let NaN through and break the ordering of events_.
  if (!std::isfinite(time)) time = 0;
  // In a clip of 0.6 seconds, a time of 0.9 becomes 0.6 and -1 becomes 0.
  time = std::clamp(time, 0.0f, length_);
  ClipEvent e{time, std::move(functionName), std::move(argument)};
  // Insert after every event at the same or an earlier time.
  auto at =
      std::upper_bound(events_.begin(), events_.end(), time, [](float t, const ClipEvent& ev) { return t < ev.time; });
  events_.insert(at, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, const char* argument) {
  // A null argument is sent as empty text.
  return AddEvent(time, std::move(functionName), Value{std::string(argument ? argument : "")});
}

}  // namespace eng
