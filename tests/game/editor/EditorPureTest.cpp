/*
 * Tests the parts of the level editor that need no running scene: URL escaping, the scale box with
 * its text and steps, and the undo history. Each is driven directly through its own calls, with no
 * frame or object in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/editor/EditHistory.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/ScaleBox.h"

namespace {

// Escapes use lower-case hex and work on bytes, so a two-byte character gives two escapes. A space
// becomes %20 rather than a plus sign, and a real plus becomes %2b.
TEST(MyEscapeURL, EscapesByteByByte) {
  struct Case {
    std::string text, escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"a b", "a%20b"},
      {"  ", "%20%20"},
      {"1+1", "1%2b1"},
      {"+ +", "%2b%20%2b"},
      {"&;:=?'/!#%+$,{}|^[]@<>\"\\`", "%26%3b%3a%3d%3f%27%2f%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%40%3c%3e%22%5c%60"},
      {"AZaz09()*-._~", "AZaz09()*-._~"},
      {"\n\t\x7f", "%0a%09%7f"},
      {"\xC3\xA9", "%c3%a9"},                  // é
      {"\xE2\x82\xAC", "%e2%82%ac"},           // €
      {"\xF0\x9F\x98\x80", "%f0%9f%98%80"},    // an emoji
      {"{\"x\":1}", "%7b%22x%22%3a1%7d"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelEditor::MyEscapeURL(c.text), c.escaped) << c.text;
}

// Halves round up, so 1.25 gives 1.3x, and a tiny negative value must not print a minus sign.
TEST(ScaleBoxFormat, OneDigitThenX) {
  struct Case {
    float v;
    const char* text;
  };
  const Case cases[] = {{1, "1.0x"}, {2, "2.0x"}, {0.1f, "0.1x"}, {1.25f, "1.3x"}, {0.15f, "0.2x"}, {1.94f, "1.9x"},
                        {0, "0.0x"}, {-0.01f, "0.0x"}};
  for (const Case& c : cases) EXPECT_EQ(ScaleBox::Format(c.v), c.text) << c.v;
}

TEST(ScaleBoxSteps, StepsBetweenTheBoundsAndStaysThere) {
  ScaleBox box;
  int calls = 0;
  box.valueChangeListener = [&] { ++calls; };
  box.SetValue(1);
  const char* up[] = {"1.2x", "1.4x", "1.6x", "1.8x", "2.0x", "2.0x"};
  for (const char* expected : up) {
    box.Increase();
    EXPECT_EQ(ScaleBox::Format(box.value), expected);
  }
  EXPECT_FLOAT_EQ(box.value, 2.0f);
  // Nine steps of 0.2 lead from 2.0 to 0.2 and the other three stay there. The listener is called
  // even when the value is held at a bound, hence 1 + 6 + 12 calls.
  for (int i = 0; i < 12; ++i) box.Decrease();
  EXPECT_FLOAT_EQ(box.value, 0.2f);
  EXPECT_EQ(calls, 1 + 6 + 12);
}

LevelData State(int n) {
  LevelData d;
  d.backgroundId = n;
  return d;
}

TEST(EditHistory, UndoRedoAndANewStepDropsTheRedo) {
  EditHistory h;
  EXPECT_EQ(h.Undo(), nullptr);
  h.Reset(State(0));
  EXPECT_FALSE(h.Commit(State(0))) << "an unchanged state is no step";
  EXPECT_TRUE(h.Commit(State(1)));
  EXPECT_TRUE(h.Commit(State(2)));
  ASSERT_NE(h.Undo(), nullptr);
  EXPECT_EQ(h.Current()->backgroundId, 1);
  EXPECT_EQ(h.Undo()->backgroundId, 0);
  // At the oldest state Undo returns null and does not move, so the Redo below leads to state 1.
  EXPECT_EQ(h.Undo(), nullptr);
  EXPECT_EQ(h.Redo()->backgroundId, 1);
  EXPECT_TRUE(h.Commit(State(7)));
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Undo()->backgroundId, 1);
  EXPECT_EQ(h.Undo()->backgroundId, 0);
}

TEST(EditHistory, IsBoundedAndKeepsTheNewest) {
  EditHistory h;
  h.limit = 10;
  h.Reset(State(0));
  for (int i = 1; i <= 25; ++i) h.Commit(State(i));
  EXPECT_EQ(h.Size(), 10u);
  int undone = 0;
  while (h.Undo()) ++undone;
  EXPECT_EQ(undone, 9);
  // States 0 to 25 were entered and the newest ten, 16 to 25, are kept. Nine undos lead from 25
  // back to 16.
  EXPECT_EQ(h.Current()->backgroundId, 16);
}

}  // namespace
