/*
 * Keeps a scene object's active state, components and messages consistent with its place in the
 * hierarchy. Each object caches whether it and its ancestors are active; a change recomputes the
 * cache downwards and runs enable or disable callbacks on the way.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneChanges.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string name_) : name(std::move(name_)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  SceneChanges::Structure();
  PropagateActive();
}

void GameObject::PropagateActive() {
  const Transform* parent = transform_.Parent();
  // Reads the parent's cached flag, so a parent must be updated before its children; the recursion
  // below keeps that order.
  activeInHierarchy_ = active_ && (!parent || parent->gameObject()->activeInHierarchy_);
  for (auto& c : components_) {
    if (!c->awoken_ || c->destroying_) continue;
    bool now = c->IsActiveAndEnabled();
    // Comparing with the last state reported means a callback runs only on a real change, for
    // example not when a component disabled by itself sits on an object being shown.
    if (now != c->enabledCallbackState_) {
      c->enabledCallbackState_ = now;
      if (now) {
        ++Component::readySerial_;
        c->OnEnable();
      } else {
        c->OnDisable();
      }
    }
  }
  // Copy: callbacks may re-parent.
  auto children = transform_.Children();
  for (Transform* child : children) child->gameObject()->PropagateActive();
}

// The object owns the component; the scene's list holds a plain pointer to it.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  SceneChanges::Structure();
  components_.push_back(std::move(c));
  // Not in the step lists yet: it joins them when it starts.
  if (scene_) scene_->components_.push_back(raw);
  if (Runtime::HasCurrent()) Runtime::Current().ComponentAttached(raw);
}

int GameObject::SendMessage(const std::string& msg, const Value& arg, SendMessageOptions options) {
  int received = 0;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Fetched anew each round, since growth may move the vector's storage but not the component
    // itself.
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (c->CallOperation(msg, arg)) ++received;
  }
  if (received == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + msg + " has no receiver! (object \"" + name + "\")");
  return received;
}

}  // namespace eng
