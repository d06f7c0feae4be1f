/*
 * Turns the text of a script into a list of checked commands, or into one error with its line
 * number; nothing is carried out here. ParseScript cuts the text into lines, Split breaks a line
 * into words, and LineParser matches the words to a command and fills it in. ParseScript then
 * checks what no single line can show, whether the finger is down or up. Helpers report failure by
 * returning false, mostly with the reason in a shared message, and the first failure discards the
 * commands read so far.
 */
#include "driver/Script.h"

#include <charconv>
#include <cmath>
#include <map>

namespace script {

namespace {

constexpr long kMaxFrames = 100000000L;  // about 19 days of frames
constexpr long kMaxSteps = 100000L;
constexpr double kMaxCoordinate = 1e6;
// Ten thousand years either way: more than the clock can hold, less than
// what a double counts exactly in milliseconds.
constexpr double kMaxClockSeconds = 3.2e11;

// A carriage return counts as blank, so lines that end in CR LF parse like the others. The newline
// is not listed because ParseScript has already cut the text there.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Splits a line; `end` is where the comment begins (or the line's end).
bool Split(std::string_view line, std::vector<std::string>& words, size_t& end, std::string& message) {
  words.clear();
  end = line.size();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    // A comment may touch the word before it: tap 1 2#go gives tap, 1 and 2. Inside quotes the
    // sign is plain text, since the quoted branch reads past it.
    if (c == '#') {
      end = i;
      return true;
    }
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          // A backslash at the very end of the line leaves closed false, so it is reported as an
          // unclosed quote.
          if (i >= line.size()) break;
          char e = line[i++];
          switch (e) {
            case '"':
              word += '"';
              break;
            case '\\':
              word += '\\';
              break;
            case 'n':
              word += '\n';
              break;
            case 't':
              word += '\t';
              break;
            default:
              message = std::string("unknown escape \\") + e + " in quotes";
              return false;
          }
          continue;
        }
        word += q;
      }
      if (!closed) {
        message = "a quote is not closed";
        return false;
      }
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        message = "a closing quote must end its word";
        return false;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          message = "a quote inside a word (put the whole word in quotes)";
          return false;
        }
        word += line[i++];
      }
    }
    // The word may be empty, but only when it was written as a pair of quotes; commands that need
    // text must check for that themselves.
    words.push_back(std::move(word));
  }
  return true;
}

// The whole text must be a number in range, and out is left alone on failure. from_chars accepts a
// minus but no plus, so a leading plus is skipped: +5 gives 5. Before a minus it is kept, which
// makes +-5 fail instead of passing as -5.
bool ParseWhole(const std::string& text, long minValue, long maxValue, long& out) {
  if (text.empty() || text.size() > 12) return false;
  long v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || v < minValue || v > maxValue) return false;
  out = v;
  return true;
}

// Fixed format refuses exponents: in 1e3 reading stops at the e, before the end, so the text
// fails. from_chars does accept inf and nan, which is why the finite check is needed.
bool ParseCoordinate(const std::string& text, float& out) {
  if (text.empty() || text.size() > 24) return false;
  double v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  if (ec != std::errc() || ptr != last || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
  out = static_cast<float>(v);
  return true;
}

// Judges the text alone, with both kinds of slash as separators. A part that is exactly two dots
// fails, even in a/../b, while a..b passes. Refusing the colon also rules out drive prefixes.
bool SafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  if (path.find('\0') != std::string::npos || path.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find_first_of("/\\", start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// Borrows the words, the command and the message, so all three must outlive it. There must be at
// least one word, because the command name is read from w[0].
struct LineParser {
  const std::vector<std::string>& w;
  Command& cmd;
  std::string& message;

  bool Arity(size_t min, size_t max) {
    const size_t n = w.size() - 1;
    if (n >= min && n <= max) return true;
    if (min == max)
      message = w[0] + " takes " + std::to_string(min) + (min == 1 ? " argument" : " arguments");
    else
      message = w[0] + " takes " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
    message += ", got " + std::to_string(n);
    return false;
  }
  // Reads two words without checking that they exist, as Text and Path do with one. Callers
  // therefore check the number of arguments first and rely on && to stop there.
  bool Point(size_t at, float& x, float& y) {
    if (!ParseCoordinate(w[at], x) || !ParseCoordinate(w[at + 1], y)) {
      message = w[0] + " wants numbers for its point, got \"" + w[at] + "\" \"" + w[at + 1] + "\"";
      return false;
    }
    return true;
  }
  bool Text(size_t at, std::string& out, const char* what) {
    if (w[at].empty()) {
      message = w[0] + " wants a non-empty " + what;
      return false;
    }
    out = w[at];
    return true;
  }
  bool Drag() {
    if (!Arity(5, 5) || !Point(1, cmd.x1, cmd.y1) || !Point(3, cmd.x2, cmd.y2)) return false;
    if (!ParseWhole(w[5], 1, kMaxSteps, cmd.count)) {
      message = w[0] + " wants a number of steps from 1 to " + std::to_string(kMaxSteps) + ", got \"" + w[5] + "\"";
      return false;
    }
    return true;
  }
  bool Path(size_t at, const char* what) {
    if (!SafeRelativePath(w[at])) {
      message = w[0] + " wants a relative " + what + " that stays inside its folder, got \"" + w[at] + "\"";
      return false;
    }
    cmd.text = w[at];
    return true;
  }

  // The table gives the operation for the first word. For clock and expect this is only a first
  // choice: the cases below change it to ClockAt, ExpectText and so on once the arguments are
  // known.
  bool Parse() {
    static const std::map<std::string, Op> kSimple = {
        {"wait", Op::Wait},
        {"tap", Op::Tap},
        {"press", Op::Press},
        {"move", Op::Move},
        {"release", Op::Release},
        {"drag", Op::Drag},
        {"tapw", Op::TapWorld},
        {"dragw", Op::DragWorld},
        {"click", Op::Click},
        {"key", Op::Key},
        {"type", Op::Type},
        {"clipboard", Op::Clipboard},
        {"clipboard-file", Op::ClipboardFile},
        {"clock", Op::ClockBy},
        {"until", Op::Until},
        {"expect", Op::ExpectScene},
        {"screenshot", Op::Screenshot},
    };
    auto it = kSimple.find(w[0]);
    if (it == kSimple.end()) {
      message = "unknown command \"" + w[0] + "\"";
      return false;
    }
    cmd.op = it->second;
    switch (cmd.op) {
      case Op::Wait:
        if (!Arity(1, 1)) return false;
        if (!ParseWhole(w[1], 0, kMaxFrames, cmd.count)) {
          message = "wait wants a number of frames from 0 to " + std::to_string(kMaxFrames) + ", got \"" + w[1] + "\"";
          return false;
        }
        return true;
      case Op::Tap:
      case Op::Press:
      case Op::Move:
      case Op::TapWorld:
        return Arity(2, 2) && Point(1, cmd.x1, cmd.y1);
      case Op::Release:
        return Arity(0, 0);
      case Op::Drag:
      case Op::DragWorld:
        return Drag();
      case Op::Click:
        return Arity(1, 1) && Text(1, cmd.text, "label or name");
      case Op::Key:
        if (!Arity(1, 1)) return false;
        if (w[1] == "Escape") {
          cmd.key = KeyName::Escape;
        } else if (w[1] == "Enter") {
          cmd.key = KeyName::Enter;
        } else if (w[1] == "Backspace") {
          cmd.key = KeyName::Backspace;
        } else {
          message = "key wants Escape, Enter or Backspace, got \"" + w[1] + "\"";
          return false;
        }
        return true;
      case Op::Type:
        return Arity(1, 1) && Text(1, cmd.text, "text");
      case Op::Clipboard:
        if (!Arity(1, 1)) return false;
        cmd.text = w[1];  // an empty clipboard is a fair thing to test
        return true;
      case Op::ClipboardFile:
        return Arity(1, 1) && Path(1, "file path");
      case Op::ClockBy:
        if (!Arity(1, 1)) return false;
        // The sign decides the reading: +1h is a shift by a duration, while 2027-01-01T10:00:00
        // has no sign and is read as a time.
        if (!w[1].empty() && (w[1][0] == '+' || w[1][0] == '-')) {
          if (!ParseDuration(w[1], cmd.seconds)) {
            message = "clock wants a duration such as +1h, -2d or +59m59s, got \"" + w[1] + "\"";
            return false;
          }
          return true;
        }
        if (!eng::DateTime::Parse(w[1], cmd.at)) {
          message = "clock wants +DURATION or a time such as 2027-01-01T10:00:00, got \"" + w[1] + "\"";
          return false;
        }
        cmd.op = Op::ClockAt;
        return true;
      case Op::Until:
        if (!Arity(1, 2) || !Text(1, cmd.text, "text")) return false;
        // Set first, so that it stands when the optional limit is left out.
        cmd.count = kDefaultUntilFrames;
        if (w.size() == 3 && !ParseWhole(w[2], 1, kMaxFrames, cmd.count)) {
          message = "until wants a frame limit from 1 to " + std::to_string(kMaxFrames) + ", got \"" + w[2] + "\"";
          return false;
        }
        return true;
      case Op::ExpectScene: {
        if (w.size() < 2) {
          message = "expect wants scene, text, no-text, pref, file, no-file or url";
          return false;
        }
        const std::string& what = w[1];
        // Counts the words after the kind: expect pref coins 5 has four words, so 4 - 2 = 2
        // arguments.
        auto args = [&](size_t n) {
          if (w.size() - 2 == n) return true;
          message = "expect " + what + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") +
                    ", got " + std::to_string(w.size() - 2);
          return false;
        };
        if (what == "scene") {
          cmd.op = Op::ExpectScene;
          return args(1) && Text(2, cmd.text, "scene name");
        }
        if (what == "text" || what == "no-text") {
          cmd.op = what == "text" ? Op::ExpectText : Op::ExpectNoText;
          return args(1) && Text(2, cmd.text, "text");
        }
        if (what == "pref") {
          cmd.op = Op::ExpectPref;
          if (!args(2) || !Text(2, cmd.text, "key")) return false;
          // Taken without the Text check, so a script can expect an empty value by writing a pair
          // of quotes.
          cmd.value = w[3];
          return true;
        }
        if (what == "url") {
          cmd.op = Op::ExpectUrl;
          return args(1) && Text(2, cmd.text, "link");
        }
        if (what == "file" || what == "no-file") {
          cmd.op = what == "file" ? Op::ExpectFile : Op::ExpectNoFile;
          return args(1) && Path(2, "file path");
        }
        message = "expect wants scene, text, no-text, pref, file, no-file or url, got \"" + what + "\"";
        return false;
      }
      case Op::Screenshot:
        return Arity(1, 1) && Text(1, cmd.text, "path");
      default:
        return false;
    }
  }
};

}  // namespace

bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& message) {
  size_t end = 0;
  return Split(line, words, end, message);
}

// Needs a sign, then numbers with units in the order d, h, m, s, where units may be left out but
// not repeated. For -1h30m the total is 3600 + 1800 = 5400 and the result -5400. On failure
// seconds keeps its old value.
bool ParseDuration(std::string_view text, double& seconds) {
  if (text.size() < 3 || text.size() > 40 || (text[0] != '+' && text[0] != '-')) return false;
  const double sign = text[0] == '-' ? -1.0 : 1.0;
  static constexpr char kUnits[] = {'d', 'h', 'm', 's'};
  static constexpr double kSeconds[] = {86400, 3600, 60, 1};
  size_t i = 1;
  int nextUnit = 0;
  double total = 0;
  while (i < text.size()) {
    size_t digits = i;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // A number needs one to twelve digits and a unit after it, so +1h30 fails at the 30.
    if (digits == i || digits - i > 12 || digits >= text.size()) return false;
    long n = 0;
    std::from_chars(text.data() + i, text.data() + digits, n);
    // The search starts after the last unit used, which enforces the order: in +30m1h only s is
    // left after m, so the h fails.
    int unit = nextUnit;
    while (unit < 4 && kUnits[unit] != text[digits]) ++unit;
    if (unit == 4) return false;
    total += static_cast<double>(n) * kSeconds[unit];
    nextUnit = unit + 1;
    i = digits + 1;
  }
  if (total > kMaxClockSeconds) return false;
  seconds = sign * total;
  return true;
}

Script ParseScript(std::string_view text) {
  Script out;
  std::vector<std::string> words;
  int lineNo = 0;
  bool fingerDown = false;
  int pressLine = 0;
  size_t pos = 0;
  // The bound includes the text's size, so empty text, or text ending in a newline, gives one last
  // empty line that adds no command.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++lineNo;
    // Clears the commands, so a caller never gets the first part of a faulty script along with the
    // error.
    auto fail = [&](std::string message) {
      out.commands.clear();
      out.error = ParseError{lineNo, std::move(message)};
      return out;
    };
    size_t end = 0;
    std::string message;
    if (!Split(line, words, end, message)) return fail(message);
    if (!words.empty()) {
      Command cmd;
      cmd.line = lineNo;
      // Keeps the command as written, quotes included, but without the comment and the outer
      // blanks: "  tap 10 20  # go" becomes "tap 10 20".
      std::string_view src = line.substr(0, end);
      while (!src.empty() && IsBlank(src.front())) src.remove_prefix(1);
      while (!src.empty() && IsBlank(src.back())) src.remove_suffix(1);
      cmd.source = std::string(src);
      LineParser p{words, cmd, message};
      if (!p.Parse()) return fail(message);
      // Finger 0 is one finger: it cannot go down twice or lift while up.
      const bool needsUp = cmd.op == Op::Tap || cmd.op == Op::Press || cmd.op == Op::Drag || cmd.op == Op::TapWorld ||
                           cmd.op == Op::DragWorld || cmd.op == Op::Click;
      if (needsUp && fingerDown)
        return fail(words[0] + " while finger 0 is still down from line " + std::to_string(pressLine) +
                    " (release it first)");
      if ((cmd.op == Op::Move || cmd.op == Op::Release) && !fingerDown)
        return fail(words[0] + " without a press before it");
      // Only press and release change the state from one line to the next. A script may end with
      // the finger still down; that is not an error here.
      if (cmd.op == Op::Press) {
        fingerDown = true;
        pressLine = lineNo;
      }
      if (cmd.op == Op::Release) fingerDown = false;
      out.commands.push_back(std::move(cmd));
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

}  // namespace script
