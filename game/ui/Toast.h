#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

// A short message strip; its display animation ends by calling Hide.
class Toast : public eng::Component {
 public:
  eng::Ref<eng::Text> message;

  Toast();
  void Show(const std::string& text);
  void Hide();
};
