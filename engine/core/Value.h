#pragma once

#include <string>
#include <variant>

namespace eng {

// The one argument of a message or an animation event: none, a flag, an
// integer (enumerations travel as their integer), a number or a text.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

inline int AsInt(const Value& v, int fallback = 0) {
  if (auto p = std::get_if<int>(&v)) return *p;
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
  return fallback;
}
inline float AsFloat(const Value& v, float fallback = 0) {
  if (auto p = std::get_if<float>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
  return fallback;
}
inline std::string AsString(const Value& v) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  return {};
}

}  // namespace eng
