#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// How a curve moves between two keys: straight line, or hold the earlier
// key's value until the next key's time.
enum class Interpolation { Linear, Step };

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

namespace curve_detail {
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
  return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t), LerpValue(a.z, b.z, t)};
}
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
}  // namespace curve_detail

// Values keyed by time (seconds into a clip). Before the first key the first
// value holds, after the last key the last one. Texts and flags cannot be
// blended, so they always step.
template <class T>
class Curve {
 public:
  static constexpr bool kBlendable = !std::is_same_v<T, std::string> && !std::is_same_v<T, bool>;

  Curve() = default;
  Curve(std::vector<Keyframe<T>> keys, Interpolation interpolation)
      : keys_(std::move(keys)), interpolation_(kBlendable ? interpolation : Interpolation::Step) {
    // Stable: keys given at the same time keep their order (the later one wins).
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
  }

  bool Empty() const { return keys_.empty(); }
  const std::vector<Keyframe<T>>& Keys() const { return keys_; }
  Interpolation GetInterpolation() const { return interpolation_; }

  // Index of the key in effect at t: the last key whose time is <= t, or 0
  // before the first key. Only meaningful when the curve is not empty.
  size_t KeyIndexAt(float t) const {
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Keyframe<T>& k) { return time < k.time; });
    if (it == keys_.begin()) return 0;
    return static_cast<size_t>(it - keys_.begin()) - 1;
  }

  T Sample(float t) const {
    if (keys_.empty()) return T{};
    size_t i = KeyIndexAt(t);
    if (t <= keys_.front().time || i + 1 >= keys_.size()) return keys_[i].value;
    if constexpr (kBlendable) {
      if (interpolation_ == Interpolation::Linear) {
        const Keyframe<T>& a = keys_[i];
        const Keyframe<T>& b = keys_[i + 1];
        // b.time > t >= a.time here, so the span is never zero.
        return curve_detail::LerpValue(a.value, b.value, (t - a.time) / (b.time - a.time));
      }
    }
    return keys_[i].value;
  }

 private:
  std::vector<Keyframe<T>> keys_;
  Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace eng
