/*
 * Turns tunes written as text into a loop of sound. The Add methods parse their text into tracks
 * of notes, with starts and lengths in beats; ForEachVoice then renders the voices of each note,
 * and RenderLoop or RenderLinear mixes them at sample offsets. Mistakes in the text do not stop
 * the work: Fail joins them into one message. The order in which tracks are added matters, because
 * it decides the noise seed of each note.
 */
#include "Sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace sfx {

namespace {

// The pieces are views into the caller's text and must not outlive it. Bar lines count as spaces,
// so they may stand anywhere between notes and are not checked against the beat.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

std::optional<double> ParseNumber(std::string_view s) {
  // from_chars wants a digit first; ".5" is how tunes are written.
  std::string buffer(s);
  if (!buffer.empty() && buffer[0] == '.') buffer.insert(buffer.begin(), '0');
  double value = 0.0;
  const char* end = buffer.data() + buffer.size();
  auto [ptr, ec] = std::from_chars(buffer.data(), end, value);
  // The whole text must be used up, so "4x" is an error and not 4.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "C", "F#", "Bb": semitones above C, and how many characters were used.
std::optional<std::pair<int, std::size_t>> ParsePitchClass(std::string_view s) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return std::nullopt;
  int semis = kSemitones[s[0] - 'A'];
  std::size_t used = 1;
  if (s.size() > 1 && s[1] == '#') {
    ++semis;
    ++used;
  } else if (s.size() > 1 && s[1] == 'b') {
    // The result may leave 0..11, and the octave sum still comes out right: Cb4 is 60 - 1 = 59,
    // the same pitch as B3.
    --semis;
    ++used;
  }
  return std::pair{semis, used};
}

}  // namespace

Sequencer::Sequencer(double bpm, double loopBeats) : bpm(bpm), loopBeats(loopBeats) {
  // Only recorded: the object is still built, and the error text tells that the tune is unusable.
  if (bpm <= 0.0 || loopBeats <= 0.0) Fail("tempo and loop length must be positive");
}

void Sequencer::Fail(const std::string& message) {
  if (!errors.empty()) errors += "; ";
  errors += message;
}

double Sequencer::SamplesPerBeat() const { return Signal::SampleRate * 60.0 / bpm; }

std::size_t Sequencer::LoopSamples() const {
  return static_cast<std::size_t>(std::lround(loopBeats * SamplesPerBeat()));
}

// Pitches are MIDI note numbers: 69 is A4 at 440 Hz, and 12 more doubles the frequency, so 81
// gives 880 Hz.
double Sequencer::PitchToHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

// Notes are "name:beats" and follow one another from startBeat; "-" is a rest. "A4:1 -:.5 C5:.5"
// puts pitch 69 at beat 0 and pitch 72 at beat 1.5.
void Sequencer::AddMelody(Instrument instrument, double gain, std::string_view text, int transpose,
                          double startBeat) {
  Track track{instrument, gain, {}};
  double at = startBeat;
  for (std::string_view token : Tokens(text)) {
    const std::size_t colon = token.find(':');
    const auto length = colon == std::string_view::npos ? std::nullopt : ParseNumber(token.substr(colon + 1));
    if (!length || *length <= 0.0) {
      Fail("bad note '" + std::string(token) + "'");
      // Without a length there is nothing to advance by, so later notes move forward and the
      // length check below may report a second error. A bad name with a good length keeps its
      // time.
      continue;
    }
    const std::string_view name = token.substr(0, colon);
    if (name != "-") {
      const auto pc = ParsePitchClass(name);
      const auto octave = pc ? ParseNumber(name.substr(pc->second)) : std::nullopt;
      if (!octave || *octave != std::floor(*octave)) {
        Fail("bad note name '" + std::string(name) + "'");
      } else {
        const int pitch = 12 * (static_cast<int>(*octave) + 1) + pc->first + transpose;
        track.notes.push_back({pitch, at, *length, 1.0});
      }
    }
    at += *length;
  }
  // Only a melody that starts at beat 0 must fill the loop exactly; one with a later start may
  // have any length. The tolerance absorbs rounding from adding fractions of a beat.
  if (std::abs(at - startBeat - loopBeats) > 1e-9 && startBeat == 0.0) {
    Fail("melody lasts " + std::to_string(at - startBeat) + " beats, loop is " + std::to_string(loopBeats));
  }
  tracks.push_back(std::move(track));
}

// Chords are "root, quality, colon, beats": "F#m:4" gives root 6, tones 0, 3, 7 and 4 beats. A
// rejected chord adds nothing to the total, so it usually brings a length error as well.
std::vector<Sequencer::Chord> Sequencer::ParseChords(std::string_view text) {
  std::vector<Chord> chords;
  double total = 0.0;
  for (std::string_view token : Tokens(text)) {
    const std::size_t colon = token.find(':');
    const auto pc = ParsePitchClass(token);
    const auto beats = colon == std::string_view::npos ? std::nullopt : ParseNumber(token.substr(colon + 1));
    if (!pc || !beats || *beats <= 0.0) {
      Fail("bad chord '" + std::string(token) + "'");
      continue;
    }
    const std::string_view quality = token.substr(pc->second, colon - pc->second);
    Chord chord{pc->first, {}, *beats};
    if (quality.empty()) {
      chord.tones = {0, 4, 7};
    } else if (quality == "m") {
      chord.tones = {0, 3, 7};
    } else if (quality == "7") {
      chord.tones = {0, 4, 7, 10};
    } else {
      Fail("bad chord quality '" + std::string(token) + "'");
      continue;
    }
    total += *beats;
    chords.push_back(std::move(chord));
  }
  if (std::abs(total - loopBeats) > 1e-9) {
    Fail("chords last " + std::to_string(total) + " beats, loop is " + std::to_string(loopBeats));
  }
  return chords;
}

// The pattern has one character per half beat and starts again with each chord. With "R.O." a
// chord of 4 beats has 8 steps: the root at 0, its octave at 1, then the same again from beat 2,
// each held for one beat before the final shortening.
void Sequencer::AddBass(double gain, std::string_view chordText, std::string_view pattern, int octave) {
  const std::vector<Chord> chords = ParseChords(chordText);
  if (pattern.empty()) {
    Fail("empty bass pattern");
    return;
  }
  constexpr double kStep = 0.5;
  Track track{Instrument::Bass, gain, {}};
  double at = 0.0;
  for (const Chord& chord : chords) {
    const int base = 12 * (octave + 1) + chord.root;
    const auto steps = static_cast<std::size_t>(std::lround(chord.beats / kStep));
    for (std::size_t s = 0; s < steps; ++s) {
      const char c = pattern[s % pattern.size()];
      int pitch = 0;
      switch (c) {
        case 'R': pitch = base; break;
        case 'O': pitch = base + 12; break;
        case 'F': pitch = base + 7; break;
        // The second tone is the third of the chord, 3 or 4 semitones up, so the same pattern fits
        // minor and major.
        case 'T': pitch = base + chord.tones[1]; break;
        case '.':
          // Holding lengthens the note before, within the chord.
          if (s > 0 && !track.notes.empty() && track.notes.back().start >= at) track.notes.back().length += kStep;
          continue;
        case '-': continue;
        default:
          Fail(std::string("bad bass step '") + c + "'");
          // Leaving here drops the whole track, including the notes already made.
          return;
      }
      track.notes.push_back({pitch, at + static_cast<double>(s) * kStep, kStep, 1.0});
    }
    at += chord.beats;
  }
  for (Note& n : track.notes) n.length *= 0.9;  // a small gap keeps the bass bouncy
  tracks.push_back(std::move(track));
}

void Sequencer::AddArpeggio(Instrument instrument, double gain, std::string_view chordText, double stepBeats,
                            int octave) {
  const std::vector<Chord> chords = ParseChords(chordText);
  if (stepBeats <= 0.0) {
    Fail("arpeggio step must be positive");
    return;
  }
  Track track{instrument, gain, {}};
  double at = 0.0;
  for (const Chord& chord : chords) {
    // Up through the chord and the octave, then back down.
    std::vector<int> shape = chord.tones;
    shape.push_back(12);
    // Stops before the root, which the next round plays: a major chord gives 0, 4, 7, 12, 7, 4 and
    // then 0 again, with no note struck twice in a row.
    for (std::size_t i = chord.tones.size() - 1; i > 0; --i) shape.push_back(chord.tones[i]);
    const int base = 12 * (octave + 1) + chord.root;
    const auto steps = static_cast<std::size_t>(std::lround(chord.beats / stepBeats));
    for (std::size_t s = 0; s < steps; ++s) {
      track.notes.push_back(
          {base + shape[s % shape.size()], at + static_cast<double>(s) * stepBeats, stepBeats * 0.8, 1.0});
    }
    at += chord.beats;
  }
  tracks.push_back(std::move(track));
}

void Sequencer::AddDrum(Instrument instrument, double gain, std::string_view pattern) {
  if (pattern.empty()) {
    Fail("empty drum pattern");
    return;
  }
  constexpr double kStep = 0.25;
  Track track{instrument, gain, {}};
  // The pattern repeats until the loop is full and is cut off there, so 16 characters cover 4
  // beats and a loop of 16 beats plays them four times.
  const auto steps = static_cast<std::size_t>(std::lround(loopBeats / kStep));
  for (std::size_t s = 0; s < steps; ++s) {
    const char c = pattern[s % pattern.size()];
    if (c == '.') continue;
    if (c != 'x' && c != 'o') {
      Fail(std::string("bad drum step '") + c + "'");
      return;
    }
    // The drum cases in VoicesFor set their own frequencies and gate times, so pitch 60 and the
    // step length do not shape their sound.
    track.notes.push_back({60, static_cast<double>(s) * kStep, kStep, c == 'x' ? 1.0 : 0.5});
  }
  tracks.push_back(std::move(track));
}

// A note may need several voices, which ForEachVoice mixes at the same offset. Settings made
// before a copy of v is taken carry over to the second voice; later ones do not.
std::vector<Voice> Sequencer::VoicesFor(Instrument instrument, double pitch, double seconds, std::uint32_t seed) {
  const double hz = PitchToHz(pitch);
  std::vector<Voice> voices;
  Voice v;
  v.startHz = v.endHz = hz;
  v.gateSeconds = seconds;
  v.seed = seed;
  switch (instrument) {
    case Instrument::Lead:
    case Instrument::Pulse:
      v.wave = Wave::Square;
      v.duty = instrument == Instrument::Lead ? 0.5 : 0.25;
      v.envelope = Envelope(0.006, 0.09, 0.55, 0.07, 1.5);
      // A note of 0.5 s is held for 0.46 s and fades over 0.07 s, so its tail slightly overlaps
      // the next note.
      v.gateSeconds = seconds * 0.92;
      // Vibrato only on long notes, as a player would.
      if (seconds > 0.4) {
        v.vibratoHz = 5.5;
        v.vibratoDepth = 0.004;
      }
      v.lowPassHz = 4500.0;
      voices.push_back(v);
      break;
    case Instrument::Arp:
      v.wave = Wave::Square;
      v.duty = 0.125;
      v.envelope = Envelope(0.003, 0.1, 0.25, 0.05, 2.0);
      v.lowPassHz = 3000.0;
      voices.push_back(v);
      break;
    case Instrument::Bell: {
      v.wave = Wave::Sine;
      v.envelope = Envelope(0.004, 0.7, 0.12, 0.25, 2.5);
      voices.push_back(v);
      Voice overtone = v;
      overtone.startHz = overtone.endHz = hz * 2.0;
      overtone.envelope = Envelope(0.002, 0.25, 0.0, 0.05, 2.5);
      overtone.gain = 0.35;
      voices.push_back(overtone);
      break;
    }
    case Instrument::Bass: {
      v.wave = Wave::Triangle;
      v.envelope = Envelope(0.004, 0.12, 0.75, 0.05, 1.5);
      voices.push_back(v);
      // Phone speakers hardly play the fundamental; a soft square gives the
      // bass harmonics that they can.
      Voice edge = v;
      edge.wave = Wave::Square;
      edge.lowPassHz = 1200.0;
      edge.gain = 0.22;
      voices.push_back(edge);
      break;
    }
    case Instrument::Kick: {
      v.startHz = 150.0;
      v.endHz = 48.0;
      v.sweepSeconds = 0.07;
      // Sustain is zero and attack plus decay, 0.161 s, fit inside the gate of 0.18 s, so the hit
      // has died away before the release. The other drum voices keep the same rule; a longer decay
      // needs a longer gate.
      v.envelope = Envelope(0.001, 0.16, 0.0, 0.02, 2.0);
      v.gateSeconds = 0.18;
      voices.push_back(v);
      Voice click;
      click.wave = Wave::Noise;
      // At the sample rate the oscillator draws a new random value for every sample, which is
      // plain white noise.
      click.startHz = click.endHz = Signal::SampleRate;
      click.highPassHz = 2000.0;
      click.envelope = Envelope(0.0005, 0.012, 0.0, 0.005);
      click.gateSeconds = 0.013;
      click.gain = 0.3;
      click.seed = seed;
      voices.push_back(click);
      break;
    }
    case Instrument::Snare: {
      v.wave = Wave::Noise;
      v.startHz = v.endHz = Signal::SampleRate;
      v.highPassHz = 1500.0;
      v.lowPassHz = 8000.0;
      v.envelope = Envelope(0.001, 0.14, 0.0, 0.02, 2.0);
      v.gateSeconds = 0.15;
      voices.push_back(v);
      Voice body;
      body.wave = Wave::Triangle;
      body.startHz = 190.0;
      body.endHz = 160.0;
      body.envelope = Envelope(0.001, 0.07, 0.0, 0.01, 2.0);
      body.gateSeconds = 0.08;
      body.gain = 0.5;
      voices.push_back(body);
      break;
    }
    case Instrument::Hat:
    case Instrument::OpenHat:
      v.wave = Wave::Noise;
      v.startHz = v.endHz = Signal::SampleRate;
      v.highPassHz = 7000.0;
      v.envelope = Envelope(0.0005, instrument == Instrument::Hat ? 0.035 : 0.15, 0.0, 0.01, 2.0);
      v.gateSeconds = instrument == Instrument::Hat ? 0.04 : 0.16;
      voices.push_back(v);
      break;
  }
  return voices;
}

// Starts from the same seed on each call, so RenderLoop and RenderLinear get identical sounds and
// SeamError can compare them sample by sample.
template <typename Sink>
void Sequencer::ForEachVoice(Sink&& sink) const {
  const double secondsPerBeat = 60.0 / bpm;
  std::uint32_t seed = 12345;
  for (const Track& track : tracks) {
    for (const Note& note : track.notes) {
      // Steps once per note, so repeated drum hits differ in their noise. Inserting a note changes
      // the seeds of all notes after it.
      seed = seed * 1664525u + 1013904223u;
      // Rounded from the position in the loop, not added up note by note, so rounding errors do
      // not build up.
      const auto offset = static_cast<std::size_t>(std::lround(note.start * SamplesPerBeat()));
      for (const Voice& voice : VoicesFor(track.instrument, note.pitch, note.length * secondsPerBeat, seed)) {
        sink(voice.Render(), offset, track.gain * note.velocity);
      }
    }
  }
}

Signal Sequencer::RenderLoop() const {
  Signal loop(LoopSamples());
  ForEachVoice([&](const Signal& s, std::size_t offset, double gain) { loop.MixWrapped(s, offset, gain); });
  return loop;
}

Signal Sequencer::RenderLinear(int copies) const {
  const std::size_t n = LoopSamples();
  Signal line(n * static_cast<std::size_t>(std::max(copies, 0)));
  ForEachVoice([&](const Signal& s, std::size_t offset, double gain) {
    // Copies are spaced by the rounded loop length in samples, exactly as a player repeating the
    // loop would space them.
    for (int c = 0; c < copies; ++c) line.MixAt(s, offset + n * static_cast<std::size_t>(c), gain);
  });
  return line;
}

// The middle of three copies already holds the tails of the copy before it, as a repeating loop
// does, so the loop should match it up to rounding. Only one copy comes before it, so the
// comparison needs sounds that end within the copy after their own.
double Sequencer::SeamError() const {
  const Signal loop = RenderLoop();
  const Signal line = RenderLinear(3);
  const std::size_t n = loop.Size();
  double worst = 0.0;
  for (std::size_t i = 0; i < n; ++i) worst = std::max(worst, std::abs(loop[i] - line[n + i]));
  return worst;
}

}  // namespace sfx
