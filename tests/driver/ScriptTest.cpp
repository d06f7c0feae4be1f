/*
 * Gives text scripts to the parser and compares the outcome with hand-written expectations; no
 * command is run. A parse yields either a list of commands, or an error with its line and message
 * and an empty list, so the tests settle Ok() before they read either. Word splitting and
 * durations are also called directly, as both have rules of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Script.h"

using script::Op;
using script::ParseScript;

// The script has one command per line in the order of ops, and the later checks go by index, so a
// command added in the middle shifts them.
TEST(ParseScript, EveryCommandWithItsArguments) {
  const script::Script s = ParseScript(
      "# a comment line\n"
      "wait 12\n"
      "tap 10 20.5\n"
      "press 1 2\n"
      "move 3 4\n"
      "release\n"
      "drag 1 2 3 4 5\n"
      "tapw -1.5 2\n"
      "dragw 0 0 1 1 3\n"
      "click \"How to play\"\n"
      "key Escape\n"
      "key Enter\n"
      "key Backspace\n"
      "type \"my level\"\n"
      "clipboard \"{\\\"a\\\": 1}\"\n"
      "clipboard-file data/level.json\n"
      "clock +1h30m\n"
      "clock 2027-01-01T10:00:00\n"
      "until Paused\n"
      "until \"Game over\" 90\n"
      "expect scene GamePlay\n"
      "expect text \"Level\"\n"
      "expect no-text Paused\n"
      "expect pref Lives 3\n"
      "expect file Data/a.json\n"
      "expect no-file Data/b.json\n"
      "expect url market://details?id=com.quillfen.game\n"
      "screenshot out.png   # trailing comment\n");
  ASSERT_TRUE(s.Ok()) << s.error->line << ": " << s.error->message;
  const std::vector<Op> ops = {Op::Wait,       Op::Tap,          Op::Press,      Op::Move,       Op::Release,
                               Op::Drag,       Op::TapWorld,     Op::DragWorld,  Op::Click,      Op::Key,
                               Op::Key,        Op::Key,          Op::Type,       Op::Clipboard,  Op::ClipboardFile,
                               Op::ClockBy,    Op::ClockAt,      Op::Until,      Op::Until,      Op::ExpectScene,
                               Op::ExpectText, Op::ExpectNoText, Op::ExpectPref, Op::ExpectFile, Op::ExpectNoFile,
                               Op::ExpectUrl,  Op::Screenshot};
  ASSERT_EQ(s.commands.size(), ops.size());
  for (size_t i = 0; i < ops.size(); ++i) {
    EXPECT_EQ(s.commands[i].op, ops[i]) << "command " << i;
    EXPECT_EQ(s.commands[i].line, static_cast<int>(i) + 2) << "command " << i;
  }
  const auto& c = s.commands;
  EXPECT_EQ(c[0].count, 12);
  EXPECT_FLOAT_EQ(c[1].x1, 10);
  EXPECT_FLOAT_EQ(c[1].y1, 20.5f);
  EXPECT_FLOAT_EQ(c[5].x2, 3);
  EXPECT_FLOAT_EQ(c[5].y2, 4);
  EXPECT_EQ(c[5].count, 5);
  EXPECT_FLOAT_EQ(c[6].x1, -1.5f);
  EXPECT_EQ(c[8].text, "How to play");
  EXPECT_EQ(c[9].key, script::KeyName::Escape);
  EXPECT_EQ(c[10].key, script::KeyName::Enter);
  EXPECT_EQ(c[11].key, script::KeyName::Backspace);
  EXPECT_EQ(c[12].text, "my level");
  EXPECT_EQ(c[13].text, "{\"a\": 1}");
  EXPECT_EQ(c[14].text, "data/level.json");
  // This is 3600 + 1800. The leading plus made the command ClockBy, while a date and time makes it
  // ClockAt.
  EXPECT_DOUBLE_EQ(c[15].seconds, 5400);
  EXPECT_EQ(c[16].at, eng::DateTime(2027, 1, 1, 10, 0, 0));
  EXPECT_EQ(c[17].count, script::kDefaultUntilFrames);
  EXPECT_EQ(c[18].text, "Game over");
  EXPECT_EQ(c[18].count, 90);
  EXPECT_EQ(c[22].text, "Lives");
  EXPECT_EQ(c[22].value, "3");
  EXPECT_EQ(c[25].text, "market://details?id=com.quillfen.game");
  EXPECT_EQ(c[26].text, "out.png");
  EXPECT_EQ(c[26].source, "screenshot out.png") << "the command as written, without its comment";
}

TEST(ParseScript, QuotesEscapesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // C++ unescapes the literals first, so the splitter still sees a backslash before the n. A
  // quoted empty string counts as a word, a # ends a word even with no blank before it, and a
  // carriage return is a blank. Lines without words succeed.
  const Case cases[] = {
      {"click \"a b\"", {"click", "a b"}},
      {"click \"\"", {"click", ""}},
      {"type \"line\\nnext\\ttab\"", {"type", "line\nnext\ttab"}},
      {"type \"say \\\"hi\\\" \\\\ back\"", {"type", "say \"hi\" \\ back"}},
      {"click \"#1 in quotes\" # but this is a comment", {"click", "#1 in quotes"}},
      {"wait 3#comment", {"wait", "3"}},
      {"   \t wait   4  \r", {"wait", "4"}},
      {"# only a comment", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string message;
    EXPECT_TRUE(script::SplitWords(c.line, words, message)) << c.line << ": " << message;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ParseScript, RefusesBadScriptsWithTheLineOfTheProblem) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;  // of the message
  };
  // The twenty-digit wait is too large for a 64-bit integer, and 1e400 is beyond a double. The +-5
  // rows catch a parser that strips the plus and then accepts the minus. A press stays open until
  // its release, so a tap or click in between is refused: the error carries the line of the tap,
  // and its message names the line of the press.
  const Case cases[] = {
      {"wait 1\njump 3\n", 2, "unknown command \"jump\""},
      {"wait\n", 1, "wait takes 1 argument"},
      {"wait -1\n", 1, "wait wants a number"},
      {"wait 1.5\n", 1, "wait wants a number"},
      {"wait 99999999999999999999\n", 1, "wait wants a number"},
      {"tap 10\n", 1, "tap takes 2 arguments"},
      {"tap ten 20\n", 1, "tap wants numbers"},
      {"tap 10 nan\n", 1, "tap wants numbers"},
      {"tap 1e400 1\n", 1, "tap wants numbers"},
      {"tap +-5 1\n", 1, "tap wants numbers"},
      {"wait +-5\n", 1, "wait wants a number"},
      {"release 1\n", 1, "release takes 0 arguments"},
      {"drag 0 0 10 10 0\n", 1, "number of steps"},
      {"drag 0 0 10 10\n", 1, "drag takes 5 arguments"},
      {"click\n", 1, "click takes 1 argument"},
      {"click a b\n", 1, "click takes 1 argument"},
      {"click \"\"\n", 1, "non-empty"},
      {"key Space\n", 1, "key wants Escape, Enter or Backspace"},
      {"clock tomorrow\n", 1, "clock wants +DURATION or a time"},
      {"clock +1x\n", 1, "clock wants a duration"},
      {"clock 2027-02-30T10:00:00\n", 1, "clock wants +DURATION or a time"},
      {"until\n", 1, "until takes 1 to 2 arguments"},
      {"until Paused 0\n", 1, "frame limit"},
      {"expect\n", 1, "expect wants scene"},
      {"expect colour red\n", 1, "expect wants scene"},
      {"expect pref Lives\n", 1, "expect pref takes 2 arguments"},
      {"expect text a b\n", 1, "expect text takes 1 argument"},
      {"expect url\n", 1, "expect url takes 1 argument"},
      {"expect file /etc/passwd\n", 1, "relative file path"},
      {"expect no-file ../profile.sqlite\n", 1, "relative file path"},
      {"clipboard-file a/../../b\n", 1, "relative file path"},
      {"click \"open\n", 1, "quote is not closed"},
      {"click ab\"c\"\n", 1, "quote inside a word"},
      {"click \"a\"b\n", 1, "closing quote must end its word"},
      {"type \"\\q\"\n", 1, "unknown escape"},
      {"move 1 1\n", 1, "move without a press"},
      {"release\n", 1, "release without a press"},
      {"press 1 1\ntap 2 2\n", 2, "still down from line 1"},
      {"press 1 1\nclick Ok\n", 2, "still down"},
      {"wait 1\r\nwait x\r\n", 2, "wait wants a number"},
  };
  for (const Case& c : cases) {
    const script::Script s = ParseScript(c.text);
    // Without an error the reads below would dereference an empty optional, so an accepted script
    // ends the test.
    ASSERT_FALSE(s.Ok()) << c.text;
    EXPECT_EQ(s.error->line, c.line) << c.text;
    EXPECT_NE(s.error->message.find(c.fragment), std::string::npos) << c.text << " -> " << s.error->message;
    EXPECT_TRUE(s.commands.empty()) << "a refused script runs nothing";
  }
}

// Several moves may follow one press, and a release clears the pressed state, which is why the
// second press and the last tap are accepted.
TEST(ParseScript, PressMoveReleaseMayRepeat) {
  const script::Script s = ParseScript("press 1 1\nmove 2 2\nmove 3 3\nrelease\npress 4 4\nrelease\ntap 1 1\n");
  ASSERT_TRUE(s.Ok()) << s.error->message;
  EXPECT_EQ(s.commands.size(), 7u);
}

TEST(ParseDuration, UnitsInOrderWithASign) {
  struct Case {
    const char* text;
    bool ok;
    double seconds;
  };
  // A duration needs a sign and whole numbers, with units running from d down to s and none
  // repeated. +1d2h3m4s is 86400 + 7200 + 180 + 4 = 93784. The last row has a valid form but too
  // large a number.
  const Case cases[] = {
      {"+1h", true, 3600}, {"-2d", true, -172800}, {"+59m59s", true, 3599}, {"+1d2h3m4s", true, 93784},
      {"+90s", true, 90},  {"+0s", true, 0},       {"1h", false, 0},        {"+h", false, 0},
      {"+1", false, 0},    {"+1m1h", false, 0},    {"+1h1h", false, 0},     {"+1w", false, 0},
      {"+-1h", false, 0},  {"+1.5h", false, 0},    {"+", false, 0},         {"+99999999999d", false, 0},
  };
  for (const Case& c : cases) {
    // No accepted row expects -1, so a call that returns true without writing s is caught, even
    // for +0s.
    double s = -1;
    EXPECT_EQ(script::ParseDuration(c.text, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(s, c.seconds) << c.text;
    }
  }
}

TEST(ParseScript, SameTextSameResultAndNoThrowOnJunk) {
  std::string junk;
  // 7919 is odd, so 256 steps in a row visit every byte value once, with quotes, line ends and NUL
  // among them; 4096 bytes make sixteen such rounds.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
  const script::Script a = ParseScript(junk);
  const script::Script b = ParseScript(junk);
  ASSERT_EQ(a.Ok(), b.Ok());
  if (!a.Ok()) {
    EXPECT_EQ(a.error->line, b.error->line);
    EXPECT_EQ(a.error->message, b.error->message);
  }
  EXPECT_TRUE(ParseScript("").Ok());
  // The length, 6 + 1 + 6, is given because a string built from the pointer alone would end at the
  // NUL and leave a valid script.
  EXPECT_TRUE(ParseScript(std::string("wait 1\0wait 2", 13)).error.has_value()) << "a NUL is no blank";
}
