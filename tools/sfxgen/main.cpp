// sfxgen OUTDIR: synthesises every sound and tune of the game and writes
// OUTDIR/sounds/*.wav and OUTDIR/music/*.wav. Exits non-zero when a file
// fails its checks or cannot be written; a failed file is not written.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "OutputCheck.h"
#include "SoundEffects.h"
#include "Tunes.h"
#include "WavFile.h"

namespace {

using sfx::OutputCheck;
using sfx::Signal;

// Checks, writes and reads back one file; prints one line about it.
bool Emit(const std::filesystem::path& dir, const std::string& name, const Signal& signal,
          const OutputCheck::Limits& limits, const std::string& note) {
  const std::filesystem::path path = dir / (name + ".wav");
  const std::vector<std::int16_t> pcm = signal.ToPcm16();
  const std::vector<std::uint8_t> bytes = sfx::WavFile::Encode(pcm);
  const std::string problems = OutputCheck::Verify(signal, pcm, bytes.size(), limits);
  if (!problems.empty()) {
    std::fprintf(stderr, "sfxgen: %s not written:\n%s", path.string().c_str(), problems.c_str());
    return false;
  }
  std::string error;
  if (!sfx::WavFile::Write(path, bytes, error)) {
    std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
    return false;
  }
  std::vector<std::uint8_t> back;
  const auto decoded = sfx::WavFile::Read(path, back) ? sfx::WavFile::Decode(back) : std::nullopt;
  if (!decoded || *decoded != pcm) {
    std::fprintf(stderr, "sfxgen: %s does not read back as written\n", path.string().c_str());
    return false;
  }
  std::printf("wrote %-30s %6.3f s  peak %5.1f dBFS  rms %5.1f dBFS  %7zu bytes%s\n", path.string().c_str(),
              signal.Seconds(), sfx::GainToDb(signal.Peak()), sfx::GainToDb(signal.Rms()), bytes.size(),
              note.c_str());
  return true;
}

bool MakeDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUTDIR   (writes OUTDIR/sounds/*.wav and OUTDIR/music/*.wav)\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path soundDir = out / "sounds";
  const std::filesystem::path musicDir = out / "music";
  if (!MakeDir(soundDir) || !MakeDir(musicDir)) return 1;

  bool ok = true;
  OutputCheck::Limits effectLimits;
  effectLimits.minSeconds = 0.05;
  effectLimits.maxSeconds = 1.5;
  for (const sfx::SoundEffects::Effect& e : sfx::SoundEffects::All()) {
    ok = Emit(soundDir, e.name, e.signal, effectLimits, "") && ok;
  }

  OutputCheck::Limits tuneLimits;
  tuneLimits.minSeconds = 16.0;
  tuneLimits.maxSeconds = 30.0;
  tuneLimits.maxBytes = 1536 * 1024;
  tuneLimits.silentEdges = false;
  for (const sfx::Tunes::Tune& t : sfx::Tunes::All()) {
    if (!t.sequencer.Errors().empty()) {
      std::fprintf(stderr, "sfxgen: tune %s: %s\n", t.name.c_str(), t.sequencer.Errors().c_str());
      ok = false;
      continue;
    }
    Signal loop = t.sequencer.RenderLoop();
    // The loop must be what the tune sounds like when it goes on forever.
    const double seam = t.sequencer.SeamError();
    if (!(seam <= 1e-9 * std::max(loop.Peak(), 1.0))) {
      std::fprintf(stderr, "sfxgen: tune %s does not loop cleanly (seam error %g)\n", t.name.c_str(), seam);
      ok = false;
      continue;
    }
    // A constant offset keeps the loop periodic, unlike a fade or a filter.
    loop.RemoveDc();
    loop.NormalizePeak(t.peakDb);
    const std::size_t n = loop.Size();
    char note[96];
    std::snprintf(note, sizeof note, "  seam step %.4f", std::abs(loop[0] - loop[n - 1]));
    ok = Emit(musicDir, t.name, loop, tuneLimits, note) && ok;
  }
  return ok ? 0 : 1;
}
