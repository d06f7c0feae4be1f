#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"

// A fixed-size pool of hidden instances of one template. It never grows,
// shrinks or destroys them; the instances are independent scene objects.
template <class T>
class ObjectPool {
 public:
  int current = 0;
  std::vector<eng::Ref<T>> pool;

  ObjectPool() = default;
  ObjectPool(int size, const eng::Prefab& prefab) {
    for (int i = 0; i < size; ++i) {
      eng::GameObject* obj = eng::Runtime::Current().Instantiate(prefab);
      T* c = obj ? obj->GetComponent<T>() : nullptr;
      pool.push_back(c);
      if (obj) obj->SetActive(false);
    }
    current = 0;
  }

  int GetSize() const { return static_cast<int>(pool.size()); }

  // The first hidden instance from the search position on; with every
  // instance in flight, the one at the search position is taken back.
  // An empty pool has nothing to hand out: null.
  T* Get() {
    if (pool.empty()) return nullptr;
    int start = current;
    while (true) {
      T* c = pool[static_cast<size_t>(current)].Get();
      if (c && !c->gameObject()->ActiveSelf()) return c;
      current = (current + 1) % static_cast<int>(pool.size());
      if (current == start) return pool[static_cast<size_t>(start)].Get();
    }
  }

  void Remove(T* instance) {
    for (auto& r : pool)
      if (r.Get() == instance && instance) {
        instance->gameObject()->SetActive(false);
        return;
      }
  }
};
