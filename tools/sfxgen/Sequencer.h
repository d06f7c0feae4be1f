#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Signal.h"
#include "Voice.h"

namespace sfx {

enum class Instrument { Lead, Pulse, Arp, Bell, Bass, Kick, Snare, Hat, OpenHat };

// Pitch is a MIDI note number (60 = middle C); start and length are in beats.
struct Note {
  int pitch = 60;
  double start = 0.0;
  double length = 1.0;
  double velocity = 1.0;
};

struct Track {
  Instrument instrument = Instrument::Lead;
  double gain = 1.0;
  std::vector<Note> notes;
};

// Plays a loop of tracks. Every note is rendered on its own and added with
// wrap-around, so tails that run past the loop's end sound at its start: the
// file repeats exactly as the tune would go on, without a click at the seam.
//
// Tunes are written as text; a mistake in it is kept in Errors() and the
// tune refuses to be written.
class Sequencer {
 public:
  Sequencer(double bpm, double loopBeats);

  // "E5:.5 G5:.5 C6:1 -:1": note or rest "-", colon, length in beats, one
  // after the other from `startBeat`; names are C..B with # or b and an octave.
  void AddMelody(Instrument instrument, double gain, std::string_view text, int transpose = 0,
                 double startBeat = 0.0);
  // Chords "C:4 Am:2 G7:2" (major, m minor, 7 dominant seventh), a pattern of
  // eighth notes per chord: R root, O root an octave up, F fifth, T third,
  // '.' holds the previous note, '-' rests. The pattern restarts with every chord.
  void AddBass(double gain, std::string_view chords, std::string_view pattern, int octave = 2);
  // Broken chords: chord tones up and down, one every `stepBeats`.
  void AddArpeggio(Instrument instrument, double gain, std::string_view chords, double stepBeats, int octave = 4);
  // Sixteenth-note pattern repeated over the loop: 'x' a hit, 'o' a soft hit, '.' nothing.
  void AddDrum(Instrument instrument, double gain, std::string_view pattern);

  const std::string& Errors() const { return errors; }
  double SamplesPerBeat() const;
  std::size_t LoopSamples() const;

  Signal RenderLoop() const;
  // The plain timeline of `copies` loops back to back, without wrap-around:
  // the middle copy of it must equal RenderLoop() if the loop is seamless.
  Signal RenderLinear(int copies) const;
  // Largest difference between the rendered loop and the middle of a linear
  // rendering of three loops; zero up to rounding when the seam is clean.
  double SeamError() const;

  static double PitchToHz(double pitch);
  static std::vector<Voice> VoicesFor(Instrument instrument, double pitch, double seconds, std::uint32_t seed);

 private:
  struct Chord {
    int root = 0;  // semitones above C
    std::vector<int> tones;
    double beats = 0.0;
  };

  std::vector<Chord> ParseChords(std::string_view text);
  void Fail(const std::string& message);
  template <typename Sink>
  void ForEachVoice(Sink&& sink) const;

  double bpm;
  double loopBeats;
  std::vector<Track> tracks;
  std::string errors;
};

}  // namespace sfx
