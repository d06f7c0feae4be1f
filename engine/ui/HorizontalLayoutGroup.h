#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace eng
