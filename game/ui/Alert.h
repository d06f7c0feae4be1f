#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

namespace eng {
class Text;
}

// A dialog with a message and a confirm action.
class Alert : public Dialog {
 public:
  eng::Ref<eng::Text> content;
  std::function<void()> action;

  void Open(const std::string& content, std::function<void()> action);
  void Confirm();
};
