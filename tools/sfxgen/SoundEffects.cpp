/*
 * Builds each effect as a sum of voices, then fades and levels it. Some effects fill in voice
 * settings through Tone and NoiseBurst and place them in time with Mix; the melodic ones borrow
 * the tunes' instruments through MixInstrument, and Unlock does both. Gains inside an effect set
 * just the balance between its parts, because Finish rescales the whole to the peak listed in All.
 */
#include "SoundEffects.h"

#include <utility>

#include "Sequencer.h"
#include "Voice.h"

namespace sfx {

namespace {

constexpr double kWhite = Signal::SampleRate;  // noise rate for plain white noise

// A voice placed at a time in the effect.
struct Part {
  Voice voice;
  double at = 0.0;
};

// Each voice is added at its own offset and the buffer grows to the latest end, so a part may
// outlast those listed after it. A part given without a time starts at 0.
Signal Mix(const std::vector<Part>& parts) {
  Signal out;
  for (const Part& p : parts) out.MixAt(p.voice.Render(), Signal::SamplesFor(p.at));
  return out;
}

// An instrument may consist of several voices; all of them start at the same moment and share the
// one gain on top of their own. Notes may overlap what is already in the buffer, since MixAt adds.
void MixInstrument(Signal& out, Instrument instrument, double pitch, double at, double seconds, double gain,
                   std::uint32_t seed = 7) {
  for (const Voice& v : Sequencer::VoicesFor(instrument, pitch, seconds, seed)) {
    out.MixAt(v.Render(), Signal::SamplesFor(at), gain);
  }
}

// Filters, vibrato and tremolo stay at the Voice defaults, which leave them off, so callers switch
// on what they need afterwards. A sweep of 0 spreads the glide over the whole sound.
Voice Tone(Wave wave, double fromHz, double toHz, double sweep, Envelope env, double gate, double gain = 1.0) {
  Voice v;
  v.wave = wave;
  v.startHz = fromHz;
  v.endHz = toHz;
  v.sweepSeconds = sweep;
  v.envelope = env;
  v.gateSeconds = gate;
  v.gain = gain;
  return v;
}

// For noise the pitch fields carry the noise rate; equal start and end values keep it constant.
Voice NoiseBurst(double rateHz, Envelope env, double gate, double gain, std::uint32_t seed) {
  Voice v = Tone(Wave::Noise, rateHz, rateHz, 0.0, env, gate, gain);
  v.seed = seed;
  return v;
}

Signal Jump() {
  Voice up = Tone(Wave::Square, 280.0, 760.0, 0.16, Envelope(0.004, 0.05, 0.6, 0.08), 0.12);
  up.duty = 0.25;
  up.lowPassHz = 5000.0;
  // Half the pitch of the square wave at both ends and the same sweep time, so it stays exactly an
  // octave below throughout the glide.
  Voice body = Tone(Wave::Sine, 140.0, 380.0, 0.16, Envelope(0.004, 0.05, 0.6, 0.08), 0.12, 0.4);
  return Mix({{up}, {body}});
}

Signal Death() {
  Voice hit = NoiseBurst(kWhite, Envelope(0.001, 0.05, 0.0, 0.01, 2.0), 0.06, 0.6, 11);
  hit.lowPassHz = 5000.0;
  // The glide is exponential: halfway, at 0.35 s, the pitch is about 262 Hz, the square root of
  // 760 times 90, before the vibrato moves it by up to 5 percent.
  Voice fall = Tone(Wave::Square, 760.0, 90.0, 0.7, Envelope(0.005, 0.1, 0.7, 0.2), 0.6);
  fall.vibratoHz = 9.0;
  fall.vibratoDepth = 0.05;
  fall.lowPassHz = 3000.0;
  fall.lowPassEndHz = 800.0;
  return Mix({{hit}, {fall, 0.03}});
}

Signal Burn() {
  Voice hiss = NoiseBurst(kWhite, Envelope(0.01, 0.2, 0.5, 0.3), 0.55, 1.0, 21);
  hiss.lowPassHz = 6000.0;
  hiss.lowPassEndHz = 1500.0;
  hiss.tremoloHz = 28.0;
  // The amplitude flutters between full level and 0.4 of it, 28 times a second.
  hiss.tremoloDepth = 0.6;
  Voice drop = Tone(Wave::Saw, 420.0, 120.0, 0.6, Envelope(0.01, 0.15, 0.6, 0.2), 0.5, 0.4);
  drop.lowPassHz = 1500.0;
  Voice crackle = NoiseBurst(900.0, Envelope(0.005, 0.3, 0.3, 0.2), 0.5, 0.3, 22);
  crackle.highPassHz = 1000.0;
  return Mix({{hiss}, {drop}, {crackle, 0.05}});
}

Signal Explosion() {
  Voice blast = NoiseBurst(kWhite, Envelope(0.002, 0.3, 0.35, 0.7, 2.0), 0.5, 1.0, 31);
  blast.lowPassHz = 4000.0;
  // The cutoff falls by equal ratios over the whole sound, passing about 894 Hz at its middle, so
  // the blast grows duller as it decays.
  blast.lowPassEndHz = 200.0;
  Voice rumble = NoiseBurst(400.0, Envelope(0.01, 0.4, 0.4, 0.6, 2.0), 0.6, 0.6, 32);
  rumble.lowPassHz = 800.0;
  Voice thump = Tone(Wave::Sine, 110.0, 35.0, 0.25, Envelope(0.001, 0.3, 0.0, 0.05, 2.0), 0.3, 0.9);
  return Mix({{blast}, {rumble}, {thump}});
}

Signal GunShot() {
  // The zero sustain lets the burst die away within the gate, leaving the longer, quieter tail to
  // be heard behind it.
  Voice crack = NoiseBurst(kWhite, Envelope(0.0005, 0.08, 0.0, 0.02, 2.0), 0.09, 1.0, 41);
  crack.highPassHz = 800.0;
  Voice zap = Tone(Wave::Square, 1200.0, 180.0, 0.12, Envelope(0.001, 0.12, 0.0, 0.03, 2.0), 0.13, 0.5);
  zap.lowPassHz = 4000.0;
  Voice thump = Tone(Wave::Sine, 160.0, 60.0, 0.1, Envelope(0.001, 0.1, 0.0, 0.02, 2.0), 0.11, 0.5);
  Voice tail = NoiseBurst(kWhite, Envelope(0.002, 0.2, 0.0, 0.05, 2.0), 0.2, 0.3, 42);
  tail.lowPassHz = 1500.0;
  return Mix({{crack}, {zap}, {thump}, {tail, 0.01}});
}

Signal BlowgunShot() {
  Voice puff = NoiseBurst(kWhite, Envelope(0.004, 0.1, 0.0, 0.04, 1.5), 0.11, 1.0, 51);
  puff.highPassHz = 1500.0;
  // With both filters set, the noise passes the low-pass first and then the high-pass, which
  // leaves mostly the band between 1500 and 5000 Hz.
  puff.lowPassHz = 5000.0;
  Voice whistle = Tone(Wave::Sine, 900.0, 1400.0, 0.1, Envelope(0.003, 0.08, 0.0, 0.02), 0.09, 0.25);
  return Mix({{puff}, {whistle, 0.01}});
}

Signal Door() {
  Voice creak = Tone(Wave::Saw, 110.0, 150.0, 0.45, Envelope(0.02, 0.1, 0.7, 0.15), 0.45);
  creak.vibratoHz = 18.0;
  creak.vibratoDepth = 0.08;
  creak.lowPassHz = 1200.0;
  // Thud and knock must keep the same start, 0.5 s, to be heard as one impact after the creak's
  // gate closes at 0.45 s.
  Voice thud = Tone(Wave::Sine, 120.0, 50.0, 0.12, Envelope(0.001, 0.15, 0.0, 0.03, 2.0), 0.16, 1.1);
  Voice knock = NoiseBurst(kWhite, Envelope(0.001, 0.06, 0.0, 0.02, 2.0), 0.07, 0.5, 61);
  knock.lowPassHz = 600.0;
  return Mix({{creak}, {thud, 0.5}, {knock, 0.5}});
}

Signal Treasure() {
  Signal out;
  const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.07 s apart but are held 0.08 s, so each runs slightly into the next; the last
    // starts at 0.21 s and rings longer.
    const double at = 0.07 * i;
    const double hold = i == 3 ? 0.3 : 0.08;
    MixInstrument(out, Instrument::Pulse, notes[i], at, hold, 0.8);
    // The bell doubles each note an octave higher, 12 semitones up.
    MixInstrument(out, Instrument::Bell, notes[i] + 12, at, hold, 0.3);
  }
  return out;
}

Signal Click() {
  Voice tick = Tone(Wave::Sine, 1400.0, 900.0, 0.03, Envelope(0.0008, 0.03, 0.0, 0.02, 2.0), 0.035);
  Voice edge = Tone(Wave::Square, 2800.0, 2800.0, 0.0, Envelope(0.0005, 0.015, 0.0, 0.01, 2.0), 0.016, 0.15);
  return Mix({{tick}, {edge}});
}

Signal Toast() {
  Signal out;
  MixInstrument(out, Instrument::Bell, 81, 0.0, 0.08, 1.0);   // A5
  MixInstrument(out, Instrument::Bell, 88, 0.09, 0.08, 1.0);  // E6
  return out;
}

Signal LevelComplete() {
  Signal out;
  const double run[] = {79, 84, 88};  // G5 C6 E6, then G6 held
  for (int i = 0; i < 3; ++i) MixInstrument(out, Instrument::Pulse, run[i], 0.11 * i, 0.1, 0.8);
  // The run has notes at 0, 0.11 and 0.22 s, so the chord falls on the next step, 0.33 s. A change
  // to the run's spacing must move all five start times below with it.
  MixInstrument(out, Instrument::Lead, 91, 0.33, 0.8, 0.8);
  MixInstrument(out, Instrument::Arp, 76, 0.33, 0.8, 0.5);   // E5
  MixInstrument(out, Instrument::Arp, 72, 0.33, 0.8, 0.5);   // C5
  MixInstrument(out, Instrument::Bass, 48, 0.33, 0.8, 0.6);  // C3
  MixInstrument(out, Instrument::Bell, 96, 0.33, 0.75, 0.35);
  return out;
}

Signal GameOver() {
  Signal out;
  const double notes[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
  for (int i = 0; i < 3; ++i) {
    MixInstrument(out, Instrument::Lead, notes[i], 0.25 * i, 0.22, 0.8);
    MixInstrument(out, Instrument::Bass, notes[i] - 24, 0.25 * i, 0.22, 0.5);
  }
  // Takes the first voice alone, so that its pitch can be bent before rendering; front() needs the
  // returned list to hold at least one voice.
  Voice last = Sequencer::VoicesFor(Instrument::Lead, 64, 0.6, 7).front();
  // A factor of 0.94 is a little more than a semitone down. It is taken from startHz, so it
  // follows whatever pitch the instrument was given.
  last.endHz = last.startHz * 0.94;  // sags at the end
  last.vibratoHz = 6.0;
  last.vibratoDepth = 0.012;
  out.MixAt(last.Render(), Signal::SamplesFor(0.75), 0.8);
  // Note 40 is 24 below the lead's 64, the same two octaves as in the loop above.
  MixInstrument(out, Instrument::Bass, 40, 0.75, 0.6, 0.5);
  return out;
}

Signal Gem() {
  Signal out;
  MixInstrument(out, Instrument::Pulse, 83, 0.0, 0.06, 0.8);  // B5
  MixInstrument(out, Instrument::Pulse, 88, 0.06, 0.2, 0.8);  // E6
  MixInstrument(out, Instrument::Bell, 100, 0.06, 0.05, 0.3);  // E7 sparkle
  return out;
}

Signal Unlock() {
  Voice clack = NoiseBurst(kWhite, Envelope(0.0005, 0.04, 0.0, 0.01, 2.0), 0.045, 0.7, 71);
  clack.highPassHz = 1200.0;
  Voice rumble = NoiseBurst(300.0, Envelope(0.1, 0.2, 0.7, 0.3), 0.9, 0.5, 72);
  rumble.lowPassHz = 400.0;
  Signal out = Mix({{clack}, {rumble, 0.05}});
  const double rise[] = {72, 76, 79, 84, 88, 91};  // C5 .. G6
  // The six notes start from 0.12 to 0.52 s, over the rumble that is already in the buffer.
  for (int i = 0; i < 6; ++i) MixInstrument(out, Instrument::Bell, rise[i], 0.12 + 0.08 * i, 0.08, 0.6);
  return out;
}

Signal Saw() {
  Voice whirr = Tone(Wave::Saw, 180.0, 180.0, 0.0, Envelope(0.03, 0.05, 0.9, 0.1), 0.4);
  whirr.vibratoHz = 14.0;
  whirr.vibratoDepth = 0.05;
  whirr.lowPassHz = 3500.0;
  Voice grind = NoiseBurst(kWhite, Envelope(0.03, 0.05, 0.9, 0.1), 0.4, 0.5, 81);
  grind.highPassHz = 2500.0;
  grind.tremoloHz = 30.0;
  // The noise level swings between full and half, 30 times a second.
  grind.tremoloDepth = 0.5;
  return Mix({{whirr}, {grind}});
}

Signal TurretShot() {
  Voice pew = Tone(Wave::Square, 900.0, 160.0, 0.2, Envelope(0.001, 0.05, 0.6, 0.12), 0.18);
  pew.lowPassHz = 3500.0;
  Voice burst = NoiseBurst(kWhite, Envelope(0.0005, 0.06, 0.0, 0.01, 2.0), 0.06, 0.6, 91);
  burst.highPassHz = 600.0;
  Voice thump = Tone(Wave::Sine, 90.0, 45.0, 0.1, Envelope(0.001, 0.12, 0.0, 0.02, 2.0), 0.12, 0.6);
  return Mix({{pew}, {burst}, {thump}});
}

Signal Flap() {
  std::vector<Part> parts;
  for (int i = 0; i < 2; ++i) {
    // A different seed for each beat, 101 and 102, gives the two flaps separate noise.
    Voice beat = NoiseBurst(3000.0, Envelope(0.015, 0.07, 0.0, 0.04, 1.5), 0.09, 1.0, 101 + i);
    beat.lowPassHz = 1200.0;
    beat.lowPassEndHz = 400.0;
    Voice body = Tone(Wave::Triangle, 300.0, 200.0, 0.1, Envelope(0.015, 0.07, 0.0, 0.03, 1.5), 0.09, 0.2);
    parts.push_back({beat, 0.17 * i});
    parts.push_back({body, 0.17 * i});
  }
  return Mix(parts);
}

Signal Error() {
  std::vector<Part> parts;
  const double gates[] = {0.12, 0.16};
  for (int i = 0; i < 2; ++i) {
    // Two close pitches beat against each other: a rough, unmistakable "no".
    for (double hz : {155.0, 150.0}) {
      // 155 and 150 Hz differ by 5, so the pair swells and fades five times a second. Equal start
      // and end pitches keep that rate steady.
      Voice buzz = Tone(Wave::Square, hz, hz, 0.0, Envelope(0.003, 0.03, 0.8, 0.04), gates[i], 0.6);
      buzz.lowPassHz = 2000.0;
      parts.push_back({buzz, 0.17 * i});
    }
  }
  return Mix(parts);
}

}  // namespace

// The order matters: the fade and its offset removal change the peak, so the level is set last.
// Scaling afterwards keeps the zero edges at zero. The fades are 66 samples in and 176 out.
void SoundEffects::Finish(Signal& signal, double peakDb) {
  signal.FadeEdges(0.003, 0.008);
  signal.NormalizePeak(peakDb);
}

// Renders everything anew on each call. The peaks differ per effect, from -2 dB for the explosion
// to -8 dB for the saw, and so set how loud the effects are against each other.
std::vector<SoundEffects::Effect> SoundEffects::All() {
  std::vector<Effect> effects = {
      {"jump", Jump(), -3.0},
      {"death", Death(), -6.0},
      {"burn", Burn(), -3.0},
      {"explosion", Explosion(), -2.0},
      {"gun_shot", GunShot(), -3.0},
      {"blowgun_shot", BlowgunShot(), -4.0},
      {"door", Door(), -3.0},
      {"treasure", Treasure(), -3.0},
      {"click", Click(), -6.0},
      {"toast", Toast(), -5.0},
      {"level_complete", LevelComplete(), -3.0},
      {"game_over", GameOver(), -3.0},
      {"gem", Gem(), -3.0},
      {"unlock", Unlock(), -3.0},
      {"saw", Saw(), -8.0},
      {"turret_shot", TurretShot(), -3.0},
      {"flap", Flap(), -5.0},
      {"error", Error(), -7.0},
  };
  for (Effect& e : effects) Finish(e.signal, e.peakDb);
  return effects;
}

}  // namespace sfx
