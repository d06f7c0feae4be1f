#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng
class TabGroup;

// One page of a tabbed pop-up: its button makes it the group's active tab,
// which shows its page and lights its highlight and icon.
class Tab : public eng::Component {
 public:
  eng::Ref<TabGroup> group;
  eng::Ref<eng::GameObject> content;
  eng::Ref<eng::Image> tabImage;
  eng::Ref<eng::Image> tabIcon;
  std::string enableSprite;
  std::string disableSprite;

  Tab();
  void Active();
  void Enable();
  void Disable();
};
