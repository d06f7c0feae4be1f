#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

namespace eng {
class Selectable;
class Text;
}  // namespace eng

// The level-complete dialog: a title and three stars, lit when interactable.
class LCDialog : public Dialog {
 public:
  // The title when an editor play-test reaches its treasure.
  static constexpr const char* kPlayTestTitle = "Your level completed!";
  std::vector<eng::Ref<eng::Selectable>> stars;
  eng::Ref<eng::Text> title;

  void SetStars(int star);
  // Names the level in the title, once: when the level is won, so that its
  // text can be made before the dialog opens, or else on opening.
  void SetTitle();
  void OnEnable() override;

 private:
  bool titled_ = false;
};
