/*
 * Hashes a string one byte at a time and prints the result at fixed width; a level is first
 * written out as text.
 */
#include "game/level/LevelHash.h"

#include <cstdint>
#include <cstdio>

#include "game/level/LevelData.h"

std::string TextHash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::string LevelContentHash(const LevelData& level) { return TextHash(level.ToJsonString()); }
