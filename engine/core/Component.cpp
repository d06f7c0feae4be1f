/*
 * Turns enable changes into callbacks, keeps a component's named operations and passes its
 * coroutines to the current Runtime. Operations sit in a vector searched in order, and binding a
 * name again replaces its entry, so a name occurs once.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneChanges.h"

namespace eng {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneChanges::Structure();
  // Before Awake or during destruction only the flag changes, with no callback from here.
  if (!owner_ || !awoken_ || destroying_) return;
  bool now = IsActiveAndEnabled();
  if (now != enabledCallbackState_) {
    // Stored before the callback, so a SetEnabled call made inside it compares with the state
    // being delivered.
    enabledCallbackState_ = now;
    if (now) {
      ++readySerial_;
      OnEnable();
    } else {
      OnDisable();
    }
  }
}

void Component::BindOperation(const std::string& name, Operation op) {
  for (auto& [n, o] : operations_)
    if (n == name) {
      o = std::move(op);
      return;
    }
  operations_.emplace_back(name, std::move(op));
}

bool Component::HasOperation(const std::string& name) const {
  for (const auto& [n, o] : operations_)
    if (n == name) return true;
  return false;
}

bool Component::CallOperation(const std::string& name, const Value& arg) {
  for (auto& [n, o] : operations_)
    if (n == name) {
      // Copy: the operation may rebind operations of this component.
      Operation op = o;
      op(arg);
      return true;
    }
  return false;
}

void Component::StartCoroutine(Routine routine) { Runtime::Current().StartRoutine(this, std::move(routine)); }

void Component::StopAllCoroutines() {
  if (Runtime::HasCurrent()) Runtime::Current().StopRoutines(this);
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  // An absolute time: waiting 0.5 s at time 10 gives 10.5.
  resumeAt = Runtime::Current().Time() + static_cast<double>(w.seconds);
  waitFrame = false;
  return {};
}

}  // namespace eng
