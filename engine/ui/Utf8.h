#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Byte-index helpers for UTF-8 text: carets and limits move by whole code
// points so that editing never leaves half a character behind.
class Utf8 {
 public:
  // Index of the code point after the one starting at i (s.size() at the end).
  static size_t Next(const std::string& s, size_t i);
  // Index of the code point before i (0 at the start).
  static size_t Prev(const std::string& s, size_t i);
  static size_t Length(const std::string& s);
  // The first maxCodePoints code points of s.
  static std::string Truncate(const std::string& s, size_t maxCodePoints);
  // s with every malformed sequence replaced by U+FFFD.
  static std::string Sanitize(const std::string& s);
  static bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }
};

}  // namespace eng
