#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneChanges.h"

namespace eng {

Scene::~Scene() { DestroyAllNow(); }

GameObject* Scene::CreateObject(const std::string& name) {
  auto obj = std::make_unique<GameObject>(this, name);
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  return raw;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (!o->destroying_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroying_ && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o.get());
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
  obj->scene_ = this;
  for (auto& c : obj->components_) components_.push_back(c.get());
  stepListsStale_ = true;
  objects_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
  for (auto& o : objects_) {
    if (o.get() == obj) {
      std::unique_ptr<GameObject> out = std::move(o);
      for (auto& c : components_)
        if (c && c->gameObject() == obj) c = nullptr;
      // Not called here again, even before the lists are compacted.
      for (auto* list : {&updaters_, &fixedUpdaters_})
        for (auto& c : *list)
          if (c && c->gameObject() == obj) c = nullptr;
      needsCompact_ = true;
      return out;
    }
  }
  return nullptr;
}

void Scene::Compact() {
  if (!needsCompact_) return;
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  needsCompact_ = false;
  RebuildStepLists();
}

void Scene::RebuildStepLists() {
  updaters_.clear();
  fixedUpdaters_.clear();
  for (Component* c : components_) {
    // One not started yet (a hidden widget, a pooled object) has no step to
    // be called: it joins when it starts.
    if (!c || !c->started_) continue;
    if (!c->noUpdate_) updaters_.push_back(c);
    if (!c->noFixedUpdate_) fixedUpdaters_.push_back(c);
  }
  stepListsStale_ = false;
}

void Scene::DestroyAllNow() {
  if (!objects_.empty()) SceneChanges::Structure();
  // Shown/hidden and destruction callbacks first, while every object still
  // exists, then the objects go, children before parents do not matter since
  // transforms are detached first.
  for (auto& o : objects_) {
    if (!o) continue;
    for (auto& c : o->components_) {
      if (c->awoken_ && c->enabledCallbackState_) {
        c->enabledCallbackState_ = false;
        c->OnDisable();
      }
    }
  }
  for (auto& o : objects_) {
    if (!o) continue;
    for (auto& c : o->components_) {
      if (c->awoken_ && !c->destroying_) {
        c->destroying_ = true;
        c->OnDestroy();
      }
      c->destroying_ = true;
    }
    o->destroying_ = true;
  }
  for (auto& o : objects_)
    if (o) o->transform_.DetachAll();
  components_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  objects_.clear();
}

}  // namespace eng
