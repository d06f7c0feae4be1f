/*
 * Checks level data against the header's bounds and words the messages for what lies outside them.
 * An entry is checked vector by vector, and the first component out of bounds is the one reported.
 * A record is checked only for its number of objects, so its entries need their own calls of
 * EntryProblem.
 */
#include "game/level/LevelLimits.h"

#include <charconv>
#include <cmath>

#include "game/level/LevelData.h"

namespace level_limits {

namespace {

std::string Number(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the returned end pointer sets the length.
  return std::string(buf, res.ptr);
}

// Empty when every component of `v` lies within +-limit.
std::string VectorProblem(const char* name, const eng::Vector3& v, float limit) {
  const float parts[3] = {v.x, v.y, v.z};
  const char* axes[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    // NaN and the infinities are reported too. The bound itself passes: pos.x = 1000 is accepted,
    // 1000.5 is not.
    if (std::isfinite(parts[i]) && std::fabs(parts[i]) <= limit) continue;
    return std::string(name) + "." + axes[i] + " = " + Number(parts[i]) + ", beyond +-" + Number(limit);
  }
  return {};
}

}  // namespace

std::string EntryProblem(const LevelObjectData& entry) {
  std::string why = VectorProblem("pos", entry.pos, kMaxCoordinate);
  if (why.empty()) why = VectorProblem("rot", entry.rot, kMaxAngle);
  if (why.empty()) why = VectorProblem("scale", entry.scale, kMaxScale);
  if (why.empty()) why = VectorProblem("target", entry.target, kMaxCoordinate);
  return why;
}

std::string RecordProblem(const LevelData& data) {
  if (data.objects.size() <= kMaxObjects) return {};
  return "This level has " + std::to_string(data.objects.size()) + " objects; a level may hold at most " +
         std::to_string(kMaxObjects) + ".";
}

std::string TooLargeMessage() {
  return "This level is too large: a level text may be at most " + std::to_string(kMaxTextBytes / (1024 * 1024)) +
         " MB.";
}

}  // namespace level_limits
