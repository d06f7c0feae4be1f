/*
 * Builds the bottom button pair and wires each press to the play controller, the right one through
 * a member function pointer the caller picks.
 */
#include "content/scenes/hud/HudParts.h"

#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "game/flow/GameManager.h"

using namespace uikit;

void AddMenuAndAction(const HudBuild& b, GameObject* panel, const std::string& name, const std::string& label,
                      const std::string& icon, void (GameManager::*action)()) {
  eng::Button* home = FaceButton(panel, hud::kHome, "Menu", "ui/icon_home", kDialogButton);
  eng::Button* act = FaceButton(panel, name, label, icon, kDialogButton, kGo);
  PlaceButtonPair(home, act);
  eng::Ref<GameManager> gm = b.gm;
  // Handle and member pointer are captured by value, because the parameters are gone when a press
  // comes.
  OnClick(act, [gm, action] {
    if (GameManager* g = gm.Get()) (g->*action)();
  });
  OnClick(home, [gm] {
    if (GameManager* g = gm.Get()) g->BackToMainMenu();
  });
}
