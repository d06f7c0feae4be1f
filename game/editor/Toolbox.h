#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

// Shows and hides the editor's toolbox.
class Toolbox : public eng::Component {
 public:
  eng::Ref<eng::GameObject> toolbox;

  void Toogle();
};
