#include "content/scenes/GamePlayHud.h"
#include "content/scenes/Adverts.h"
#include "engine/ads/AdService.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/GemCountLabel.h"
#include "game/ui/HUDController.h"

using namespace uikit;

void BuildGameOverDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  DialogParts parts;
  // With adverts the panel makes room for the reward button.
  const bool ads = eng::ads::AdService::Current() != nullptr;
  auto* d = MakeDialog<Dialog>(canvas, hud::kGameOverDialog, {600, ads ? 440.0f : 380.0f}, "Game over", parts, true,
                               "game_over");
  d->group = b.group;
  // With adverts the text moves up to leave the attempt line clear of the
  // reward button.
  Body(parts.panel, "You have no lives left.", ads ? 84.0f : 30.0f, {520, 60});
  eng::Text* attempt = Body(parts.panel, "", ads ? 42.0f : -24.0f, {520, 36}, 26);
  attempt->gameObject()->name = "Attempt";
  hud->attemptText = attempt;
  AddMenuAndAction(b, parts.panel, hud::kReplay, "Replay", "ui/icon_replay", &GameManager::ReloadGameScene);
  // Out of gems to buy lives: a rewarded video pays some.
  if (ads) {
    eng::RectTransform* slot = eng::UIFactory::CreateRect(parts.panel, "RewardSlot");
    slot->Place({0.5f, 0.5f}, {0, -22}, {340, 76});
    BuildRewardButton(*slot->gameObject(), "+10 gems");
    slot->gameObject()->AddComponent<GemCountLabel>()->text = hud->gemText;
  }
  hud->gameOverDialog = d;
}
