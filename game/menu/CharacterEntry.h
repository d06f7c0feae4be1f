#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class CharacterGroup;

// One character in the shop: not owned (price shown, the button buys),
// owned (the button reads "Select") or selected (owned, the button off).
// The state is read from the profile every time.
class CharacterEntry : public eng::Component {
 public:
  eng::Ref<eng::Text> buttonText;
  int id = 0;
  eng::Ref<eng::Button> buyButton;
  int cost = 0;
  eng::Ref<eng::Text> costText;
  eng::Ref<CharacterGroup> group;

  CharacterEntry();
  void Buy();
  void Select(bool select);

  void Start() override;

 private:
  void CheckState();
};
