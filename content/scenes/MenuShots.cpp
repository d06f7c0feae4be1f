/*
 * Registers six scenes that bring the menu into repeatable states. Loading one creates a director
 * object, which freezes the clock, writes the saved values and loads the real main menu. The
 * director outlives that change of scene and, on the fifth frame it counts in the menu, opens
 * whatever its shot needs.
 */
#include <string>

#include "content/scenes/MainMenuScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/Attributes.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/menu/HorizontalPopoutMenu.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Tab.h"

namespace {

// Lives in the persistent scene: sets the profile and a frozen clock up,
// loads the main menu and steers it into the state of its shot.
class MenuShotDirector : public eng::Component {
 public:
  std::string shot;

  void Start() override {
    static const eng::DateTime kNow(2027, 3, 14, 10, 0, 0);
    eng::Clock::SetNow([] { return kNow; });
    const bool firstLaunch = shot == "fresh" || shot == "shopremind" || shot == "gems";
    eng::Prefs::SetInt(Strings::SHOW_MENU_TUTORIAL, firstLaunch ? 0 : 1);
    if (shot == "countdown") {
      // Ends at 14:07:09 on a clock stopped at 10:00:00, so the remaining time is 4:07:09 in every
      // run.
      Attributes::set_diamonMachineTime(kNow.AddSeconds(4 * 3600 + 7 * 60 + 9));
      Attributes::set_gems(23);
      Attributes::set_highest_level(12);
    }
    if (shot == "characters" || shot == "settings") {
      // Two bought, the second in use, one still for sale.
      Attributes::set_diamonMachineTime(kNow.AddHours(2.5));
      Attributes::PurchasedPlayer(1);
      Attributes::PurchasedPlayer(2);
      Attributes::set_selectedPlayer(2);
      Attributes::set_gems(20);
      Attributes::set_highest_level(7);
    }
    Scenes::Load(Scenes::MAIN_MENU);
  }

  void Update() override {
    MainMenu* mm = MainMenu::instance.Get();
    if (!Scenes::IsScene(Scenes::MAIN_MENU) || !mm) return;
    ++frame_;
    // Frames count only while the menu is loaded and its controller exists, which gives it time to
    // start. The exact match makes the steps below run once.
    if (frame_ != 5) return;
    if (shot == "shopremind" || shot == "gems") mm->TakeGem();
    if (shot == "gems") mm->OpenShop();
    if (shot == "characters") {
      mm->OpenShop();
      if (eng::GameObject* t = eng::Runtime::Current().ActiveScene().Find(menu::kCharactersTab))
        t->GetComponent<Tab>()->Active();
    }
    // The bar folds as the menu starts. Toggling without the test would close a bar that is still
    // open.
    if (shot == "settings")
      if (auto* bar = eng::Runtime::Current().FindObjectOfType<HorizontalPopoutMenu>())
        if (!bar->isOn) bar->ToggleMenu();
  }

 private:
  int frame_ = 0;
};

}  // namespace

void RegisterMenuShotScenes() {
  if (!eng::Runtime::HasCurrent()) return;
  for (const char* shot : {"fresh", "countdown", "shopremind", "gems", "characters", "settings"}) {
    std::string name = shot;
    eng::Runtime::Current().RegisterScene("MenuShot/" + name, [name](eng::Scene& scene) {
      eng::GameObject* obj = scene.CreateObject("MenuShotDirector");
      obj->AddComponent<MenuShotDirector>()->shot = name;
      // Loading the menu would otherwise destroy the director before its Update could act there.
      eng::Runtime::Current().DontDestroyOnLoad(obj);
    });
  }
}
