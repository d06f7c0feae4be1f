/*
 * Sends each URL to the installed handler if there is one, otherwise to SDL, where a failure only
 * logs a warning.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Function-local so that it is constructed before its first use, even from another file's static
// initializer.
std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
}  // namespace

void UrlOpener::OpenURL(const std::string& url) {
  if (Handler()) {
    Handler()(url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open URL " + url + ": " + SDL_GetError());
}

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace eng
