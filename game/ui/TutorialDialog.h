#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

// The first-run tutorial: a tap advances its pages; the last page calls Finish.
class TutorialDialog : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;

  TutorialDialog();
  void Update() override;
  void Finish();
};
