/*
 * Builds the panel for a finished level and gives the dialog its empty title and three stars to
 * fill in later. The shared button pair then leads to the menu or to PlayNextLevel.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include <string>

#include "engine/ui/Selectable.h"
#include "game/flow/GameManager.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"

using eng::UIFactory;
using namespace uikit;

void BuildLevelCompleteDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  DialogParts parts;
  auto* d = MakeDialog<LCDialog>(canvas, hud::kLevelCompleteDialog, {660, 460}, "", parts, true, "level_complete");
  d->group = b.group;
  d->title = parts.title;
  parts.title->SetFontSize(40);
  for (int i = 0; i < 3; ++i) {
    // Centres are -150, 0 and 150, so stars 130 wide stand 20 apart.
    float x = (static_cast<float>(i) - 1) * 150;
    float y = i == 1 ? 40.0f : 20.0f;  // the middle star stands higher
    eng::Image* star = UIFactory::CreateImage(parts.panel, "Star" + std::to_string(i), "ui/star_on");
    star->preserveAspect = true;
    star->raycastTarget = false;
    star->rectTransform()->Place({0.5f, 0.5f}, {x, y}, {130, 130});
    // The Selectable serves as an on/off switch for the picture: disabling it swaps star_on for
    // star_off. The stars are stored left to right, so index 0 is the left one.
    auto* sel = star->gameObject()->AddComponent<eng::Selectable>();
    sel->transition = eng::Selectable::Transition::SpriteSwap;
    sel->targetGraphic = star;
    sel->disabledSprite = "ui/star_off";
    d->stars.emplace_back(sel);
  }
  AddMenuAndAction(b, parts.panel, hud::kNext, "Next", "ui/icon_next", &GameManager::PlayNextLevel);
  hud->levelCompleteDialog = d;
}
