/*
 * Keeps one process-wide table of 32 layer names and, for each layer, a 32-bit mask of the layers
 * it collides with. The static methods reach it through Table(), which builds it with the defaults
 * on first use. SetCollision writes both rows of a pair and bumps the version, which a physics
 * world compares with the number it last saw to know when to refilter its contacts.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct LayerTable {
  std::array<std::string, Layers::kCount> names;
  std::array<uint32_t, Layers::kCount> masks;
  uint32_t version = 1;

  LayerTable() { Reset(); }

  void Reset() {
    for (auto& n : names) n.clear();
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Ground";
    names[9] = "Player";
    names[10] = "Trap";
    names[11] = "Bullet";
    names[12] = "Item";
    masks.fill(0xFFFFFFFFu);
    // Counts on instead of restarting at 1, so a world holding an older number notices the reset.
    ++version;
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

bool InRange(int i) { return i >= 0 && i < Layers::kCount; }

}  // namespace

bool Layers::Define(int index, const std::string& name) {
  if (!InRange(index)) {
    Log::Warning("Layer index " + std::to_string(index) + " is out of range 0.." + std::to_string(kCount - 1));
    return false;
  }
  Table().names[static_cast<size_t>(index)] = name;
  return true;
}

const std::string& Layers::Name(int index) {
  static const std::string empty;
  return InRange(index) ? Table().names[static_cast<size_t>(index)] : empty;
}

int Layers::Find(const std::string& name) {
  // Unnamed layers hold "", so an empty search would otherwise match the first of them, index 3 by
  // default.
  if (name.empty()) return -1;
  const auto& names = Table().names;
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

bool Layers::Collides(int a, int b) {
  // Out of range collides with everything, matching CollisionMask; this also keeps the shift below
  // within 0..31.
  if (!InRange(a) || !InRange(b)) return true;
  return (Table().masks[static_cast<size_t>(a)] >> b) & 1u;
}

void Layers::SetCollision(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) {
    Log::Warning("Layer collision " + std::to_string(a) + "/" + std::to_string(b) + " is out of range");
    return;
  }
  auto& t = Table();
  // For layers 9 and 11, row 9 gets bit 11 and row 11 gets bit 9, so Collides answers alike in
  // either order.
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    t.masks[static_cast<size_t>(a)] |= bitB;
    t.masks[static_cast<size_t>(b)] |= bitA;
  } else {
    t.masks[static_cast<size_t>(a)] &= ~bitB;
    t.masks[static_cast<size_t>(b)] &= ~bitA;
  }
  ++t.version;
}

uint32_t Layers::CollisionMask(int layer) { return InRange(layer) ? Table().masks[static_cast<size_t>(layer)] : 0xFFFFFFFFu; }

uint32_t Layers::MatrixVersion() { return Table().version; }

void Layers::ResetDefaults() { Table().Reset(); }

}  // namespace eng
