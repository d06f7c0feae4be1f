#pragma once

#include <functional>
#include <string>

namespace eng {

// Hands a URL ("mailto:", store links) to the system. Tests install a handler
// that records the calls, so no test ever opens a real URL.
class UrlOpener {
 public:
  static void OpenURL(const std::string& url);
  // A null handler restores the system's (SDL_OpenURL).
  static void SetHandler(std::function<void(const std::string&)> handler);
};

}  // namespace eng
