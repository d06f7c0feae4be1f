#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

// A label with the stars earned over levels first..last, out of three per
// level ("41 / 90"), read before its first frame.
class StarTotal : public eng::Component {
 public:
  int first = 1;
  int last = 90;
  eng::Ref<eng::Text> label;

  void Start() override;
  static int Sum(int first, int last);
};
