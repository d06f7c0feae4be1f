/*
 * Edits UTF-8 text at a byte caret while the field has focus. Text enters through Assign, which
 * replaces it all, or Insert, which adds at the caret; both apply Clean and the character limit,
 * and Sync then shows the result in the text component and toggles the placeholder. BeginEdit and
 * EndEdit bracket the focus, whoever asks for the change. Update checks the focus, applies the
 * keys, syncs and scrolls to the caret, in that order, and the draw hook paints the caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
double Now() { return Runtime::HasCurrent() ? Runtime::Current().Time() : 0.0; }
}  // namespace

std::string InputField::Clean(const std::string& in) const {
  const std::string s = Utf8::Sanitize(in);
  std::string out;
  out.reserve(s.size());
  // Works byte by byte: "a\r\nb" becomes "a b" in a single-line field, the CR being dropped and
  // the LF replaced.
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r') {
      if (i + 1 < s.size() && s[i + 1] == '\n') continue;  // CR LF is one break
      out += lineType == LineType::MultiLine ? '\n' : ' ';
    } else if (c == '\n') {
      out += lineType == LineType::MultiLine ? '\n' : ' ';
    } else if (c == '\t') {
      out += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      // Bytes of multi-byte characters are 0x80 or above; without the unsigned cast they could
      // compare as negative and be lost.
      out += c;
    }
  }
  return out;
}

void InputField::Assign(std::string text, bool notify) {
  text = Clean(text);
  // Limited after cleaning, so that a CR LF pair counts as one character.
  if (characterLimit > 0) text = Utf8::Truncate(text, static_cast<size_t>(characterLimit));
  const bool changed = text != text_;
  text_ = std::move(text);
  caret_ = text_.size();
  // The label is updated before listeners run. Assigning equal text calls no listener but still
  // moves the caret to the end.
  Sync();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) { Assign(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

void InputField::SetCaretPosition(size_t i) {
  i = std::min(i, text_.size());
  while (i > 0 && i < text_.size() && Utf8::IsContinuation(static_cast<unsigned char>(text_[i]))) --i;
  caret_ = i;
  blinkStart_ = Now();
}

void InputField::Insert(const std::string& raw) {
  std::string add = Clean(raw);
  if (characterLimit > 0) {
    const size_t have = Utf8::Length(text_);
    // A limit of 10 with 8 characters present leaves room for 2. Text already over the limit gives
    // 0, where the unsigned subtraction would wrap to a huge number.
    const size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
    add = Utf8::Truncate(add, room);
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  Changed();
}

void InputField::Paste() { Insert(Clipboard::GetText()); }

void InputField::Changed() {
  blinkStart_ = Now();
  Sync();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (EventSystem* es = EventSystem::Current()) {
    // Selection normally comes back through OnSelect, which begins the edit. BeginEdit below
    // covers having no event system, or a selection that did not start one.
    es->SetSelectedGameObject(gameObject());
    if (focused_) return;
  }
  BeginEdit();
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::Current();
  if (es && es->CurrentSelectedGameObject() == gameObject())
    es->SetSelectedGameObject(nullptr);  // calls OnDeselect
  // Does nothing if OnDeselect has already ended the edit, so onEndEdit is called once.
  EndEdit(true);
}

void InputField::OnSelect() { BeginEdit(); }
void InputField::OnDeselect() { EndEdit(true); }

void InputField::BeginEdit() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  blinkStart_ = Now();
  Input::BeginTextInput();
}

void InputField::EndEdit(bool notify) {
  if (!focused_) return;
  // Cleared before the listeners run, so one that deactivates the field again does not end the
  // edit twice.
  focused_ = false;
  Input::EndTextInput();
  if (Text* t = textComponent.Get()) t->scrollOffset = {};
  if (notify) onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!focused_) return;
  // Replaces the end-of-text caret that BeginEdit sets with the position pressed.
  if (Text* t = textComponent.Get()) SetCaretPosition(t->IndexAt(e.position));
}

void InputField::Start() {
  // KeepCaretVisible scrolls long text beyond the rectangle, so the overflow has to be clipped.
  if (Text* t = textComponent.Get()) t->clipToRect = true;
  Sync();
}

void InputField::OnDisable() {
  // Hidden or torn down with its scene: the edit stops without telling the
  // listeners, which may be gone already.
  EventSystem* es = EventSystem::Current();
  // Must precede clearing the selection: OnDeselect would otherwise end the edit with
  // notification.
  EndEdit(false);
  if (es && es->CurrentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (focused_ && !IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // The focus moved elsewhere without telling this field (its event system went away).
  if (EventSystem* es = EventSystem::Current(); focused_ && es && es->CurrentSelectedGameObject() != gameObject())
    EndEdit(true);
  if (focused_) HandleKeys();
  // HandleKeys may have ended the edit, hence the second focus test below. Syncing every frame
  // also fills a text component assigned later.
  Sync();
  if (focused_) KeepCaretVisible();
}

void InputField::HandleKeys() {
  const std::string& typed = Input::TextInputThisFrame();
  // Typed text goes in first, so a Backspace in the same frame removes its last character.
  if (!typed.empty()) Insert(typed);
  if (Input::GetKeyDown(Key::Paste)) {
    const std::string& carried = Input::PasteText();
    Insert(carried.empty() ? Clipboard::GetText() : carried);
  }
  if (Input::GetKeyDown(Key::Backspace) && caret_ > 0) {
    // Steps back a whole code point: a two-byte character loses both bytes.
    const size_t prev = Utf8::Prev(text_, caret_);
    text_.erase(prev, caret_ - prev);
    caret_ = prev;
    Changed();
  }
  if (Input::GetKeyDown(Key::Delete) && caret_ < text_.size()) {
    text_.erase(caret_, Utf8::Next(text_, caret_) - caret_);
    Changed();
  }
  if (Input::GetKeyDown(Key::Left)) SetCaretPosition(Utf8::Prev(text_, caret_));
  if (Input::GetKeyDown(Key::Right)) SetCaretPosition(Utf8::Next(text_, caret_));
  const bool multi = lineType == LineType::MultiLine;
  if (Input::GetKeyDown(Key::Home)) {
    size_t start = 0;
    if (multi && caret_ > 0) {
      // Searches from before the caret, so a break right at the caret does not count: in "ab\ncd",
      // caret 5 goes to 3 and caret 2 goes to 0.
      const size_t nl = text_.rfind('\n', caret_ - 1);
      start = nl == std::string::npos ? 0 : nl + 1;
    }
    SetCaretPosition(start);
  }
  if (Input::GetKeyDown(Key::End)) {
    size_t end = text_.size();
    if (multi) {
      const size_t nl = text_.find('\n', caret_);
      end = nl == std::string::npos ? text_.size() : nl;
    }
    SetCaretPosition(end);
  }
  if (Input::GetKeyDown(Key::Return)) {
    if (multi)
      Insert("\n");
    else
      DeactivateInputField();
  }
}

void InputField::Sync() {
  if (Text* t = textComponent.Get()) t->SetText(text_);
  if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::KeepCaretVisible() {
  Text* t = textComponent.Get();
  const RectTransform* rt = t ? t->rectTransform() : nullptr;
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const Rect c = t->CaretRect(caret_);
  const float margin = 2.0f;
  Vector2& off = t->scrollOffset;
  if (lineType == LineType::SingleLine) {
    // Offsets are zero or negative. With the right edge at 200 and the caret at 230, off.x drops
    // by 32; the clamp to 0 keeps the text's start from moving inward.
    if (c.x > r.x + r.width - margin) off.x -= c.x - (r.x + r.width - margin);
    if (c.x < r.x + margin) off.x += (r.x + margin) - c.x;
    if (off.x > 0) off.x = 0;
    off.y = 0;
  } else {
    if (c.y + c.height > r.y + r.height) off.y -= (c.y + c.height) - (r.y + r.height);
    if (c.y < r.y) off.y += r.y - c.y;
    if (off.y > 0) off.y = 0;
    off.x = 0;
  }
}

void InputField::DrawAfterChildren(RenderDevice& device, float alpha) {
  if (!focused_) return;
  Text* t = textComponent.Get();
  if (!t || !t->IsActiveAndEnabled()) return;
  // Shown for the first half of each second. Edits and caret moves restart the phase, so the caret
  // stays visible while typing.
  const double phase = std::fmod(Now() - blinkStart_, 1.0);
  if (phase >= 0.5) return;
  const Rect c = t->CaretRect(caret_);
  const RectTransform* rt = t->rectTransform();
  const float w = std::max(1.0f, std::round(caretWidth * rt->CanvasScale()));
  Color col = caretColor;
  col.a *= alpha;
  device.PushClip(rt->ScreenRect());
  device.FillRect({std::round(c.x - w * 0.5f), c.y, w, c.height}, col);
  device.PopClip();
}

}  // namespace eng
