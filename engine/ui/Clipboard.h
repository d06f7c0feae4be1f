#pragma once

#include <functional>
#include <string>

namespace eng {

// The system clipboard (SDL's), replaceable for tests and tools.
class Clipboard {
 public:
  using Getter = std::function<std::string()>;
  using Setter = std::function<void(const std::string&)>;

  static std::string GetText();
  static void SetText(const std::string& text);
  // Replaces the system clipboard; empty functions restore it.
  static void SetProvider(Getter getter, Setter setter);
};

}  // namespace eng
