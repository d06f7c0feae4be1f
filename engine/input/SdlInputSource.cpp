/*
 * Turns SDL events into the engine's input events and window notifications. Poll drains the queue
 * through Translate, which appends to the caller's list or updates the quit and focus flags and
 * the Screen size. Finger and mouse positions are both converted with the Screen size current at
 * that moment, so a resize affects the events handled after it. The finger table lives across
 * polls: an entry is made on finger down and dropped on finger up.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace eng {

namespace {

using Type = InputEvent::Type;

// Window points to Screen pixels (they differ on high-density displays).
Vector2 MousePixels(Uint32 windowId, int x, int y) {
  // The scale stays 1 when the window is unknown or has no area, which also avoids dividing by
  // zero. Otherwise a window 800 points wide on a Screen of 1600 pixels gives sx = 2, and x = 100
  // becomes 200.
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Screen::Width()) / static_cast<float>(ww);
      sy = static_cast<float>(Screen::Height()) / static_cast<float>(wh);
    }
  }
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so 0.5 on a Screen 1080 pixels wide
// becomes 540.
Vector2 FingerPixels(float nx, float ny) {
  return {nx * static_cast<float>(Screen::Width()), ny * static_cast<float>(Screen::Height())};
}

// SDL numbers the middle button before the right one, so the values are mapped by name rather than
// by subtracting 1. Extra buttons give -1, which Translate drops.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

bool EditingKey(SDL_Keycode sym, Key& key) {
  switch (sym) {
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_DELETE: key = Key::Delete; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_HOME: key = Key::Home; return true;
    case SDLK_END: key = Key::End; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    default: return false;
  }
}

// Ctrl+V, Cmd+V, Shift+Insert or a dedicated paste key.
bool IsPasteShortcut(const SDL_Keysym& k) {
  bool command = (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  return (command && k.sym == SDLK_v) || ((k.mod & KMOD_SHIFT) && k.sym == SDLK_INSERT) || k.sym == SDLK_PASTE;
}

std::string ClipboardText() {
  // The clipboard belongs to SDL's video subsystem, while this class starts only the events one,
  // so video is checked first.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  // SDL hands over ownership of the buffer: copy it, then release it with SDL_free.
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace

SdlInputSource::SdlInputSource() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
    initialized_ = true;
  } else {
    Log::Warning(std::string("Input: SDL events unavailable: ") + SDL_GetError());
  }
}

SdlInputSource::~SdlInputSource() {
  // SDL counts subsystem starts, so only a start that succeeded is paired with a quit.
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  if (!initialized_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

void SdlInputSource::SetTextInput(bool active) {
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlInputSource::Notify(const WindowEvent& e) {
  if (onWindow_) onWindow_(e);
}

// Looks up the small id of an SDL finger. The touch device is part of the key, so equal finger
// numbers on two devices stay apart. An unknown finger gets a new id if create is set, otherwise
// -100, which can't clash with real ids (0 and up) or the mouse's -1.
int SdlInputSource::FingerId(std::int64_t touch, std::int64_t finger, bool create) {
  auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  if (!create) return -100;
  int id = 0;
  // Each clash raises id and restarts the scan, since the table isn't ordered by id. With 0 and 2
  // taken, 0 clashes, 1 is free and is returned.
  for (bool taken = true; taken; ) {
    taken = false;
    for (const auto& [k, v] : fingers_)
      if (v == id) {
        taken = true;
        ++id;
        break;
      }
  }
  fingers_[key] = id;
  return id;
}

void SdlInputSource::ReleaseFinger(std::int64_t touch, std::int64_t finger) { fingers_.erase({touch, finger}); }

void SdlInputSource::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      Notify({WindowEvent::Kind::Quit});
      break;
    // Mobile systems report focus through these app events, desktops through the window events
    // below; both drive the same flag.
    case SDL_APP_WILLENTERBACKGROUND:
      focused_ = false;
      Notify({WindowEvent::Kind::FocusLost});
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      focused_ = true;
      Notify({WindowEvent::Kind::FocusGained});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          Notify({WindowEvent::Kind::FocusLost});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          Notify({WindowEvent::Kind::FocusGained});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // These are window units, kept as the size only if no renderer can give the size in
          // pixels.
          int w = e.window.data1, h = e.window.data2;
          // The drawable may be larger than the window on high-density screens.
          if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID))
            if (SDL_Renderer* r = SDL_GetRenderer(win)) SDL_GetRendererOutputSize(r, &w, &h);
          // Screen is updated before the callback runs, so the callback can already read the new
          // size. An empty size leaves Screen as it was.
          if (w > 0 && h > 0) Screen::Set(w, h, Screen::Dpi());
          Notify({WindowEvent::Kind::Resized, w, h});
          break;
        }
        default:
          break;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers that SDL makes from the mouse: the mouse is handled itself.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      Vector2 pos = FingerPixels(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) {
        out.push_back(InputEvent::Touch(Type::TouchDown, FingerId(e.tfinger.touchId, e.tfinger.fingerId, true), pos));
      } else {
        int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, false);
        if (id == -100) break;  // never saw it go down
        // A lifting finger also sends a move first: the end of a touch takes no position in
        // InputState, so the move brings the last one.
        out.push_back(InputEvent::Touch(Type::TouchMove, id, pos));
        if (e.type == SDL_FINGERUP) {
          out.push_back(InputEvent::Touch(Type::TouchUp, id, pos));
          // Released only after its id was used for the events above; from here on a new finger
          // may get the same id.
          ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
        }
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes from fingers would double every tap.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = MouseButton(e.button.button);
      if (b < 0) break;
      out.push_back(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp, b,
                                      MousePixels(e.button.windowID, e.button.x, e.button.y)));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(InputEvent::Mouse(Type::MouseMove, 0, MousePixels(e.motion.windowID, e.motion.x, e.motion.y)));
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK || k.scancode == SDL_SCANCODE_AC_BACK) {
        // Unlike the editing keys, Back ignores repeats, so holding it counts as one press.
        if (!e.key.repeat) out.push_back(InputEvent::Simple(Type::Back));
        break;
      }
      // Tested before the editing keys and sent as one event with the whole text; an empty
      // clipboard still sends one, with empty text.
      if (IsPasteShortcut(k)) {
        out.push_back(InputEvent::Pasted(ClipboardText()));
        break;
      }
      // Repeats count: holding Backspace keeps deleting.
      Key key;
      if (EditingKey(k.sym, key)) out.push_back(InputEvent::KeyEvent(Type::KeyDown, key));
      break;
    }
    case SDL_KEYUP: {
      Key key;
      if (EditingKey(e.key.keysym.sym, key)) out.push_back(InputEvent::KeyEvent(Type::KeyUp, key));
      break;
    }
    case SDL_TEXTINPUT:
      out.push_back(InputEvent::Typed(e.text.text));
      break;
    default:
      break;
  }
}

}  // namespace eng
