/*
 * Builds the offer to trade one gem for three lives, with the price drawn as a row of icons.
 * Cancel only makes this panel leave, so what lies beneath stays as it was. Buy goes to
 * PayAndReplay on the controller and does not close the panel here.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include <string>

#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"

using eng::UIFactory;
using namespace uikit;

void BuildLivesPurchaseDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  eng::Ref<GameManager> gm = b.gm;
  DialogParts parts;
  auto* d = MakeDialog<Dialog>(canvas, hud::kLivesPurchaseDialog, {620, 420}, "Out of lives", parts);
  Body(parts.panel, "Buy 3 lives for 1 gem\nand play this level again?", 48, {560, 100});
  eng::RectTransform* rowRect = UIFactory::CreateRect(parts.panel, "Price");
  rowRect->Place({0.5f, 0.5f}, {0, -42}, {360, 64});
  GameObject* row = rowRect->gameObject();
  // Offsets run from the row's left edge. Hearts start at 0, 54 and 108, so the last ends at 160,
  // before the equals sign at 170; the digit ends at 354 of the row's 360.
  for (int i = 0; i < 3; ++i)
    Icon(row, "Heart" + std::to_string(i), "ui/heart", {0, 0.5f}, {static_cast<float>(i) * 54, 0}, {52, 52});
  eng::Text* eq = Label(row, "Equals", "=", 40, kInk);
  eq->rectTransform()->Place({0, 0.5f}, {170, 0}, {50, 60});
  Icon(row, "Gem", "ui/gem", {0, 0.5f}, {230, 0}, {56, 56});
  eng::Text* one = Label(row, "One", "1", 40, kInk, true, eng::TextAnchor::MiddleLeft);
  one->rectTransform()->Place({0, 0.5f}, {294, 0}, {60, 60});
  eng::Button* cancel = FaceButton(parts.panel, hud::kCancel, "Cancel", "ui/icon_close", kDialogButton);
  eng::Button* buy = FaceButton(parts.panel, hud::kBuy, "Buy", "ui/gem", kDialogButton, kGo);
  PlaceButtonPair(cancel, buy);
  eng::Ref<DialogMotion> m(parts.motion);
  OnClick(cancel, [m] {
    if (DialogMotion* p = m.Get()) p->Leave(nullptr);
  });
  OnClick(buy, [gm] {
    if (GameManager* g = gm.Get()) g->PayAndReplay();
  });
  hud->livesPurchaseDialog = d;
}
