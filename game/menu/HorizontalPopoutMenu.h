#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

// A button bar that pops out sideways: a click widens it to its authored
// width or narrows it to a square as tall as it is, animated by frame time.
// A drag that starts on it stays with it (an enclosing scroll view does not
// move).
class HorizontalPopoutMenu : public eng::Component,
                             public eng::IPointerClickHandler,
                             public eng::IBeginDragHandler,
                             public eng::IDragHandler,
                             public eng::IEndDragHandler {
 public:
  std::string enableSprite;
  std::string disableSprite;
  eng::Ref<eng::Image> targetGraphic;
  eng::Ref<eng::Image> iconGraphic;
  bool isOn = false;
  eng::Ref<eng::RectTransform> content;
  float width = 0;
  bool isToggling = false;
  float speed = 10;
  eng::Vector3 iconPosition{};
  eng::Vector3 iconOffset{0, 0.5f, 0};

  void ToggleMenu();

  void Start() override;
  void Update() override;
  void OnPointerClick(eng::PointerEventData& e) override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
};
