#include "engine/core/Object.h"

namespace eng {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeList();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
  ++g_live;
}

Object::~Object() {
  auto& s = Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(slot_);
  --g_live;
}

bool Object::IsAlive(uint32_t index, uint32_t generation) {
  const auto& slots = Slots();
  return index < slots.size() && slots[index].generation == generation && slots[index].object;
}

Object* Object::Lookup(uint32_t index, uint32_t generation) {
  return IsAlive(index, generation) ? Slots()[index].object : nullptr;
}

size_t Object::LiveCount() { return g_live; }

}  // namespace eng
