#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

namespace eng {
class Selectable;
class Text;
class Animator;
}  // namespace eng

// The level-complete dialog: a title and three stars, lit when interactable.
class LCDialog : public Dialog {
 public:
  std::vector<eng::Ref<eng::Selectable>> stars;
  eng::Ref<eng::Text> title;

  void SetStars(int star);
  void OnEnable() override;

 private:
  bool titled_ = false;
};

// The first-run tutorial: a tap advances its pages; the last page calls Finish.
class TutorialDialog : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;

  TutorialDialog();
  void Update() override;
  void Finish();
};
