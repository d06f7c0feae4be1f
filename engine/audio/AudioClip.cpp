/*
 * Finds sound files by name, measures their length from their headers and shares one clip object
 * per file. Load tries its candidate paths in order and takes the first that exists. It returns
 * the clip still alive in the cache for that path, or else calls ReadLength, which picks the WAV
 * or Ogg parser by the first four bytes. The parsers report failure as a negative length, which
 * Load turns into a warning and null. The sound folder and the cache are process-wide, shared by
 * every runtime.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// The environment is read once, on first use. After that the folder changes only through the
// returned reference, which SetDirectory assigns to.
std::string& SoundDir() {
  static std::string dir = [] {
    const char* assets = std::getenv("QF_ASSET_DIR");
    return assets ? std::string(assets) + "/sounds" : std::string("assets/sounds");
  }();
  return dir;
}

// Weak pointers, so the cache never keeps a clip alive. The key is the path with its folder, so
// after a change of folder the same name does not find the old folder's clip.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::weak_ptr<AudioClip>> cache;
  return cache;
}

// Little-endian, built byte by byte so that neither host byte order nor alignment matters: 44 AC
// 00 00 gives 44100.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Shifts in an unsigned value from the highest byte down. Eight FF bytes come out as -1, the
// granule OggLength skips.
int64_t I64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<int64_t>(v);
}

// RIFF/WAVE: walk the chunks for "fmt " (bytes per second) and "data".
float WavLength(std::ifstream& f) {
  unsigned char riff[12];
  if (!f.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t byteRate = 0;
  for (;;) {
    unsigned char head[8];
    if (!f.read(reinterpret_cast<char*>(head), 8)) return -1;
    uint32_t size = U32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (size < 16) return -1;
      unsigned char fmt[16];
      if (!f.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      byteRate = U32(fmt + 8);
      if (U16(fmt + 2) == 0) return -1;  // no channels
      // Skips what is left of the chunk after the 16 bytes read, plus the pad byte that follows an
      // odd-sized chunk. A size of 18 skips 2, and 17 also skips 2 (1 left and 1 pad).
      f.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (byteRate == 0) return -1;
      // Uses the size the header states, without reading the samples: 176400 bytes at 88200 per
      // second give 2 seconds.
      return static_cast<float>(static_cast<double>(size) / byteRate);
    } else {
      f.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
}

// Ogg: the first packet gives the rate (Vorbis) or the pre-skip (Opus, whose
// granules count 48 kHz samples); the last page's granule position is the
// number of samples.
float OggLength(std::ifstream& f) {
  std::vector<unsigned char> head(4096);
  f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(f.gcount()));
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return -1;
  size_t segments = head[26];
  // Byte 26 counts the entries of the segment table, one byte each, which sits between the 27-byte
  // page header and the packet. With one segment the packet starts at 28.
  size_t packet = 27 + segments;
  // The 19 bytes cover every read below, the furthest being the Vorbis rate at 12 to 15.
  if (packet + 19 > head.size()) return -1;
  const unsigned char* p = head.data() + packet;
  double rate = 0;
  int64_t preSkip = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    rate = U32(p + 12);
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    rate = 48000;
    preSkip = U16(p + 10);
  } else {
    return -1;
  }
  if (rate <= 0) return -1;

  // A file shorter than 4096 bytes leaves the stream in a failed state, and the seeks below would
  // fail without this.
  f.clear();
  f.seekg(0, std::ios::end);
  std::streamoff size = f.tellg();
  // An Ogg page is at most 65307 bytes, so 64 KiB from the end is enough to hold the whole last
  // page.
  std::streamoff tailStart = std::max<std::streamoff>(0, size - 65536);
  std::vector<unsigned char> tail(static_cast<size_t>(size - tailStart));
  f.seekg(tailStart);
  if (!f.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) return -1;
  // Pages from the end; a granule of -1 marks a page where no packet ends.
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    if (std::memcmp(tail.data() + i, "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    int64_t granule = I64(tail.data() + i + 6);
    if (granule < 0) continue;
    // For Opus, granule 96312 with a pre-skip of 312 gives 96000 / 48000 = 2 seconds. A granule
    // below the pre-skip gives 0, not a negative length that would read as failure.
    return static_cast<float>(static_cast<double>(std::max<int64_t>(0, granule - preSkip)) / rate);
  }
  return -1;
}

// A bare ".wav" does not count, nor does mixed case such as ".Wav". Each accepted ending is four
// characters long, which Load relies on when it cuts the ending off.
bool HasExtension(const std::string& name) {
  auto ends = [&](const char* ext) {
    size_t n = std::strlen(ext);
    return name.size() > n && name.compare(name.size() - n, n, ext) == 0;
  };
  return ends(".wav") || ends(".ogg") || ends(".WAV") || ends(".OGG");
}

}  // namespace

void AudioClip::SetDirectory(const std::string& dir) { SoundDir() = dir; }
const std::string& AudioClip::Directory() { return SoundDir(); }

float AudioClip::ReadLength(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return -1;
  char magic[4] = {};
  if (!f.read(magic, 4)) return -1;
  // Both parsers expect to start at the first byte and check the magic again themselves.
  f.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(f);
  if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(f);
  return -1;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  const std::string& dir = SoundDir();
  if (HasExtension(name)) {
    candidates.push_back(dir + "/" + name);
  } else {
    candidates.push_back(dir + "/" + name + ".wav");
    candidates.push_back(dir + "/" + name + ".ogg");
  }
  // The first existing file decides: if the .wav is there but unreadable, the .ogg is not tried.
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
      if (auto clip = it->second.lock()) return clip;
    float length = ReadLength(path);
    if (length < 0) {
      Log::Warning("Sound \"" + name + "\" is not a readable WAV or OGG file: " + path);
      return nullptr;
    }
    // "hit" and "hit.wav" both give a clip named "hit".
    std::string clipName = HasExtension(name) ? name.substr(0, name.size() - 4) : name;
    auto clip = std::make_shared<AudioClip>(clipName, path, length);
    cache[path] = clip;
    // Scenes load their sounds as they are built: the backend may decode
    // them beside the frame well before they first sound.
    if (AudioSystem* system = AudioSystem::Find()) system->GetBackend().ClipLoaded(*clip);
    return clip;
  }
  Log::Warning("Sound \"" + name + "\" not found in " + dir);
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds) {
  return std::make_shared<AudioClip>(name, std::string(), std::max(0.0f, lengthSeconds));
}

}  // namespace eng
