/*
 * Hands each Object a slot in the global table and recycles it on destruction. Raising the
 * generation at death makes older handles to a reused slot fail their check.
 */
#include "engine/core/Object.h"

#include <algorithm>

namespace eng {

namespace {
using object_slots::Slot;
object_slots::Table& table_ = object_slots::table;
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
  auto& free = FreeList();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    // Grows by doubling, 1024 to 2048 for example; the maximum covers the first growth from
    // capacity 0.
    if (table_.size == table_.capacity) {
      const uint32_t capacity = std::max<uint32_t>(1024, table_.capacity * 2);
      Slot* grown = new Slot[capacity];
      std::copy(table_.slots, table_.slots + table_.size, grown);
      delete[] table_.slots;
      table_.slots = grown;
      table_.capacity = capacity;
    }
    slot_ = table_.size++;
  }
  table_.slots[slot_].object = this;
  generation_ = table_.slots[slot_].generation;
  ++g_live;
}

Object::~Object() {
  Slot& s = table_.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  // Wrap-around skips 0, so a handle with generation 0 never names a live object.
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(slot_);
  --g_live;
}

Object* Object::Lookup(uint32_t index, uint32_t generation) {
  return IsAlive(index, generation) ? table_.slots[index].object : nullptr;
}

size_t Object::LiveCount() { return g_live; }

}  // namespace eng
