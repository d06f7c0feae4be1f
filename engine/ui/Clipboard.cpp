/*
 * Passes text to and from the SDL clipboard unless a replacement is set; each direction checks its
 * own function, so replacing only one leaves the other on SDL.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>

#include <utility>

namespace eng {

namespace {
Clipboard::Getter& CustomGetter() {
  static Clipboard::Getter g;
  return g;
}
Clipboard::Setter& CustomSetter() {
  static Clipboard::Setter s;
  return s;
}
}  // namespace

std::string Clipboard::GetText() {
  if (CustomGetter()) return CustomGetter()();
  // The clipboard belongs to SDL's video subsystem; without it, reading gives an empty string.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL hands over an allocated copy.
  SDL_free(text);
  return out;
}

void Clipboard::SetText(const std::string& text) {
  if (CustomSetter()) {
    CustomSetter()(text);
    return;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void Clipboard::SetProvider(Getter getter, Setter setter) {
  CustomGetter() = std::move(getter);
  CustomSetter() = std::move(setter);
}

}  // namespace eng
