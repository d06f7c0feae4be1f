/*
 * Creates the children, sprites, colliders and bodies that templates are built from, returning
 * each one for further setup. It also makes frame clips and keeps the list behind the editor's
 * trap palette. RegisterHazard feeds both the template registry and that list, which HazardPalette
 * exposes read-only.
 */
#include "content/templates/Kit.h"

#include <utility>

#include "engine/core/Scene.h"

namespace kit {

eng::GameObject* Child(eng::GameObject& parent, const std::string& name, eng::Vector3 localPos) {
  eng::GameObject* c = parent.scene()->CreateObject(name);
  // The layer is copied once, so a builder must set the parent's layer before it adds children
  // that should share it.
  c->layer = parent.layer;
  c->transform().SetParent(&parent.transform(), false);
  c->transform().SetLocalPosition(localPos);
  return c;
}

eng::SpriteRenderer* Sprite(eng::GameObject& obj, const std::string& path, int order) {
  auto* r = obj.AddComponent<eng::SpriteRenderer>(path);
  r->SetSortingOrder(order);
  return r;
}

eng::SpriteRenderer* Sprite(eng::GameObject& obj, const std::string& path, int order, eng::Vector2 size) {
  auto* r = Sprite(obj, path, order);
  r->SetSize(size);
  return r;
}

eng::BoxCollider2D* Box(eng::GameObject& obj, eng::Vector2 size, eng::Vector2 offset, bool trigger) {
  auto* c = obj.AddComponent<eng::BoxCollider2D>();
  c->SetSize(size);
  c->SetOffset(offset);
  c->SetTrigger(trigger);
  return c;
}

eng::CircleCollider2D* Circle(eng::GameObject& obj, float radius, eng::Vector2 offset, bool trigger) {
  auto* c = obj.AddComponent<eng::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetOffset(offset);
  c->SetTrigger(trigger);
  return c;
}

eng::Rigidbody2D* Body(eng::GameObject& obj, enum eng::Rigidbody2D::BodyType type, float mass, float gravityScale) {
  auto* b = obj.AddComponent<eng::Rigidbody2D>();
  b->SetBodyType(type);
  b->SetMass(mass);
  b->SetGravityScale(gravityScale);
  // Physics can't tip over a body made here; a hazard that turns does so through its animation or
  // script.
  b->SetFreezeRotation(true);
  return b;
}

int Layer(const char* name) { return eng::LayerMask::NameToLayer(name); }

int Mask(std::initializer_list<std::string> names) { return eng::LayerMask::GetMask(names); }

std::shared_ptr<eng::AnimationClip> Frames(const std::string& name, const std::vector<std::string>& sprites, float fps,
                                           bool loop) {
  // Four sprites at 8 fps last 0.5 seconds, and an empty list gives length 0. fps must be above
  // zero.
  float length = sprites.empty() ? 0.0f : static_cast<float>(sprites.size()) / fps;
  auto clip = eng::AnimationClip::Create(name, length, loop);
  clip->SpriteFrames("", sprites, fps);
  return clip;
}

// Numbers start at 0: "run_" with 3 gives run_0, run_1 and run_2. A count of zero or less gives an
// empty list.
std::vector<std::string> Seq(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

namespace {
std::vector<PaletteEntry>& Palette() {
  // Created on first use, so it is ready however early the first hazard is registered.
  static std::vector<PaletteEntry> palette;
  return palette;
}
}  // namespace

void RegisterHazard(const std::string& path, const std::string& palettePicture, eng::Templates::Builder build) {
  eng::Templates::Register(path, std::move(build));
  // Content is registered again for every runtime: keep one entry a path.
  for (PaletteEntry& e : Palette())
    if (e.path == path) {
      // Only the picture changes; the entry keeps its place, so the palette order stays that of
      // first registration.
      e.picture = palettePicture;
      return;
    }
  Palette().push_back({path, palettePicture});
}

// This is the live list, not a copy: a later registration may move its entries, so don't hold
// pointers to them.
const std::vector<PaletteEntry>& HazardPalette() { return Palette(); }

}  // namespace kit
