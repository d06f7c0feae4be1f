#pragma once

namespace sfx {

// Attack-decay-sustain-release. The gate is how long the note is held; the
// release starts from whatever level the gate ended at, so a short gate inside
// the attack or decay still ends smoothly.
class Envelope {
 public:
  Envelope() = default;
  Envelope(double attack, double decay, double sustain, double release, double curve = 1.0);

  // Level in [0, 1] at `t` seconds after the note started.
  double Level(double t, double gate) const;

  // Seconds until the level is back at zero for good.
  double Length(double gate) const { return gate + release; }

 private:
  double HeldLevel(double t) const;

  double attack = 0.005;
  double decay = 0.05;
  double sustain = 1.0;
  double release = 0.02;
  // 1 is linear; above 1 the decay and release fall fast and then linger.
  double curve = 1.0;
};

}  // namespace sfx
