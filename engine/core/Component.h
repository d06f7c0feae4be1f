#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Routine;

// Behaviour attached to a scene object. The runtime calls the virtual steps
// below; a subclass that defines a step replaces the inherited one (plain
// virtual overriding, so call the base explicitly if you want it too).
//
// When each step runs (see Runtime::Frame for the whole frame order):
//   Awake      once, right after the object or template instance is built,
//              before anything else sees it (singletons set themselves here).
//   OnEnable / OnDisable   each time the component becomes active and enabled
//              (object shown and component enabled) or stops being so.
//   Start      once, before the component's first frame step, when active.
//   FixedUpdate  before every fixed physics step, while active.
//   Update     every frame, while active.
// A component that keeps the base FixedUpdate or Update (they do nothing) is
// called once and then left out of that step for good, so the many objects
// without a step of their own cost nothing per frame. A subclass that calls
// Component::Update() or Component::FixedUpdate() explicitly drops out too.
//   OnTrigger*/OnCollision*  after the physics step that produced the contact.
//   OnDestroy  when the object or component is really destroyed (end of frame).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  inline Transform* transform() const;  // defined in GameObject.h

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Asked for every component every frame: inline (defined in GameObject.h).
  inline bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void Update() { NoMoreUpdates(); }
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}

  // Named operations: what messages and animation events call by name.
  using Operation = std::function<void(const Value&)>;
  void BindOperation(const std::string& name, Operation op);
  bool HasOperation(const std::string& name) const;
  // Calls the operation if bound; returns whether one was.
  bool CallOperation(const std::string& name, const Value& arg = {});

  // Starts a routine owned by this component; it stops when the component is
  // destroyed or no longer active. Runs up to its first wait at once.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  bool HasStarted() const { return started_; }
  bool HasAwoken() const { return awoken_; }
  bool IsDestroying() const { return destroying_; }
  // Whether Update is no longer called (see NoMoreUpdates).
  bool UpdatesDropped() const { return noUpdate_; }

 protected:
  // This component's Update will never do anything again: the runtime stops
  // calling it. There is no way back.
  void NoMoreUpdates() { noUpdate_ = true; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool enabledCallbackState_ = false;  // whether OnEnable was the last callback delivered
  bool noUpdate_ = false;       // Update has nothing to do: left out of the frame step
  bool noFixedUpdate_ = false;  // likewise FixedUpdate and the physics step
  // Counts the times any component woke or became active and enabled: a
  // component waiting for its Start can only become ready on one of them.
  static inline thread_local unsigned long long readySerial_ = 0;
  std::vector<std::pair<std::string, Operation>> operations_;
};

}  // namespace eng

// The inline definitions above need the whole GameObject.
#include "engine/core/GameObject.h"  // IWYU pragma: keep
