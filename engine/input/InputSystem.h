#pragma once

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

namespace eng {

class ScriptedInput;

// Step 1 of every frame: polls the source and builds the frame's snapshot,
// which the static Input reads until the next frame begins.
class InputSystem final : public System {
 public:
  // Adds the system to the runtime, or gives an installed one this source.
  static InputSystem* Install(Runtime& rt, std::unique_ptr<InputSource> source);
  // Installs a ScriptedInput and returns it, for tests and tools.
  static ScriptedInput* InstallScripted(Runtime& rt);

  explicit InputSystem(std::unique_ptr<InputSource> source);
  ~InputSystem() override;

  void BeginFrame(float dt) override;

  InputSource* Source() const { return source_.get(); }
  void SetSource(std::unique_ptr<InputSource> source);
  InputState& State() { return state_; }
  const InputState& State() const { return state_; }

 private:
  std::unique_ptr<InputSource> source_;
  InputState state_;
  std::vector<InputEvent> events_;
};

}  // namespace eng
