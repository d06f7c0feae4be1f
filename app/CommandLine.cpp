/*
 * Turns the argument list into an AppOptions in two stages. A loop reads the flags from left to
 * right, with their values, and the checks after it refuse combinations that can only be judged
 * once all flags are known. The first problem ends the parse with its message in `error`, and
 * whatever was stored before it stays in the options. Taps and clock times are checked here but
 * kept as text, so their users parse them again.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/platform/DateTime.h"

namespace {

// The whole text must be one decimal number within the range: "12x" stops at the x and is refused.
// `out` is written only on success.
bool ParseLong(const std::string& text, long minValue, long maxValue, long& out) {
  // strtol reads an empty text as 0 with `end` on the terminator, which would pass for a number
  // wherever the range holds 0.
  if (text.empty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old error would refuse a
  // good number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < minValue || v > maxValue) return false;
  out = v;
  return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720. In "1x2x3" the second part is "2x3", which
// ParseLong refuses, as it does the empty side of "1280x". Both sides must pass before either
// output is written.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long lw = 0, lh = 0;
  if (!ParseLong(text.substr(0, x), 1, 16384, lw) || !ParseLong(text.substr(x + 1), 1, 16384, lh)) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

}  // namespace

// A string literal, so the caller must not free it. The defaults it names are written by hand: a
// change to the 1280x720 in AppOptions has to be made here too.
const char* UsageText() {
  return "usage: quillfen [--size WxH] [--fullscreen] [--headless] [--scene NAME] [--frames N]\n"
         "                [--screenshot PATH] [--profile DIR] [--seed N] [--script FILE] [--clock TIME] [--stats]\n"
         "  --size WxH         window (or offscreen) size, default 1280x720\n"
         "  --fullscreen       fill the screen\n"
         "  --headless         no window and no sound device; fixed 1/60 s frames\n"
         "  --scene NAME       the first scene (default MainMenu)\n"
         "  --frames N         run N frames, then quit\n"
         "  --stats            at exit, print to stderr one JSON line: frame work and present\n"
         "                     percentiles (ms), the first picture's time, peak memory, textures made\n"
         "  --screenshot PATH  after the frames (1 unless --frames), write a PNG and quit\n"
         "  --profile DIR      the data folder: preference store and level files\n"
         "  --seed N           seed of the random source\n"
         "  --play N           straight into built-in level N\n"
         "  --play-file PATH   straight into a level file\n"
         "  --taps F1,F2,...   taps beginning at these frames instead of real input\n"
         "  --record FILE      with --play N or --play-file in the window: one line per\n"
         "                     attempt (level, outcome, taps) that --headless --taps replays\n"
         "  --max-frames M     with --headless --play: give up after M frames (default 7200)\n"
         "  --script FILE      play a person's part from a script (README: Scripted sessions);\n"
         "                     without --profile on a throwaway profile of a returning player\n"
         "  --clock TIME       the wall clock starts at TIME (2027-01-01T10:00:00) and moves\n"
         "                     with game time\n"
         "  --headless --play N (or --play-file) without --screenshot plays the level on the\n"
         "  real scene and prints {\"outcome\":...,\"frame\":F,\"lives\":L,\"stars\":S}\n";
}

// Starts at 1 because argv[0] is the program. A flag given twice keeps its last value, and fields
// whose flags are absent keep what the caller passed in.
ParseResult ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as a
    // flag. In "--scene --headless" the scene has no value and that is reported. A single dash or
    // an empty text does pass, so flags that can't use those check for themselves.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Returns at once: later arguments are not read and the combination checks do not run. A
      // mistake before it is still reported first.
      return ParseResult::Help;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--size") {
      if (!value(v)) return ParseResult::Error;
      if (!ParseSize(v, options.width, options.height)) {
        error = "--size wants WxH with whole numbers from 1 to 16384, got \"" + v + "\"";
        return ParseResult::Error;
      }
    } else if (arg == "--scene") {
      if (!value(options.scene)) return ParseResult::Error;
    } else if (arg == "--frames") {
      long n = 0;
      if (!value(v)) return ParseResult::Error;
      // The range starts at 1 because App::Run takes a frame limit of 0 as no limit.
      if (!ParseLong(v, 1, 1000000000L, n)) {
        error = "--frames wants a whole number of at least 1, got \"" + v + "\"";
        return ParseResult::Error;
      }
      options.frames = n;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotPath)) return ParseResult::Error;
    } else if (arg == "--profile") {
      if (!value(options.profileDir)) return ParseResult::Error;
    } else if (arg == "--seed") {
      if (!value(v)) return ParseResult::Error;
      // Read with strtoull rather than ParseLong, because a seed may use the full unsigned 64-bit
      // range, beyond what a long holds.
      errno = 0;
      char* end = nullptr;
      unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the number, so "-1" would become
      // 18446744073709551615 without the check on the first character.
      if (v.empty() || v[0] == '-' || errno != 0 || *end != '\0') {
        error = "--seed wants a whole number of at least 0, got \"" + v + "\"";
        return ParseResult::Error;
      }
      options.seed = static_cast<std::uint64_t>(s);
    } else if (arg == "--play") {
      long n = 0;
      if (!value(v)) return ParseResult::Error;
      // The upper bound keeps the cast to int exact. Whether the level exists is not known here;
      // StartPlay finds out when it starts the level.
      if (!ParseLong(v, 1, 100000, n)) {
        error = "--play wants a level number of at least 1, got \"" + v + "\"";
        return ParseResult::Error;
      }
      options.playLevel = static_cast<int>(n);
    } else if (arg == "--play-file") {
      if (!value(options.playFile)) return ParseResult::Error;
      // An empty path would leave Plays() false, and the flag would be ignored without a word.
      if (options.playFile.empty()) {
        error = "--play-file needs a path, got an empty one";
        return ParseResult::Error;
      }
    } else if (arg == "--taps") {
      if (!value(options.taps)) return ParseResult::Error;
      // Parsed only to catch a bad list early. The frames are dropped and the text is kept for the
      // code that runs the taps.
      std::vector<int> frames;
      if (!ParseTapList(options.taps, frames)) {
        error = "--taps wants frame numbers separated by commas, got \"" + options.taps + "\"";
        return ParseResult::Error;
      }
    } else if (arg == "--max-frames") {
      long n = 0;
      if (!value(v)) return ParseResult::Error;
      // The limit fits an int, which main casts the value to for the headless play.
      if (!ParseLong(v, 1, 100000000L, n)) {
        error = "--max-frames wants a whole number of at least 1, got \"" + v + "\"";
        return ParseResult::Error;
      }
      options.maxFrames = n;
    } else if (arg == "--record") {
      if (!value(options.record)) return ParseResult::Error;
      // An empty path means no recording to App::Run, so it is refused rather than dropped.
      if (options.record.empty()) {
        error = "--record needs a path, got an empty one";
        return ParseResult::Error;
      }
    } else if (arg == "--script") {
      if (!value(options.script)) return ParseResult::Error;
    } else if (arg == "--clock") {
      if (!value(options.clock)) return ParseResult::Error;
      // `at` is thrown away: this only proves that the text parses, which
      // ScriptedRun::InstallClock relies on when it reads it again.
      eng::DateTime at;
      if (!eng::DateTime::Parse(options.clock, at)) {
        error = "--clock wants a time such as 2027-01-01T10:00:00, got \"" + options.clock + "\"";
        return ParseResult::Error;
      }
    } else {
      // There are no positional arguments, so a bare word ends up here as well.
      error = "unknown argument \"" + arg + "\"";
      return ParseResult::Error;
    }
  }
  // These checks stand after the loop so that the order of the flags does not matter. Given both,
  // StartPlay would take the file and leave the level number unread.
  if (options.playLevel && !options.playFile.empty()) {
    error = "--play and --play-file cannot be used together";
    return ParseResult::Error;
  }
  // App::Run installs one input or the other and would pass over the taps.
  if (!options.script.empty() && !options.taps.empty()) {
    error = "--taps cannot be used with --script (the script taps)";
    return ParseResult::Error;
  }
  // Plays() covers both ways into a level. "--record out.txt --play 3" passes; adding --headless,
  // or leaving out --play, is refused.
  if (!options.record.empty() && (!options.Plays() || options.headless || !options.taps.empty() ||
                                  !options.script.empty())) {
    error = "--record records a person playing: it wants --play or --play-file, in the window, without --taps or --script";
    return ParseResult::Error;
  }
  // App::Run goes to StartPlay whenever Plays() is true and would not look at the scene name.
  if (options.Plays() && !options.scene.empty()) {
    error = "--scene cannot be used with --play or --play-file";
    return ParseResult::Error;
  }
  return ParseResult::Run;
}
