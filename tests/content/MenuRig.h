#pragma once

#include <string>

#include "content/scenes/MainMenuScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenu.h"
#include "tests/content/PlayRig.h"

// The real main menu, headless, on a fresh profile and a frozen wall clock
// that moves only when a test moves it.
class MenuRig : public PlayRig {
 public:
  static inline const eng::DateTime kStart{2027, 3, 14, 10, 0, 0};

  // A returning player unless `firstLaunch`.
  explicit MenuRig(bool firstLaunch = false) : clock_(kStart) {
    eng::Prefs::SetInt(Strings::SHOW_MENU_TUTORIAL, firstLaunch ? 0 : 1);
  }

  void Open() {
    Scenes::Load(Scenes::MAIN_MENU);
    Frame();
  }
  eng::ManualClock& clock() { return clock_; }
  MainMenu* menu() { return MainMenu::instance.Get(); }
  eng::GameObject* Object(const std::string& name) { return runtime().ActiveScene().Find(name); }
  eng::GameObject* Under(const std::string& parent, const std::string& child) {
    eng::GameObject* p = Object(parent);
    eng::Transform* t = p ? p->transform().Find(child) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& name) {
    eng::GameObject* o = Object(name);
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& name) {
    eng::GameObject* o = Object(name);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  std::string Caption() { return TextOf(menu::kGemMachineText); }
  // A real tap on the middle of a widget; the click comes on the release.
  void Press(eng::GameObject* widget, int frames = 3) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->ActiveInHierarchy()) << widget->name << " is hidden";
    Frame(16);  // anything popping in has settled
    eng::Rect r = eng::RectTransform::Of(widget)->ScreenRect();
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
    Frame(frames);
  }
  void Press(const std::string& name, int frames = 3) { Press(Object(name), frames); }
  // Puts the machine's target at now + `seconds` and reopens the menu.
  void TargetIn(double seconds) { Attributes::set_diamonMachineTime(clock_.Current().AddSeconds(seconds)); }

 private:
  eng::ManualClock clock_;
};
