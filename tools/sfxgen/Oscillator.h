#pragma once

#include <cstdint>

#include "Noise.h"

namespace sfx {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One waveform with a running phase; the frequency may change every sample,
// which is what makes pitch sweeps and vibrato click-free.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double duty = 0.5, std::uint32_t seed = 1);

  // Advances one sample at `frequency` Hz and returns a value in about [-1, 1].
  // For noise the frequency is the rate at which a new random value is held
  // (chip-style noise); at or above the sample rate it is plain white noise.
  double Next(double frequency);

 private:
  Wave wave;
  double duty;
  double phase = 0.0;
  double held = 0.0;
  Noise noise;
};

}  // namespace sfx
