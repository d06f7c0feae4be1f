#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace eng {

// Input from the SDL event queue. Polls every pending SDL event, so the app
// reads window events (quit, focus, size) from here rather than polling SDL
// itself.
//
// Finger positions are SDL's normalized coordinates times the Screen size;
// mouse positions are scaled from window points to Screen pixels. Mouse
// events that SDL synthesizes from fingers and finger events it synthesizes
// from the mouse are dropped, so one press is never counted twice (the
// InputState makes the mouse's own touch).
class SdlInputSource final : public InputSource {
 public:
  struct WindowEvent {
    enum class Kind { Quit, FocusLost, FocusGained, Resized };
    Kind kind;
    int width = 0;  // Resized: new size in pixels
    int height = 0;
  };

  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void Poll(std::vector<InputEvent>& out) override;
  void SetTextInput(bool active) override;

  // Set once the user or the system asked the app to close.
  bool QuitRequested() const { return quit_; }
  void ClearQuitRequest() { quit_ = false; }
  bool Focused() const { return focused_; }
  // Called during Poll for each window event, after the flags are updated.
  void SetWindowCallback(std::function<void(const WindowEvent&)> callback) { onWindow_ = std::move(callback); }

  // Translates one SDL event (exposed so tests can feed events directly).
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  int FingerId(std::int64_t touch, std::int64_t finger, bool create);
  void ReleaseFinger(std::int64_t touch, std::int64_t finger);
  void Notify(const WindowEvent& e);

  bool initialized_ = false;
  bool quit_ = false;
  bool focused_ = true;
  std::function<void(const WindowEvent&)> onWindow_;
  // SDL finger ids are arbitrary 64-bit numbers; the game sees small ids,
  // the lowest free one for each new finger.
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace eng
