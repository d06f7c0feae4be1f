/*
 * Arithmetic on a buffer of mono samples: mixing, levels, fades and the last step to 16 bits.
 * Mixing adds without a limit, so sums may pass full scale until NormalizePeak brings them down or
 * ToPcm16 clips them. MixAt lengthens the buffer to fit, while MixWrapped keeps the length the
 * caller gave it.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace sfx {

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

double GainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

std::size_t Signal::SamplesFor(double seconds) {
  // 0.008 s gives 176.4, so 176 samples; the test keeps a negative time from being cast to an
  // unsigned count.
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

void Signal::MixAt(const Signal& other, std::size_t offset, double gain) {
  if (offset + other.Size() > samples.size()) samples.resize(offset + other.Size(), 0.0);
  for (std::size_t i = 0; i < other.Size(); ++i) samples[offset + i] += gain * other.samples[i];
}

void Signal::MixWrapped(const Signal& other, std::size_t offset, double gain) {
  // An empty buffer has no length to wrap by, and the modulo below would divide by zero.
  if (samples.empty()) return;
  const std::size_t n = samples.size();
  // In a buffer of 10, offset 8 puts the third sample at index 0; a longer source goes round more
  // than once.
  for (std::size_t i = 0; i < other.Size(); ++i) samples[(offset + i) % n] += gain * other.samples[i];
}

void Signal::Scale(double gain) {
  for (double& s : samples) s *= gain;
}

void Signal::RemoveDc() {
  const double mean = Mean();
  for (double& s : samples) s -= mean;
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
  const std::size_t n = samples.size();
  if (n < 2) return;
  const std::size_t in = std::min(SamplesFor(inSeconds), n / 2);
  // Each ramp gets at most half the buffer, so the two never overlap in a very short sound.
  const std::size_t out = std::min(SamplesFor(outSeconds), n / 2);
  std::vector<double> window(n, 1.0);
  // The window reaches zero exactly at the first and last sample.
  for (std::size_t i = 0; i < in; ++i) window[i] = static_cast<double>(i) / static_cast<double>(in);
  for (std::size_t i = 0; i < out; ++i) window[n - 1 - i] = static_cast<double>(i) / static_cast<double>(out);
  double sum = 0.0;
  double weight = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    samples[i] *= window[i];
    sum += samples[i];
    weight += window[i];
  }
  // Subtracting mean * window keeps the silent edges and makes the mean exactly zero.
  const double k = weight > 0.0 ? sum / weight : 0.0;
  // A sum of 5 under a total weight of 100 takes 0.05 off where the window is 1 and nothing where
  // it is 0.
  for (std::size_t i = 0; i < n; ++i) samples[i] -= k * window[i];
}

void Signal::NormalizePeak(double dbfs) {
  const double peak = Peak();
  if (peak > 0.0) Scale(DbToGain(dbfs) / peak);
}

double Signal::Peak() const {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

double Signal::Mean() const {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (double s : samples) sum += s;
  return sum / static_cast<double>(samples.size());
}

double Signal::Rms() const {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (double s : samples) sum += s * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

bool Signal::AllFinite() const {
  return std::all_of(samples.begin(), samples.end(), [](double s) { return std::isfinite(s); });
}

std::vector<std::int16_t> Signal::ToPcm16() const {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // NaN and infinity become silence before the conversion to an integer.
    const double s = std::isfinite(samples[i]) ? samples[i] : 0.0;
    const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    pcm[i] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
  }
  return pcm;
}

}  // namespace sfx
