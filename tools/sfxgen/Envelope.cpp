/*
 * Shapes a note's loudness: Level follows attack, decay and sustain until the gate ends, then
 * fades from the level reached there.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace sfx {

Envelope::Envelope(double attack, double decay, double sustain, double release, double curve)
    : attack(std::max(attack, 0.0)),
      decay(std::max(decay, 0.0)),
      sustain(std::clamp(sustain, 0.0, 1.0)),
      release(std::max(release, 0.0)),
      curve(std::max(curve, 0.1)) {}

double Envelope::HeldLevel(double t) const {
  // With a zero attack or decay the comparison fails for any t from 0 up, so neither division
  // meets a zero.
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) return sustain + (1.0 - sustain) * std::pow(1.0 - t / decay, curve);
  return sustain;
}

double Envelope::Level(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (t < gate) return HeldLevel(t);
  if (release <= 0.0) return 0.0;
  const double x = (t - gate) / release;
  if (x >= 1.0) return 0.0;
  return HeldLevel(gate) * std::pow(1.0 - x, curve);
}

}  // namespace sfx
