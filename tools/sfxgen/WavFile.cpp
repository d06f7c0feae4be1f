/*
 * Turns 16-bit mono samples into the bytes of a WAV file and back, and moves such bytes to and
 * from disk. Encode writes one fixed 44-byte header followed by the samples; Decode accepts that
 * exact layout and rate and nothing else, so a file with extra chunks is refused. Write and Read
 * don't look at the content.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Signal.h"

namespace sfx {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBits = 16;
constexpr std::size_t kHeaderSize = 44;

// Lowest byte first whatever the machine's own order: 22050 is stored as 22 56 00 00 in hex.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Each byte is widened to unsigned before shifting, so a top byte of 128 or more can't run into
  // the sign bit of an int. The caller must make sure that four bytes exist.
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagIs(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const std::vector<std::int16_t>& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(kHeaderSize + dataBytes);
  PutTag(b, "RIFF");
  // The size leaves out the tag and itself, 8 of the 44 header bytes: 100 samples give 36 + 200 =
  // 236.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, kPcmFormat);
  Put16(b, kChannels);
  Put32(b, Signal::SampleRate);
  Put32(b, Signal::SampleRate * kChannels * kBits / 8);
  Put16(b, kChannels * kBits / 8);
  Put16(b, kBits);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (std::int16_t s : pcm) Put16(b, static_cast<std::uint16_t>(s));
  return b;
}

std::optional<std::vector<std::int16_t>> WavFile::Decode(const std::vector<std::uint8_t>& b) {
  // Must come first, because the reads below use fixed offsets without checking the length.
  if (b.size() < kHeaderSize) return std::nullopt;
  if (!TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE") || !TagIs(b, 12, "fmt ") || !TagIs(b, 36, "data")) {
    return std::nullopt;
  }
  if (Get32(b, 4) != b.size() - 8 || Get32(b, 16) != 16) return std::nullopt;
  if (Get16(b, 20) != kPcmFormat || Get16(b, 22) != kChannels || Get32(b, 24) != Signal::SampleRate ||
      Get32(b, 28) != Signal::SampleRate * 2u || Get16(b, 32) != 2 || Get16(b, 34) != kBits) {
    return std::nullopt;
  }
  const std::uint32_t dataBytes = Get32(b, 40);
  // The length must match the bytes present exactly, so a cut-off file or trailing data is
  // refused.
  if (dataBytes % 2 != 0 || dataBytes != b.size() - kHeaderSize) return std::nullopt;
  std::vector<std::int16_t> pcm(dataBytes / 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(Get16(b, kHeaderSize + 2 * i));
  return pcm;
}

// Writes beside the target and renames at the end, so a failed write leaves an existing file at
// the path as it was.
bool WavFile::Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + temp.string();
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes out buffered bytes so that a late failure, such as a full disk, shows in the test
    // below.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  // The stream was closed by the end of its block, before the rename.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
    // Reuses ec, so the message has to be built before this call overwrites it.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool WavFile::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace sfx
