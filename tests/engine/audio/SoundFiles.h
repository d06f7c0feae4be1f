#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// Small sound files written by the tests themselves.
namespace soundfiles {

// The tests' temporary folder, with a name for a file in it.
class TempDir : public ::test::TempDir {
 public:
  std::string File(const std::string& name) const { return *this / name; }
};

inline void Put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void Put32(std::vector<unsigned char>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void Put64(std::vector<unsigned char>& b, int64_t v) {
  Put32(b, static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu));
  Put32(b, static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}
inline void Tag(std::vector<unsigned char>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
}

inline void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit PCM WAV of these samples (channels interleaved); `extra` adds an
// unknown chunk before "fmt " (files from editors often carry one).
inline std::vector<unsigned char> PcmWav(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples,
                                         bool extra = false) {
  std::vector<unsigned char> b;
  uint32_t dataSize = static_cast<uint32_t>(samples.size()) * 2;
  Tag(b, "RIFF");
  Put32(b, 0);  // patched below
  Tag(b, "WAVE");
  if (extra) {
    Tag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size: padded
  }
  Tag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * 2);
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  Tag(b, "data");
  Put32(b, dataSize);
  for (int16_t v : samples) Put16(b, static_cast<uint16_t>(v));
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  b[4] = static_cast<unsigned char>(riff);
  b[5] = static_cast<unsigned char>(riff >> 8);
  b[6] = static_cast<unsigned char>(riff >> 16);
  b[7] = static_cast<unsigned char>(riff >> 24);
  return b;
}

// A 16-bit PCM WAV of a quiet square wave.
inline std::vector<unsigned char> Wav(uint32_t rate, uint16_t channels, uint32_t frames, bool extra = false) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0x0400 : -0x0400;
  return PcmWav(rate, channels, samples, extra);
}

inline void OggPage(std::vector<unsigned char>& b, uint8_t type, int64_t granule, uint32_t seq,
                    const std::vector<unsigned char>& packet) {
  Tag(b, "OggS");
  b.push_back(0);
  b.push_back(type);
  Put64(b, granule);
  Put32(b, 0x1234);
  Put32(b, seq);
  Put32(b, 0);  // checksum: not checked when reading the length
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// The container of an Ogg Vorbis file: identification header, a filler page
// and a last page with the total sample count.
inline std::vector<unsigned char> OggVorbis(uint32_t rate, int64_t samples) {
  std::vector<unsigned char> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  Put32(id, 0);
  id.push_back(2);
  Put32(id, rate);
  for (int i = 0; i < 12; ++i) id.push_back(0);
  id.push_back(0xB8);
  id.push_back(1);
  std::vector<unsigned char> b;
  OggPage(b, 2, 0, 0, id);
  OggPage(b, 0, -1, 1, std::vector<unsigned char>(200, 'x'));
  OggPage(b, 0, samples / 2, 2, std::vector<unsigned char>(100, 'y'));
  OggPage(b, 4, samples, 3, {'z'});
  return b;
}

inline std::vector<unsigned char> OggOpus(uint16_t preSkip, int64_t granule) {
  std::vector<unsigned char> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
  Put16(head, preSkip);
  Put32(head, 44100);  // input rate: informational only
  Put16(head, 0);
  head.push_back(0);
  std::vector<unsigned char> b;
  OggPage(b, 2, 0, 0, head);
  OggPage(b, 4, granule, 1, {'z'});
  return b;
}

}  // namespace soundfiles
