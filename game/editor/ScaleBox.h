#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

// A step widget: shows a factor as "1.2x" and steps it between bounds.
class ScaleBox : public eng::Component {
 public:
  float step = 0.2f;
  float min = 0.2f;
  float max = 2.0f;
  float value = 1.0f;
  eng::Ref<eng::Text> text;
  std::function<void()> valueChangeListener;

  void Start() override;
  void SetValue(float v);
  void Increase();
  void Decrease();

  // "{0:0.0}x": one digit after the point, then x.
  static std::string Format(float v);
};
