#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"

// A scripted session: what a person does to the game and what they expect
// to see, one command a line. `#` starts a comment (outside quotes); words
// with spaces go in double quotes, where \" \\ \n and \t are escapes.
//
//   wait N                       run N frames
//   tap X Y                      finger 0 down and up at a window pixel (2 frames)
//   press X Y / move X Y / release   finger 0 down, moved, up (1 frame each)
//   drag X1 Y1 X2 Y2 N           press, N even moves, release (N + 2 frames)
//   tapw X Y / dragw X1 Y1 X2 Y2 N   the same at world points
//   click TEXT                   tap the one visible, interactable widget
//                                labelled TEXT or named TEXT once it holds
//                                still (1 frame to see that, then 2)
//   key Escape|Enter|Backspace   a key press and release (2 frames)
//   type TEXT                    text typed into the focused field (1 frame)
//   clipboard TEXT / clipboard-file PATH   text on the clipboard
//   clock +DURATION / clock ISO-8601       moves the wall clock
//   until TEXT [N]               frames until a visible label shows TEXT (N: 600)
//   expect scene NAME | text TEXT | no-text TEXT | pref KEY VALUE
//          | file PATH | no-file PATH | url LINK
//   screenshot PATH              the frame as PNG
namespace script {

enum class Op {
  Wait,
  Tap,
  Press,
  Move,
  Release,
  Drag,
  TapWorld,
  DragWorld,
  Click,
  Key,
  Type,
  Clipboard,
  ClipboardFile,
  ClockBy,
  ClockAt,
  Until,
  ExpectScene,
  ExpectText,
  ExpectNoText,
  ExpectPref,
  ExpectFile,
  ExpectNoFile,
  ExpectUrl,
  Screenshot,
};

enum class KeyName { Escape, Enter, Backspace };

struct Command {
  Op op = Op::Wait;
  int line = 0;        // 1-based line of the script
  std::string source;  // the line as written, comment and outer blanks removed
  // Points: tap/press/move/tapw use x1, y1; drags use both.
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  long count = 0;     // wait: frames; drag: steps; until: frame limit
  std::string text;   // click, type, clipboard, until, expect text, scene,
                      // pref key, file and screenshot paths, url
  std::string value;  // expect pref: the value
  KeyName key = KeyName::Escape;
  double seconds = 0;  // clock +DURATION
  eng::DateTime at;    // clock ISO-8601
};

struct ParseError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands;
  std::optional<ParseError> error;  // the first problem; commands are then empty
  bool Ok() const { return !error.has_value(); }
};

inline constexpr long kDefaultUntilFrames = 600;

// A pure function of the text: the same text gives the same result, and no
// input makes it throw or read anything else.
Script ParseScript(std::string_view text);

// "+1h", "-2d", "+59m59s", "+1h30m", "+90s": a sign, then whole numbers with
// units d, h, m, s, each unit at most once and in that order.
bool ParseDuration(std::string_view text, double& seconds);

// Splits one line into words (quotes and escapes resolved, comment dropped).
// False with a message on an unterminated quote or a stray one.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& message);

}  // namespace script
