#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace eng
