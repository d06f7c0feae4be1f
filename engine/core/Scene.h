#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

// One loaded scene: its objects in creation order. Owned by the Runtime; a
// scene switch destroys every object of the old scene that does not survive
// scene loads.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  // A new, active root object in this scene.
  GameObject* CreateObject(const std::string& name = "GameObject");

  // Objects in creation order (destroyed ones leave at the end of the frame).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  // First object with this name (active or not).
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> FindWithTag(const std::string& tag) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (!o->destroying_ && (includeInactive || o->ActiveInHierarchy()))
        if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (!o->destroying_ && (includeInactive || o->ActiveInHierarchy()))
        for (T* p : o->GetComponents<T>()) out.push_back(p);
    return out;
  }

  // Every component in creation order; entries are null after destruction
  // until the list is compacted at the end of the frame.
  const std::vector<Component*>& AllComponents() const { return components_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void Adopt(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> Release(GameObject* obj);
  void Compact();
  void DestroyAllNow();
  // The started components whose Update (FixedUpdate) may still do
  // something, in creation order: components_ without those not started yet
  // and those that dropped out.
  void RebuildStepLists();

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  bool needsCompact_ = false;
  bool stepListsStale_ = false;
};

}  // namespace eng
