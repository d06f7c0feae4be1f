#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sfx {

// 16-bit PCM mono RIFF/WAVE at the game's sound rate, written byte by byte
// in little-endian order so the output does not depend on the host.
class WavFile {
 public:
  static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& pcm);
  // Accepts only what Encode writes (PCM, mono, 16-bit, our rate, one fmt and
  // one data chunk); anything else is empty.
  static std::optional<std::vector<std::int16_t>> Decode(const std::vector<std::uint8_t>& bytes);

  // Writes through a temporary file and a rename, so a crash leaves the old
  // file or the new one, never half of one. False with `error` set on failure.
  static bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);
  static bool Read(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
};

}  // namespace sfx
