#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

// Mono samples at the game's sound rate, full scale = 1.0. Everything is
// computed in double and only turned into 16-bit at the very end.
class Signal {
 public:
  static constexpr int SampleRate = 22050;

  Signal() = default;
  explicit Signal(std::size_t count) : samples(count, 0.0) {}

  static std::size_t SamplesFor(double seconds);

  std::size_t Size() const { return samples.size(); }
  double Seconds() const { return static_cast<double>(samples.size()) / SampleRate; }
  double& operator[](std::size_t i) { return samples[i]; }
  double operator[](std::size_t i) const { return samples[i]; }

  // Adds `other` starting at sample `offset`, growing this signal if needed.
  void MixAt(const Signal& other, std::size_t offset, double gain = 1.0);
  // Adds `other` at `offset`, wrapping what runs past the end back to the
  // start: a loop rendered this way plays on seamlessly when repeated.
  void MixWrapped(const Signal& other, std::size_t offset, double gain = 1.0);

  void Scale(double gain);
  void RemoveDc();
  // Linear fade-in and fade-out so the first and last samples are silent,
  // and the offset left by the fades is taken out along the same window
  // so the edges stay at zero.
  void FadeEdges(double inSeconds, double outSeconds);
  // Scales so the highest absolute sample sits at `dbfs` (negative).
  void NormalizePeak(double dbfs);

  double Peak() const;
  double Mean() const;
  double Rms() const;
  bool AllFinite() const;

  // Rounded to the nearest step and clamped to the 16-bit range.
  std::vector<std::int16_t> ToPcm16() const;

 private:
  std::vector<double> samples;
};

double DbToGain(double db);
double GainToDb(double gain);

}  // namespace sfx
