/*
 * Moves a running value part of the way to each sample; the high-pass returns the remainder.
 */
#include "OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace sfx {

OnePole::OnePole(Mode mode, double cutoffHz) : mode(mode) { SetCutoff(cutoffHz); }

void OnePole::SetCutoff(double cutoffHz) {
  // This range keeps the coefficient between 0 and 1, so low cannot overshoot its input.
  const double fc = std::clamp(cutoffHz, 1.0, Signal::SampleRate * 0.49);
  coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / Signal::SampleRate);
}

double OnePole::Process(double x) {
  low += coefficient * (x - low);
  return mode == Mode::LowPass ? low : x - low;
}

}  // namespace sfx
