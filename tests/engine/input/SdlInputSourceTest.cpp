/*
 * Feeds hand-made SDL events to an SdlInputSource and checks the engine events it appends, or the
 * focus, size and quit state it changes instead. Translate takes one event at a time, so the tests
 * need no window or device; one test goes through SDL's own queue and Poll. The source remembers
 * which fingers are down, so the order of events within a test matters. Some tests pass the result
 * on to an InputState to see what a game would read.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/InputState.h"

namespace eng {
namespace {

using Type = InputEvent::Type;

// SDL gives finger positions as fractions of the window, from 0 to 1.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Mouse positions are whole window points, not fractions as for fingers. `which` tells a real
// mouse from the one SDL makes up for touches.
SDL_Event Button(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// A nonzero `repeat` marks an event sent again because the key is being held.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

class SdlInputSourceTest : public ::testing::Test {
 protected:
  // Unequal sides show up a mix-up of width and height: (0.5, 0.25) must become (500, 125).
  void SetUp() override { Screen::Set(1000, 500); }
  // The screen size is shared by the whole process, and a test here changes it, so it is set again
  // for the tests that follow.
  void TearDown() override { Screen::Set(1280, 720); }
  // Each test gets a new source, with no fingers down and small ids starting at 0.
  SdlInputSource source;
  // Translate appends and does not clear, so a test that checks events one by one has to empty
  // this itself.
  std::vector<InputEvent> out;
};

TEST_F(SdlInputSourceTest, FingersUseScreenPixelsAndSmallIds) {
  source.Translate(Finger(SDL_FINGERDOWN, 7, 123456789, 0.5f, 0.25f), out);
  source.Translate(Finger(SDL_FINGERDOWN, 7, 42, 0.1f, 0.1f), out);
  source.Translate(Finger(SDL_FINGERUP, 7, 123456789, 0.6f, 0.25f), out);
  // The lowest free id goes to the next finger.
  source.Translate(Finger(SDL_FINGERDOWN, 7, 99, 0.2f, 0.2f), out);
  // Four SDL events make five here, because the lift gives both a move and a TouchUp.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].type, Type::TouchDown);
  EXPECT_EQ(out[0].id, 0);
  EXPECT_EQ(out[0].position, Vector2(500, 125));
  EXPECT_EQ(out[1].id, 1);
  // A lift reports where it ended, then the lift.
  EXPECT_EQ(out[2].type, Type::TouchMove);
  EXPECT_EQ(out[2].position, Vector2(600, 125));
  EXPECT_EQ(out[3].type, Type::TouchUp);
  EXPECT_EQ(out[3].id, 0);
  // SDL's ids can be very large, so they are mapped to small ones. Finger 42 still holds 1, and
  // the lift freed 0, so finger 99 gets 0.
  EXPECT_EQ(out[4].id, 0);
}

TEST_F(SdlInputSourceTest, SynthesizedEventsAreDropped) {
  // Mouse events SDL makes from touches, and touches it makes from the mouse.
  source.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 5, 5), out);
  source.Translate(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), out);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  source.Translate(motion, out);
  // A lift of a finger never seen going down.
  source.Translate(Finger(SDL_FINGERUP, 3, 3, 0.5f, 0.5f), out);
  // The unknown lift gives no move either, since that finger has no small id to report it under.
  EXPECT_TRUE(out.empty());
}

TEST_F(SdlInputSourceTest, OneMouseClickIsOneTouchAndOnePress) {
  // With SDL_MOUSE_TOUCH_EVENTS a click arrives as both a mouse and a finger event.
  source.Translate(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 40, 30), out);
  // This is the same spot as the click: 0.04 of 1000 is 40 and 0.06 of 500 is 30. It is dropped,
  // and the single touch comes from InputState turning the mouse press into one.
  source.Translate(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.04f, 0.06f), out);
  InputState s;
  s.Advance(out);
  EXPECT_EQ(s.Touches().size(), 1u);
  EXPECT_EQ(s.Touches()[0].fingerId, InputState::kMouseFingerId);
  EXPECT_TRUE(s.MouseButtonDown(0));
  EXPECT_EQ(s.MousePosition(), Vector2(40, 30));  // no window: points are pixels
}

TEST_F(SdlInputSourceTest, MouseButtonsMap) {
  source.Translate(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 2), out);
  source.Translate(Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_MIDDLE, 1, 2), out);
  source.Translate(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_X1, 1, 2), out);
  // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
  // middle as 2, so the numbers cannot be passed through. The X1 button has no engine number and
  // gives nothing.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, Type::MouseDown);
  EXPECT_EQ(out[0].id, 1);
  EXPECT_EQ(out[1].type, Type::MouseUp);
  EXPECT_EQ(out[1].id, 2);
}

TEST_F(SdlInputSourceTest, Keys) {
  struct Case {
    SDL_Event event;
    // `type` is compared only when this is true, and `key` only when `type` is KeyDown; in other
    // rows they have no effect.
    bool produces;
    Type type;
    Key key;
  };
  const std::vector<Case> cases = {
      {KeyDown(SDLK_ESCAPE), true, Type::Back, Key::Backspace},
      {KeyDown(SDLK_AC_BACK), true, Type::Back, Key::Backspace},
      {KeyDown(SDLK_ESCAPE, KMOD_NONE, 1), false, Type::Back, Key::Backspace},  // held back key: one press
      {KeyDown(SDLK_BACKSPACE), true, Type::KeyDown, Key::Backspace},
      {KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1), true, Type::KeyDown, Key::Backspace},  // repeats keep deleting
      {KeyDown(SDLK_DELETE), true, Type::KeyDown, Key::Delete},
      {KeyDown(SDLK_LEFT), true, Type::KeyDown, Key::Left},
      {KeyDown(SDLK_RIGHT), true, Type::KeyDown, Key::Right},
      {KeyDown(SDLK_HOME), true, Type::KeyDown, Key::Home},
      {KeyDown(SDLK_END), true, Type::KeyDown, Key::End},
      {KeyDown(SDLK_RETURN), true, Type::KeyDown, Key::Return},
      {KeyDown(SDLK_KP_ENTER), true, Type::KeyDown, Key::Return},
      {KeyDown(SDLK_v, KMOD_LCTRL), true, Type::Paste, Key::Paste},
      {KeyDown(SDLK_v, KMOD_LGUI), true, Type::Paste, Key::Paste},
      {KeyDown(SDLK_INSERT, KMOD_LSHIFT), true, Type::Paste, Key::Paste},
      {KeyDown(SDLK_v), false, Type::Paste, Key::Paste},  // plain v is typed text
      {KeyDown(SDLK_a), false, Type::KeyDown, Key::Backspace},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    out.clear();
    source.Translate(cases[i].event, out);
    // This has to be an ASSERT: going on with an empty list would read out[0] past its end.
    ASSERT_EQ(out.size(), cases[i].produces ? 1u : 0u) << "case " << i;
    if (!cases[i].produces) continue;
    EXPECT_EQ(out[0].type, cases[i].type) << "case " << i;
    if (cases[i].type == Type::KeyDown) {
      EXPECT_EQ(out[0].key, cases[i].key) << "case " << i;
    }
  }
  // Releases go through the same key mapping as presses.
  out.clear();
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_DELETE;
  source.Translate(up, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, Type::KeyUp);
  EXPECT_EQ(out[0].key, Key::Delete);
}

TEST_F(SdlInputSourceTest, TypedText) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The text is a fixed array inside the event, so the copy is bounded by its size. The UTF-8
  // bytes must come out unchanged.
  SDL_strlcpy(e.text.text, "h\xC3\xA9", sizeof(e.text.text));
  source.Translate(e, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, Type::Text);
  EXPECT_EQ(out[0].text, "h\xC3\xA9");
}

TEST_F(SdlInputSourceTest, WindowEventsReachTheApp) {
  std::vector<SdlInputSource::WindowEvent::Kind> seen;
  // The callback runs inside Translate, so `seen` records the window events in the order they are
  // fed in.
  source.SetWindowCallback([&](const SdlInputSource::WindowEvent& w) { seen.push_back(w.kind); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  source.Translate(e, out);
  EXPECT_FALSE(source.Focused());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  source.Translate(e, out);
  EXPECT_TRUE(source.Focused());
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For a size change SDL puts the new width in data1 and the height in data2. Screen has both as
  // soon as Translate returns.
  e.window.data1 = 800;
  e.window.data2 = 480;
  source.Translate(e, out);
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 480);
  EXPECT_FALSE(source.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  source.Translate(quit, out);
  EXPECT_TRUE(source.QuitRequested());
  // A quit request stays set until it is cleared, so the app can act on it when it is ready.
  source.ClearQuitRequest();
  EXPECT_FALSE(source.QuitRequested());
  using K = SdlInputSource::WindowEvent::Kind;
  EXPECT_EQ(seen, (std::vector<K>{K::FocusLost, K::FocusGained, K::Resized, K::Quit}));
  // Window events go to the callback and the source's state; none of them becomes an input event.
  EXPECT_TRUE(out.empty());
}

TEST_F(SdlInputSourceTest, PollReadsTheSdlQueue) {
  // The queue is shared by the process, so leftovers are thrown out first; the exact count below
  // depends on it.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event down = Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f);
  SDL_Event up = Finger(SDL_FINGERUP, 1, 1, 0.5f, 0.5f);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  source.Poll(out);
  // The press gives one event and the lift two, a move and then TouchUp, which puts TouchUp at
  // index 2.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, Type::TouchDown);
  EXPECT_EQ(out[2].type, Type::TouchUp);
  out.clear();
  // The first Poll took everything from the queue, so a second one adds nothing.
  source.Poll(out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace eng
