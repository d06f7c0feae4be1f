/*
 * Static access to the input state and source that are currently installed. Reads go through
 * State, which falls back to an idle state, so game code can ask at any time. Calls that change
 * something check the pointers themselves: text input requests are dropped without a source, and
 * the touch setting is refused with a warning.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSource.h"

namespace eng {

namespace {
// Borrowed pointers; whoever installs the state and source must call ClearActive before they are
// destroyed.
InputState* g_state = nullptr;
InputSource* g_source = nullptr;

const InputState& State() {
  static const InputState idle;
  return g_state ? *g_state : idle;
}
}  // namespace

void Input::SetActive(InputState* state, InputSource* source) {
  g_state = state;
  g_source = source;
}

void Input::ClearActive(const InputState* state) {
  // Only the installed state can clear the pointers, so an older one that goes away late does not
  // disconnect its replacement.
  if (g_state != state) return;
  g_state = nullptr;
  g_source = nullptr;
}

int Input::TouchCount() { return static_cast<int>(State().Touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{-2, {}, {}, TouchPhase::Ended};
  return touches[static_cast<size_t>(index)];
}

bool Input::AnyTouchBegan() { return State().AnyTouchBegan(); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return State().MouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
Vector2 Input::MousePosition() { return State().MousePosition(); }
bool Input::GetBackDown() { return State().BackDown(); }
const std::string& Input::TextInputThisFrame() { return State().Text(); }
const std::string& Input::PasteText() { return State().PasteText(); }
bool Input::GetKeyDown(Key key) { return State().KeyDown(key); }
bool Input::GetKey(Key key) { return State().KeyHeld(key); }
bool Input::GetKeyUp(Key key) { return State().KeyUp(key); }

void Input::BeginTextInput() {
  if (g_source) g_source->SetTextInput(true);
}

void Input::EndTextInput() {
  if (g_source) g_source->SetTextInput(false);
}

bool Input::SimulateMouseWithTouches() { return State().touchAsPointer; }

void Input::SetSimulateMouseWithTouches(bool on) {
  // State() cannot be used for this write, because its idle fallback is const and shared.
  if (!g_state) {
    Log::Warning("Input: no input system installed; SetSimulateMouseWithTouches ignored");
    return;
  }
  g_state->touchAsPointer = on;
}

}  // namespace eng
