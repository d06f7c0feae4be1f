#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace sfx {

namespace {

// Band-limits the jumps of square and saw waves; without it the high notes
// alias audibly at 22050 Hz.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed)
    : wave(wave), duty(std::clamp(duty, 0.05, 0.95)), noise(seed) {
  held = wave == Wave::Noise ? noise.Next() : 0.0;
}

double Oscillator::Next(double frequency) {
  const double dt = std::clamp(frequency / Signal::SampleRate, 0.0, 1.0);
  const double t = phase;
  double value = 0.0;
  switch (wave) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Wave::Triangle:
      // Starts at zero and rises, like the sine, so a note starts silently.
      value = t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
      break;
    case Wave::Saw:
      value = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Wave::Square: {
      value = t < duty ? 1.0 : -1.0;
      value += PolyBlep(t, dt);
      value -= PolyBlep(std::fmod(t + 1.0 - duty, 1.0), dt);
      // A pulse narrower than half carries a constant offset; take it out.
      value -= 2.0 * duty - 1.0;
      break;
    }
    case Wave::Noise:
      value = held;
      break;
  }
  phase += dt;
  if (phase >= 1.0) {
    phase -= std::floor(phase);
    if (wave == Wave::Noise) held = noise.Next();
  }
  if (wave == Wave::Noise && dt >= 1.0) held = noise.Next();
  return value;
}

}  // namespace sfx
