#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace eng {

InputSystem* InputSystem::Install(Runtime& rt, std::unique_ptr<InputSource> source) {
  if (InputSystem* existing = rt.GetSystem<InputSystem>()) {
    existing->SetSource(std::move(source));
    return existing;
  }
  return rt.AddSystem(std::make_unique<InputSystem>(std::move(source)));
}

ScriptedInput* InputSystem::InstallScripted(Runtime& rt) {
  auto scripted = std::make_unique<ScriptedInput>();
  ScriptedInput* raw = scripted.get();
  Install(rt, std::move(scripted));
  return raw;
}

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
  Input::SetActive(&state_, source_.get());
}

InputSystem::~InputSystem() { Input::ClearActive(&state_); }

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
  source_ = std::move(source);
  // A new source starts from a clean slate: nothing held carries over.
  state_.Reset();
  Input::SetActive(&state_, source_.get());
}

void InputSystem::BeginFrame(float /*dt*/) {
  // The newest runtime's input is the one the statics read.
  Input::SetActive(&state_, source_.get());
  events_.clear();
  if (source_) source_->Poll(events_);
  state_.Advance(events_);
}

}  // namespace eng
