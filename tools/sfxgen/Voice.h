#pragma once

#include <cstdint>

#include "Envelope.h"
#include "Oscillator.h"
#include "Signal.h"

namespace sfx {

// One oscillator through an envelope and optional filters: the building block
// of every sound effect and of every instrument of the tunes.
struct Voice {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  // Pitch glides exponentially from startHz to endHz over sweepSeconds
  // (the whole sound when 0), then holds.
  double startHz = 440.0;
  double endHz = 440.0;
  double sweepSeconds = 0.0;
  // Vibrato rate and depth as a fraction of the pitch.
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;
  // Tremolo rate and depth (0..1) on the amplitude.
  double tremoloHz = 0.0;
  double tremoloDepth = 0.0;
  Envelope envelope;
  double gateSeconds = 0.1;
  // 0 leaves a filter out; the low-pass cutoff glides from lowPassHz to
  // lowPassEndHz (when set) over the whole sound.
  double lowPassHz = 0.0;
  double lowPassEndHz = 0.0;
  double highPassHz = 0.0;
  double gain = 1.0;
  std::uint32_t seed = 1;

  double Seconds() const { return envelope.Length(gateSeconds); }
  Signal Render() const;
};

}  // namespace sfx
