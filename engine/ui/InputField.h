#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawHook.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Text;

// A text entry field. A press on it takes the keyboard focus (the
// EventSystem's selected object), which starts SDL text input (the on-screen
// keyboard on phones); a press elsewhere, Return in a single-line field, or
// DeactivateInputField ends the edit and calls onEndEdit.
//
// While focused it takes the frame's typed text, Backspace, Delete, Left,
// Right, Home, End, Return (a new line in a multi-line field) and the paste
// shortcut (the pasted text, or the Clipboard's when the shortcut carried
// none). characterLimit counts code points (0: no limit); a single-line
// field turns pasted line breaks into spaces. The caret is a byte index that
// always sits on a code-point boundary. onValueChanged follows every change.
class InputField : public Selectable, public ISelectHandler, public UIDrawHook {
 public:
  enum class LineType { SingleLine, MultiLine };

  Ref<Text> textComponent;
  Ref<Text> placeholder;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;
  Color caretColor{0.1f, 0.1f, 0.1f, 1};
  float caretWidth = 2.0f;  // reference pixels
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Replaces the text (limit applied; the caret moves to the end).
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  size_t CaretPosition() const { return caret_; }
  void SetCaretPosition(size_t byteIndex);

  // Typed or pasted text at the caret, limit and line type applied.
  void Insert(const std::string& text);
  // Inserts the clipboard's text (a paste button).
  void Paste();

  void OnSelect() override;
  void OnDeselect() override;
  void OnPointerDown(PointerEventData& e) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void DrawAfterChildren(RenderDevice& device, float alpha) override;

 private:
  std::string Clean(const std::string& text) const;
  void Assign(std::string text, bool notify);
  void BeginEdit();
  void EndEdit(bool notify);
  void HandleKeys();
  void Sync();
  void KeepCaretVisible();
  void Changed();

  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
};

}  // namespace eng
