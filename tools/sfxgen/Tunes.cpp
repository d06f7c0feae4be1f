/*
 * Writes the tunes down as text and hands them to a Sequencer each; nothing is rendered here.
 * Within a tune the arpeggio, where there is one, and the bass read the same chord string, so the
 * harmony is changed in one place. The chords and each melody add up to exactly the beats given to
 * the constructor, and an edit must keep those sums equal or the parts drift apart at the loop's
 * end.
 */
#include "Tunes.h"

namespace sfx {

namespace {

// C major, 140 beats a minute (9450 samples a beat), 16 bars: bright and busy.
Sequencer Play1() {
  // 16 bars of 4 beats make 64 beats, or 604800 samples at 9450 a beat, about 27.4 s.
  Sequencer s(140.0, 64.0);
  const char* chords =
      "C:4 Am:4 F:4 G:4 | C:4 Am:4 F:4 G:4 | F:4 G:4 Em:4 Am:4 | F:4 G:4 C:4 G:4";
  s.AddMelody(Instrument::Lead, 0.30,
              "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 | A5:.5 G5:.5 E5:.5 C5:.5 E5:1 -:1 |"
              "F5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1 | G5:1.5 F5:.5 E5:.5 D5:.5 B4:1 |"
              "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 B5:.5 G5:.5 | A5:1 E5:.5 A5:.5 C6:1 B5:.5 A5:.5 |"
              "F5:.5 G5:.5 A5:.5 C6:.5 D6:1 C6:.5 A5:.5 | G5:2 D5:.5 E5:.5 F5:.5 G5:.5 |"
              "A5:1.5 G5:.5 F5:1 A5:1 | B5:1.5 A5:.5 G5:1 B5:1 |"
              "G5:.5 B5:.5 E6:1 D6:.5 B5:.5 G5:1 | A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1 |"
              "C6:1 A5:.5 C6:.5 F6:1 E6:.5 D6:.5 | D6:1 B5:.5 D6:.5 G6:1 F6:.5 D6:.5 |"
              "E6:1.5 D6:.5 C6:.5 G5:.5 E5:1 | D5:.5 E5:.5 F5:.5 G5:.5 B5:.5 A5:.5 G5:1");
  // A step of half a beat gives eight arpeggio notes on each four-beat chord.
  s.AddArpeggio(Instrument::Arp, 0.12, chords, 0.5, 4);
  // Eight eighth notes fill the four beats of a chord exactly, so the pattern plays once per
  // chord.
  s.AddBass(0.55, chords, "ROFOROFO");
  // Sixteen sixteenths are one bar, so this repeats 16 times in the loop; the hits fall on beats 1
  // and 3 and half a beat after 3.
  s.AddDrum(Instrument::Kick, 0.65, "x.......x.x.....");
  s.AddDrum(Instrument::Snare, 0.35, "....x.......x...");
  s.AddDrum(Instrument::Hat, 0.18, "x.o.x.o.x.o.x.oo");
  return s;
}

// F major, 150 beats a minute (8820 samples a beat), 16 bars: a bouncy chase.
Sequencer Play2() {
  Sequencer s(150.0, 64.0);
  const char* chords =
      "F:4 Dm:4 Bb:4 C:4 | F:4 Dm:4 Gm:2 C:2 F:4 | Bb:4 C:4 Am:4 Dm:4 | Bb:4 C:4 F:4 C:4";
  s.AddMelody(Instrument::Pulse, 0.32,
              "C5:.5 F5:.5 A5:.5 F5:.5 C6:1 A5:1 | D5:.5 F5:.5 A5:.5 D6:1 C6:.5 A5:1 |"
              "Bb5:.5 A5:.5 G5:.5 F5:.5 D5:1 F5:1 | E5:.5 G5:.5 C6:.5 E6:.5 D6:1 C6:1 |"
              "A5:.75 A5:.25 C6:.5 A5:.5 F5:1 G5:1 | A5:.75 A5:.25 D6:.5 C6:.5 A5:1 F5:1 |"
              "G5:.5 Bb5:.5 D6:1 C6:.5 Bb5:.5 G5:1 | F5:2 -:1 C5:.5 E5:.5 |"
              "F5:.5 D5:.5 F5:.5 Bb5:.5 D6:1.5 C6:.5 | E5:.5 C5:.5 E5:.5 G5:.5 C6:1.5 Bb5:.5 |"
              "A5:.5 E5:.5 A5:.5 C6:.5 E6:1 D6:1 | D6:.5 C6:.5 A5:.5 F5:.5 D5:1 A5:1 |"
              "Bb5:1 D6:.5 F6:.5 D6:1 Bb5:1 | C6:1 E6:.5 G6:.5 E6:1 C6:1 |"
              "F6:1.5 C6:.5 A5:.5 C6:.5 F5:1 | G5:.5 A5:.5 Bb5:.5 C6:.5 E5:1 -:1");
  s.AddArpeggio(Instrument::Arp, 0.10, chords, 0.25, 4);
  // The pattern restarts with each chord, so the two-beat Gm and C in bar 7 play just the first
  // half, RORO, and never reach the fifth.
  s.AddBass(0.55, chords, "RORORFOF");
  s.AddDrum(Instrument::Kick, 0.6, "x...x...x...x...");
  s.AddDrum(Instrument::Snare, 0.32, "....x.......x..o");
  // The hats sit at steps 2, 6, 10 and 14, halfway between the kicks at 0, 4, 8 and 12.
  s.AddDrum(Instrument::Hat, 0.16, "..x...x...x...x.");
  return s;
}

// D major, 105 beats a minute (12600 samples a beat), 12 bars: calm bells.
Sequencer Menu() {
  Sequencer s(105.0, 48.0);
  const char* chords = "D:4 Bm:4 G:4 A:4 | D:4 Bm:4 Em:4 A:4 | G:4 A:4 F#m:2 Bm:2 G:2 A:2";
  s.AddMelody(Instrument::Bell, 0.45,
              "F#5:1 A5:1 D6:1.5 C#6:.5 | B5:1 F#5:1 D5:2 | G5:1 B5:1 D6:1 B5:1 | A5:3 -:1 |"
              "F#5:1 A5:1 D6:1 E6:1 | F#6:1.5 E6:.5 D6:1 B5:1 | G5:1 B5:1 E6:1 D6:.5 C#6:.5 | C#6:2 A5:2 |"
              "B5:1 D6:1 G6:1.5 F#6:.5 | E6:1 C#6:1 A5:2 | A5:1 C#6:1 B5:1 D6:1 | D6:1 B5:1 C#6:1 E5:1");
  s.AddArpeggio(Instrument::Arp, 0.08, chords, 0.5, 4);
  // Root and fifth last two beats each; a two-beat chord such as F#m gets its root alone.
  s.AddBass(0.5, chords, "R...F...");
  s.AddDrum(Instrument::Kick, 0.45, "x.......x.......");
  s.AddDrum(Instrument::Snare, 0.15, "....o.......o...");
  s.AddDrum(Instrument::Hat, 0.10, "o...o...o...o...");
  return s;
}

// A major, 120 beats a minute (11025 samples a beat), 12 bars: a little march.
Sequencer Map() {
  Sequencer s(120.0, 48.0);
  const char* chords = "A:4 E:4 F#m:4 D:4 | A:4 E:4 D:2 E:2 A:4 | D:4 E:4 C#m:2 F#m:2 D:2 E:2";
  // Transposed by -12, this sounds an octave below the written notes.
  s.AddMelody(Instrument::Lead, 0.30,
              "E5:.5 A5:.5 C#6:.5 E6:.5 C#6:1 A5:1 | B5:.5 G#5:.5 E5:.5 G#5:.5 B5:2 |"
              "C#6:.5 A5:.5 F#5:.5 A5:.5 C#6:1 F#6:1 | F#6:1 E6:.5 D6:.5 A5:2 |"
              "E5:.5 A5:.5 C#6:.5 E6:.5 A6:1 E6:1 | G#6:1 F#6:.5 E6:.5 B5:2 |"
              "A5:.5 B5:.5 D6:1 B5:.5 C#6:.5 E6:1 | A6:2 E6:1 C#6:1 |"
              "D6:.5 F#6:.5 A6:1 F#6:.5 D6:.5 A5:1 | E6:.5 G#6:.5 B6:1 G#6:.5 E6:.5 B5:1 |"
              "C#6:1 E6:1 F#6:1 C#6:1 | D6:1 F#6:.5 E6:.5 B5:1 G#5:1",
              -12);
  // The same text as the lead but untransposed, so the bell doubles it an octave higher and more
  // quietly. A change to one melody must be made in the other too.
  s.AddMelody(Instrument::Bell, 0.12,
              "E5:.5 A5:.5 C#6:.5 E6:.5 C#6:1 A5:1 | B5:.5 G#5:.5 E5:.5 G#5:.5 B5:2 |"
              "C#6:.5 A5:.5 F#5:.5 A5:.5 C#6:1 F#6:1 | F#6:1 E6:.5 D6:.5 A5:2 |"
              "E5:.5 A5:.5 C#6:.5 E6:.5 A6:1 E6:1 | G#6:1 F#6:.5 E6:.5 B5:2 |"
              "A5:.5 B5:.5 D6:1 B5:.5 C#6:.5 E6:1 | A6:2 E6:1 C#6:1 |"
              "D6:.5 F#6:.5 A6:1 F#6:.5 D6:.5 A5:1 | E6:.5 G#6:.5 B6:1 G#6:.5 E6:.5 B5:1 |"
              "C#6:1 E6:1 F#6:1 C#6:1 | D6:1 F#6:.5 E6:.5 B5:1 G#5:1");
  // Each letter and its dot last one beat, so even the two-beat chords get both root and fifth.
  s.AddBass(0.55, chords, "R.F.R.F.");
  s.AddDrum(Instrument::Kick, 0.55, "x.......x.......");
  s.AddDrum(Instrument::Snare, 0.32, "....x.......x.oo");
  s.AddDrum(Instrument::Hat, 0.14, "x.x.x.x.x.x.x.x.");
  return s;
}

}  // namespace

std::vector<Tunes::Tune> Tunes::All() {
  // Each call builds the sequencers afresh; the number is the peak in dB that goes with the tune.
  return {
      {"play1", Play1(), -4.0},
      {"play2", Play2(), -4.0},
      {"menu", Menu(), -4.0},
      {"map", Map(), -4.0},
  };
}

}  // namespace sfx
