/*
 * Drives a text field through scripted frames and checks its text, caret, focus and notifications.
 * The fixture's helpers queue input for the frame given by Next() and then Step, so a test must
 * Make a field first and Focus it before typed text has an effect. Two listeners append to changes
 * and ends, which the tests read back to see what was notified and with which text. Paste tests
 * install a clipboard provider through a static call, so they set it back to null before they go
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace eng;
using uitest::UIFixture;

namespace {

class FieldFixture : public UIFixture {
 protected:
  // The lists filled by the listeners are not cleared here, so a test that calls Make twice still
  // holds the entries of its first field.
  void Make(InputField::LineType type = InputField::LineType::SingleLine, int limit = 0) {
    Build([&](Scene&, GameObject* c) {
      field = UIFactory::CreateInputField(c, "Field", "Name", type);
      // Offsets run y up from the top-left anchor while taps count y down, so -100 puts the top
      // edge at screen y 100.
      RectTransform::Of(field->gameObject())->Place({0, 1}, {100, -100}, {400, 60});  // x 100..500, y 100..160
      field->characterLimit = limit;
      field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
      field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    });
  }
  void Focus() {
    // The centre of the field that Make places: 100 + 400 / 2 and 100 + 60 / 2.
    input->Tap(Next(), {300, 130});
    Step(2);
  }
  void Key(eng::Key k) {
    input->Key(Next(), k);
    Step(2);
  }
  void Type(const std::string& s) {
    input->Text(Next(), s);
    Step();
  }

  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(FieldFixture, TapFocusesAndStartsTextInputTypingEditsAndTapElsewhereEnds) {
  Make();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(field->placeholder->Enabled());
  Focus();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(input->TextInputActive()) << "focus asks for the on-screen keyboard";
  Type("héllo");
  EXPECT_EQ(field->GetText(), "héllo");
  EXPECT_EQ(field->textComponent->GetText(), "héllo");
  EXPECT_FALSE(field->placeholder->Enabled());
  EXPECT_EQ(changes.back(), "héllo");
  input->Tap(Next(), {900, 600});
  Step(2);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input->TextInputActive());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "héllo");
  Type("ignored");
  EXPECT_EQ(field->GetText(), "héllo") << "no typing without focus";
}

TEST_F(FieldFixture, EditingKeysMoveByWholeCharacters) {
  Make();
  Focus();
  Type("añb€");
  // The caret is a byte offset: it stands at 1 + 2 + 1 + 3 = 7 here, not at the character count of
  // 4.
  EXPECT_EQ(field->CaretPosition(), field->GetText().size());
  Key(eng::Key::Backspace);  // removes the 3-byte euro sign
  EXPECT_EQ(field->GetText(), "añb");
  Key(eng::Key::Left);
  Key(eng::Key::Left);  // caret between a and ñ
  // From byte 4 past b to 3, then past both bytes of ñ to 1.
  EXPECT_EQ(field->CaretPosition(), 1u);
  Key(eng::Key::Delete);  // removes ñ (2 bytes)
  EXPECT_EQ(field->GetText(), "ab");
  Type("X");
  EXPECT_EQ(field->GetText(), "aXb");
  Key(eng::Key::Home);
  Type(">");
  Key(eng::Key::End);
  Type("<");
  EXPECT_EQ(field->GetText(), ">aXb<");
  Key(eng::Key::Home);
  Key(eng::Key::Backspace);  // nothing before the caret
  Key(eng::Key::End);
  Key(eng::Key::Delete);  // nothing after it
  EXPECT_EQ(field->GetText(), ">aXb<");
}

TEST_F(FieldFixture, ReturnEndsASingleLineEditAndBreaksAMultiLineOne) {
  Make();
  Focus();
  Type("one");
  Key(eng::Key::Return);
  EXPECT_FALSE(field->IsFocused());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "one");

  Make(InputField::LineType::MultiLine);
  Focus();
  Type("one");
  Key(eng::Key::Return);
  Type("two");
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "one\ntwo");
  Key(eng::Key::Home);  // start of the second line
  // The first line and its break take 4 bytes, so the second line starts at offset 4.
  EXPECT_EQ(field->CaretPosition(), 4u);
  EXPECT_EQ(field->textComponent->LineCount(), 2);
}

TEST_F(FieldFixture, PasteInsertsAtTheCaretWithLimitAndLineRules) {
  // The text is pasted between the brackets of a typed "[]", so want shows where it landed as well
  // as what was kept of it.
  struct Case {
    const char* what;
    InputField::LineType type;
    int limit;
    bool viaClipboard;  // the shortcut carries no text: the clipboard is read
    std::string pasted;
    std::string want;
  };
  // With a limit of 5 the two brackets leave room for three é, whatever their 6 bytes. A \r\n pair
  // counts as one break, giving one space or one \n. The control byte literal is split because b
  // is a hex digit and would otherwise be read as part of the \x01 escape.
  const std::vector<Case> cases = {
      {"shortcut text", InputField::LineType::SingleLine, 0, false, "abc", "[abc]"},
      {"injected clipboard", InputField::LineType::SingleLine, 0, true, "xyz", "[xyz]"},
      {"line breaks become spaces", InputField::LineType::SingleLine, 0, false, "a\r\nb\nc", "[a b c]"},
      {"multi-line keeps them", InputField::LineType::MultiLine, 0, true, "{\r\n\"a\":1\n}", "[{\n\"a\":1\n}]"},
      {"limit counts characters", InputField::LineType::SingleLine, 5, false, "ééééé", "[ééé]"},
      {"control bytes dropped", InputField::LineType::SingleLine, 0, false, std::string("a\x01" "b\x7f", 4), "[ab]"},
  };
  for (const Case& k : cases) {
    Make(k.type, k.limit);
    std::string clip = k.pasted;
    Clipboard::SetProvider([&] { return clip; }, [&](const std::string& t) { clip = t; });
    Focus();
    Type("[]");
    // Moves the caret from 2 to 1, between the brackets.
    Key(eng::Key::Left);
    if (k.viaClipboard)
      Key(eng::Key::Paste);
    else {
      input->Paste(Next(), k.pasted);
      Step(2);
    }
    EXPECT_EQ(field->GetText(), k.want) << k.what;
    // The provider's lambdas refer to clip, which goes out of scope at the end of this round.
    Clipboard::SetProvider(nullptr, nullptr);
  }
}

TEST_F(FieldFixture, PasteButtonReadsTheClipboardAndSetTextAppliesTheLimit) {
  Make(InputField::LineType::SingleLine, 4);
  Clipboard::SetProvider([] { return std::string("12345"); }, nullptr);
  // The field was never focused: Paste works without it and still obeys the limit of 4.
  field->Paste();
  EXPECT_EQ(field->GetText(), "1234");
  Clipboard::SetProvider(nullptr, nullptr);
  field->SetText("abcdefg");
  EXPECT_EQ(field->GetText(), "abcd");
  EXPECT_EQ(changes.back(), "abcd");
  const size_t before = changes.size();
  field->SetTextWithoutNotify("zz");
  EXPECT_EQ(changes.size(), before);
  EXPECT_EQ(field->textComponent->GetText(), "zz");
}

TEST_F(FieldFixture, NotInteractableFieldTakesNoFocus) {
  Make();
  // The tap in Focus still lands on the field, so only this flag keeps focus and the keyboard
  // away.
  field->SetInteractable(false);
  Focus();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input->TextInputActive());
}

}  // namespace
