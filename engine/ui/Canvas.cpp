/*
 * Scales a UI tree to the screen, settles its layout and draws it as an overlay. Enabling a canvas
 * enters it in a shared registry and hooks a root canvas into the render system; disabling or
 * destroying it undoes both. DrawOverlay refreshes layout groups, then walks the object tree,
 * passing opacity down by value and clips through the device's stack. The registry also supplies
 * the root canvases for hit testing, topmost first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawHook.h"

namespace eng {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void DrawNode(GameObject* go, RenderDevice& device, float alpha) {
  if (!go->ActiveSelf() || go->IsDestroying()) return;
  const Mask* mask = nullptr;
  for (const auto& c : go->Components()) {
    // Opacity multiplies down the tree: a 0.5 group inside another 0.5 group draws at 0.25.
    // Siblings are unaffected, as alpha is this call's own copy.
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) alpha *= g->alpha;
    if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->Enabled()) mask = m;
  }
  if (alpha <= 0.0f) return;
  for (const auto& c : go->Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && !g->IsDestroying()) g->Draw(device, alpha);
  // Pushed after the object's own graphics, so a mask clips its children and the after-children
  // hooks but not its own picture.
  if (mask)
    if (const auto* rt = go->GetComponent<RectTransform>()) device.PushClip(rt->ScreenRect());
  for (Transform* child : go->transform().Children()) DrawNode(child->gameObject(), device, alpha);
  for (const auto& c : go->Components())
    if (auto* h = dynamic_cast<UIDrawHook*>(c.get()); h && c->Enabled() && !c->IsDestroying())
      h->DrawAfterChildren(device, alpha);
  // Must test the same condition as the push, or the clip stack would go out of balance for
  // everything drawn later.
  if (mask && go->GetComponent<RectTransform>()) device.PopClip();
}

bool RefreshNode(GameObject* go) {
  if (!go->ActiveSelf() || go->IsDestroying()) return false;
  bool changed = false;
  for (const auto& c : go->Components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) changed |= g->RefreshIfNeeded();
  // The call sits on the right of |=, which does not short-circuit, so each child is refreshed
  // even after one has changed.
  for (Transform* child : go->transform().Children()) changed |= RefreshNode(child->gameObject());
  return changed;
}
}  // namespace

Canvas::~Canvas() { Unregister(); }

float Canvas::ScaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
  const float sw = static_cast<float>(std::max(1, Screen::Width()));
  const float sh = static_cast<float>(std::max(1, Screen::Height()));
  const float rw = referenceResolution.x > 0 ? referenceResolution.x : sw;
  const float rh = referenceResolution.y > 0 ? referenceResolution.y : sh;
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  const float logW = std::log2(sw / rw), logH = std::log2(sh / rh);
  // Blending logarithms weighs doubling and halving equally. A 2560x720 screen with a 1280x720
  // reference has logs 1 and 0: a match of 0 gives scale 2, 1 gives 1, and 0.5 gives about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::Size() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = gameObject()->transform().Parent(); t; t = t->Parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRootCanvas()) out.push_back(c);
  return out;
}

std::vector<Canvas*> Canvas::HitOrder() {
  std::vector<Canvas*> out = ActiveRootCanvases();
  std::reverse(out.begin(), out.end());
  // The sort is stable, so equal orders keep the reversed registration order. C (order 1), then A
  // and B (both 0), come out as C, B, A.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return out;
}

void Canvas::Register() {
  auto& reg = Registry();
  if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
  // Nested canvases stay in the registry but are not added as overlays, since their root's tree
  // walk draws them.
  if (!registered_ && IsRootCanvas() && Runtime::HasCurrent()) {
    overlayHost_ = Runtime::Current().GetSystem<RenderSystem>();
    if (overlayHost_) overlayHost_->AddOverlay(this);
    registered_ = true;
  }
}

void Canvas::Unregister() {
  auto& reg = Registry();
  reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
  // The stored host is compared with the current render system before use, so a pointer left from
  // another runtime is not dereferenced.
  if (registered_ && overlayHost_ && Runtime::HasCurrent() && Runtime::Current().GetSystem<RenderSystem>() == overlayHost_)
    overlayHost_->RemoveOverlay(this);
  overlayHost_ = nullptr;
  registered_ = false;
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { Register(); }

void Canvas::OnDisable() { Unregister(); }

void Canvas::Start() {
  if (!EventSystem::Current() && gameObject()->scene()) {
    GameObject* es = gameObject()->scene()->CreateObject("EventSystem");
    es->AddComponent<EventSystem>();
  }
}

void Canvas::RefreshLayout(GameObject* root) {
  // A group that fits its content changes its own size, which its parent
  // group sees on the next pass; a few passes settle nested groups.
  for (int pass = 0; pass < 4 && root && RefreshNode(root); ++pass) {
  }
}

void Canvas::DrawOverlay(RenderDevice& device) {
  if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
  // Layout settles first so that graphics and mask clips are drawn with up-to-date rectangles.
  RefreshLayout(gameObject());
  DrawNode(gameObject(), device, 1.0f);
}

}  // namespace eng
