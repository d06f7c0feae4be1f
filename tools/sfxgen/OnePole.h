#pragma once

namespace sfx {

// One-pole filter, 6 dB per octave: enough to soften chip waves and to shape noise.
class OnePole {
 public:
  enum class Mode { LowPass, HighPass };

  OnePole(Mode mode, double cutoffHz);

  // The cutoff may move every sample (filter sweeps).
  void SetCutoff(double cutoffHz);
  double Process(double x);

 private:
  Mode mode;
  double coefficient = 1.0;
  double low = 0.0;
};

}  // namespace sfx
