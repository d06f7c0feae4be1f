#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Object;

// The live objects' slots (see Object). Plain storage, never freed: objects
// may outlive any static destructor.
namespace object_slots {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  Slot* slots = nullptr;
  uint32_t size = 0;
  uint32_t capacity = 0;
};
inline constinit Table table{};
}  // namespace object_slots

// Base of everything a scene owns (scene objects and components). Each live
// object holds a slot in a global table; the slot's generation changes when
// the object dies, so a Ref taken earlier reads as absent instead of dangling.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }
  // Whether the handle {index, generation} names a live object. Inline: every
  // weak reference read every frame asks it.
  static bool IsAlive(uint32_t index, uint32_t generation) {
    const object_slots::Table& t = object_slots::table;
    return index < t.size && t.slots[index].generation == generation && t.slots[index].object;
  }
  static Object* Lookup(uint32_t index, uint32_t generation);
  static size_t LiveCount();

 private:
  uint32_t slot_;
  uint32_t generation_;
};

// A weak, generation-checked reference. Reads as null once the object is
// destroyed or its scene unloaded.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* p) {             // NOLINT
    if (p) {
      ptr_ = p;
      index_ = p->SlotIndex();
      gen_ = p->SlotGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return ptr_ && Object::IsAlive(index_, gen_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { ptr_ = nullptr; }

 private:
  T* ptr_ = nullptr;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace eng
