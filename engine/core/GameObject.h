#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace eng {

class Scene;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// An object's layer: reads and writes as an int, and counts every change in
// the process, so that what indexes objects by layer (the physics world's
// queries) learns of a change before it next answers.
class LayerIndex {
 public:
  LayerIndex(int value = 0) : value_(value) {}  // NOLINT: an int in all but name
  LayerIndex(const LayerIndex& other) : value_(other.value_) {}
  LayerIndex& operator=(int value) {
    if (value != value_) {
      value_ = value;
      changes_.fetch_add(1, std::memory_order_relaxed);
      SceneChanges::Structure();
    }
    return *this;
  }
  LayerIndex& operator=(const LayerIndex& other) { return *this = other.value_; }
  operator int() const { return value_; }  // NOLINT

  // Changes to any object's layer so far.
  static uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }

 private:
  int value_;
  static inline std::atomic<uint64_t> changes_{0};
};

// A scene object: a transform, a name, a tag, a layer, an active flag and
// components. Created through Scene::CreateObject or Runtime::Instantiate and
// owned by its scene; destroyed at the end of the frame by Runtime::Destroy.
class GameObject final : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  LayerIndex layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool ActiveSelf() const { return active_; }
  // Kept up to date on SetActive and re-parenting: asked for every component
  // every frame, so it is not walked up the hierarchy each time.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and its children; shown/hidden callbacks
  // (OnEnable/OnDisable) run at once for components whose state changes.
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }

  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || ActiveInHierarchy())
      if (T* p = GetComponent<T>()) return p;
    for (Transform* child : transform_.Children())
      if (T* p = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the operation `name` on every component that binds it. Returns how
  // many did; a required message with no receiver logs an error.
  int SendMessage(const std::string& name, const Value& arg = {},
                  SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  bool IsDestroying() const { return destroying_; }
  bool SurvivesSceneLoads() const { return dontDestroyOnLoad_; }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void PropagateActive();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || ActiveInHierarchy())
      for (T* p : GetComponents<T>()) out.push_back(p);
    for (Transform* child : transform_.Children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool dontDestroyOnLoad_ = false;
};

inline Transform* Component::transform() const { return owner_ ? &owner_->transform_ : nullptr; }

inline bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy_; }

}  // namespace eng
