/*
 * Builds ready-made widgets as small object trees and returns the component, or for a canvas the
 * object, that callers go on with. All but the canvas start in CreateRect, which makes an object
 * in the parent's scene and hangs it under the parent, so the parent must not be null. CreateImage
 * and CreateText add a graphic to such an object, and the larger widgets combine these and wire
 * the references between them. Sizes and colours set here are starting values that callers may
 * change afterwards.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

GameObject* UIFactory::CreateCanvas(Scene& scene, const std::string& name, Vector2 ref, float match) {
  // Looked up first so that a further canvas in the same scene shares the event system already
  // there instead of adding a second.
  bool haveEventSystem = scene.FindObjectOfType<EventSystem>(true) != nullptr;
  GameObject* go = scene.CreateObject(name);
  RectTransform::Of(go);
  Canvas* c = go->AddComponent<Canvas>();
  c->referenceResolution = ref;
  c->matchWidthOrHeight = match;
  if (!haveEventSystem) scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  return go;
}

RectTransform* UIFactory::CreateRect(GameObject* parent, const std::string& name) {
  GameObject* go = parent->scene()->CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  return RectTransform::Of(go);
}

Image* UIFactory::CreateImage(GameObject* parent, const std::string& name, const std::string& sprite, Color color) {
  RectTransform* rt = CreateRect(parent, name);
  return rt->gameObject()->AddComponent<Image>(sprite, color);
}

Text* UIFactory::CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                            TextAnchor alignment, Color color) {
  RectTransform* rt = CreateRect(parent, name);
  // Starting size for a label used on its own; the widgets below stretch their labels to the
  // parent instead.
  rt->sizeDelta = {200, 40};
  Text* t = rt->gameObject()->AddComponent<Text>(text, fontSize);
  t->SetAlignment(alignment);
  t->color = color;
  return t;
}

Button* UIFactory::CreateButton(GameObject* parent, const std::string& name, const std::string& label, Color background) {
  Image* bg = CreateImage(parent, name, "", background);
  GameObject* go = bg->gameObject();
  RectTransform::Of(go)->sizeDelta = {200, 60};
  Button* b = go->AddComponent<Button>();
  b->targetGraphic = bg;
  Text* t = CreateText(go, "Text", label, 26, TextAnchor::MiddleCenter, Color{0.15f, 0.15f, 0.15f, 1});
  t->rectTransform()->StretchToParent(6, 2, 6, 2);
  return b;
}

Toggle* UIFactory::CreateToggle(GameObject* parent, const std::string& name, const std::string& label, bool isOn) {
  RectTransform* root = CreateRect(parent, name);
  root->sizeDelta = {240, 44};
  GameObject* go = root->gameObject();
  Image* box = CreateImage(go, "Background", "", Color{0.95f, 0.95f, 0.95f, 1});
  box->rectTransform()->Place({0, 0.5f}, {0, 0}, {40, 40});
  Image* check = CreateImage(box->gameObject(), "Checkmark", "", Color{0.2f, 0.6f, 0.25f, 1});
  check->rectTransform()->StretchToParent(8, 8, 8, 8);
  // Lies over the box, so it must not take pointer hits in the box's place.
  check->raycastTarget = false;
  Text* t = CreateText(go, "Label", label, 24, TextAnchor::MiddleLeft, Color{0.1f, 0.1f, 0.1f, 1});
  // The inset of 52 is the box's width of 40 plus a gap of 12.
  t->rectTransform()->StretchToParent(52, 0, 0, 0);
  Toggle* toggle = go->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = check;
  // Comes after graphic is assigned: even when isOn is false and the state does not change, this
  // call hides the checkmark.
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

InputField* UIFactory::CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                                        InputField::LineType lineType) {
  Image* bg = CreateImage(parent, name, "", Color::White());
  GameObject* go = bg->gameObject();
  RectTransform::Of(go)->sizeDelta = {320, lineType == InputField::LineType::MultiLine ? 160.0f : 50.0f};
  const TextAnchor align =
      lineType == InputField::LineType::MultiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
  // Placeholder and text share font size, alignment and insets, so typed text begins where the
  // hint stood.
  Text* ph = CreateText(go, "Placeholder", placeholder, 22, align, Color{0.5f, 0.5f, 0.5f, 1});
  ph->rectTransform()->StretchToParent(10, 6, 10, 6);
  Text* text = CreateText(go, "Text", "", 22, align, Color{0.1f, 0.1f, 0.1f, 1});
  text->rectTransform()->StretchToParent(10, 6, 10, 6);
  // A single line never wraps: long text runs on sideways and is cut at the rectangle, where the
  // text's scrollOffset can shift it.
  text->SetWordWrap(lineType == InputField::LineType::MultiLine);
  text->clipToRect = true;
  InputField* field = go->AddComponent<InputField>();
  field->targetGraphic = bg;
  field->textComponent = text;
  field->placeholder = ph;
  field->lineType = lineType;
  return field;
}

ScrollRect* UIFactory::CreateScrollView(GameObject* parent, const std::string& name, bool vertical) {
  Image* bg = CreateImage(parent, name, "", Color{0.85f, 0.87f, 0.9f, 1});
  GameObject* go = bg->gameObject();
  RectTransform::Of(go)->sizeDelta = {300, 300};
  RectTransform* view = CreateRect(go, "Viewport");
  // Content sits below the masked viewport, not the background, so what scrolls out is cut 4 units
  // inside the frame.
  view->StretchToParent(4, 4, 4, 4);
  view->gameObject()->AddComponent<Mask>();
  RectTransform* content = CreateRect(view->gameObject(), "Content");
  if (vertical) {
    // Anchored across the top edge with the pivot there too, so the content takes the viewport's
    // width and grows downwards as children are added. At the starting size the viewport is 300 -
    // 4 - 4 = 292 wide, and the padding leaves 280 for the children.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->controlChildWidth = true;
    layout->fitContent = true;
    layout->spacing = 6;
    layout->padding = {6, 6, 6, 6};
  } else {
    // The same turned sideways: full height, pinned to the left edge and growing to the right.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {0, 0};
    auto* layout = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->controlChildHeight = true;
    layout->fitContent = true;
    layout->spacing = 6;
    layout->padding = {6, 6, 6, 6};
  }
  content->anchoredPosition = {0, 0};
  ScrollRect* scroll = go->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  // Scrolling is allowed only along the axis in which the content grows.
  scroll->horizontal = !vertical;
  scroll->vertical = vertical;
  return scroll;
}

GameObject* UIFactory::ContentOf(ScrollRect* scroll) {
  // Gives null both for a null scroll view and for one whose content is not set.
  RectTransform* c = scroll ? scroll->content.Get() : nullptr;
  return c ? c->gameObject() : nullptr;
}

}  // namespace eng
