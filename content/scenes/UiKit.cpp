/*
 * Composes widgets from factory-made images and texts, with each button placed on the same object
 * as its face image and its icon and label as children. The two dialog clips find their targets by
 * the names "Panel" and "Backdrop", which MakeDialog gives its children, so those names must
 * change together.
 */
#include "content/scenes/UiKit.h"

#include <algorithm>
#include <utility>

using eng::UIFactory;

namespace uikit {

eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
                 bool bold, eng::TextAnchor align) {
  eng::Text* t = UIFactory::CreateText(parent, name, text, size, align, color);
  t->SetBold(bold);
  return t;
}

eng::Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                 Vector2 size) {
  eng::Image* img = UIFactory::CreateImage(parent, name, sprite);
  img->preserveAspect = true;
  img->raycastTarget = false;
  img->rectTransform()->Place(anchor, pos, size);
  return img;
}

eng::Button* FaceButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        Vector2 size, Color tint, const FaceLook& look) {
  eng::Image* face = UIFactory::CreateImage(parent, name, "ui/button", tint);
  face->border = {30, 30, 30, 30};
  // Only the size is set; the caller places the button.
  face->rectTransform()->sizeDelta = size;
  GameObject* go = face->gameObject();
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = face;
  b->transition = eng::Selectable::Transition::ColorTint;
  float left = look.textLeft;
  if (!icon.empty()) {
    // On a 92-high face with iconClear 40, an icon of 58 shrinks to min(58, 52) = 52.
    const float s = look.iconClear > 0 ? std::min(look.iconSize, size.y - look.iconClear) : look.iconSize;
    Icon(go, "Icon", icon, {0, 0.5f}, {look.iconX, 3}, {s, s});
    // The label starts after the icon: 18 + 58 + 4 = 80 with the default look.
    left = look.iconX + s + look.textGap;
  }
  eng::Text* t = Label(go, "Text", label, look.fontSize, kInk);
  if (look.labelPassesTaps) t->raycastTarget = false;
  t->rectTransform()->StretchToParent(left, look.textBottom, look.textRight, look.textTop);
  return b;
}

eng::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, eng::Image** iconOut,
                         float iconSize) {
  eng::Image* face = UIFactory::CreateImage(parent, name, "ui/button_round");
  face->preserveAspect = true;
  GameObject* go = face->gameObject();
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = face;
  eng::Image* img = Icon(go, "Icon", icon, {0.5f, 0.5f}, {0, 3}, {iconSize, iconSize});
  // Callers that never change the icon pass null.
  if (iconOut) *iconOut = img;
  return b;
}

std::shared_ptr<eng::AnimationClip> OpenClip() {
  // Made on the first call and shared by every dialog afterwards, so a change to the clip would
  // reach them all.
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("Open", 0.24f, false);
    c->LocalScale("Panel", {{0, {0.6f, 0.6f, 1}}, {0.15f, {1.06f, 1.06f, 1}}, {0.24f, {1, 1, 1}}});
    // Both colours have the same red, green and blue, so only the opacity moves.
    c->ColorCurve("Backdrop", {{0, kClear}, {0.16f, kDim}});
    c->AddEvent(0.24f, "OnOpen");
    return c;
  }();
  return clip;
}

std::shared_ptr<eng::AnimationClip> CloseClip() {
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("Close", 0.14f, false);
    // Starts at the scale and backdrop where OpenClip ends, so closing an open dialog does not
    // jump.
    c->LocalScale("Panel", {{0, {1, 1, 1}}, {0.14f, {0.7f, 0.7f, 1}}});
    c->ColorCurve("Backdrop", {{0, kDim}, {0.14f, kClear}});
    c->AddEvent(0.14f, "OnClose");
    return c;
  }();
  return clip;
}

eng::Text* Body(GameObject* panel, const std::string& text, float y, Vector2 size, int fontSize) {
  eng::Text* t = Label(panel, "Body", text, fontSize, kInk, false);
  t->rectTransform()->Place({0.5f, 0.5f}, {0, y}, size);
  return t;
}

eng::RectTransform* Rect(eng::Component* c) { return eng::RectTransform::Of(c->gameObject()); }

// Centres 280 apart with buttons 250 wide leave a gap of 30. This also replaces the size the
// buttons were made with.
void PlaceButtonPair(eng::Button* left, eng::Button* right) {
  Rect(left)->Place({0.5f, 0}, {-140, 40}, kDialogButton);
  Rect(right)->Place({0.5f, 0}, {140, 40}, kDialogButton);
}

void OnClick(eng::Button* b, std::function<void()> f) { b->onClick.AddListener(std::move(f)); }


}  // namespace uikit
