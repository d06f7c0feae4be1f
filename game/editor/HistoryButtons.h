#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
}

// The editor's undo and redo are pressable only when there is a step to take.
class HistoryButtons : public eng::Component {
 public:
  eng::Ref<eng::Button> undo;
  eng::Ref<eng::Button> redo;

  void Update() override;
};
