/*
 * Renders a voice sample by sample: the gliding pitch drives one oscillator, whose output passes
 * the low-pass, then the high-pass, and is scaled by envelope, tremolo and gain.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "OnePole.h"

namespace sfx {

Signal Voice::Render() const {
  const double total = Seconds();
  Signal out(Signal::SamplesFor(total));
  Oscillator osc(wave, duty, seed);
  std::optional<OnePole> low;
  std::optional<OnePole> high;
  if (lowPassHz > 0.0) low.emplace(OnePole::Mode::LowPass, lowPassHz);
  if (highPassHz > 0.0) high.emplace(OnePole::Mode::HighPass, highPassHz);
  const double sweep = sweepSeconds > 0.0 ? sweepSeconds : total;
  // A zero or negative pitch at either end gives ratio 1 and no glide; 280 to 760 Hz passes 461 Hz
  // halfway.
  const double ratio = startHz > 0.0 && endHz > 0.0 ? endHz / startHz : 1.0;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / Signal::SampleRate;
    const double x = std::min(t / sweep, 1.0);
    double hz = startHz * std::pow(ratio, x);
    if (vibratoHz > 0.0) hz *= 1.0 + vibratoDepth * std::sin(2.0 * std::numbers::pi * vibratoHz * t);
    double v = osc.Next(hz);
    if (low) {
      if (lowPassEndHz > 0.0) low->SetCutoff(lowPassHz * std::pow(lowPassEndHz / lowPassHz, t / total));
      v = low->Process(v);
    }
    if (high) v = high->Process(v);
    double amp = envelope.Level(t, gateSeconds);
    // Depth 0.6 moves the factor between 1 and 0.4, so tremolo never raises the level.
    if (tremoloHz > 0.0) amp *= 1.0 - tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * tremoloHz * t));
    out[i] = gain * amp * v;
  }
  return out;
}

}  // namespace sfx
