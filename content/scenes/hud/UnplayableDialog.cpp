/*
 * Builds the dialog shown for a level that can't be played, with a reason text and one button out.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "game/editor/LevelEditor.h"
#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"

using namespace uikit;

void BuildUnplayableDialog(const HudBuild& b) {
  HUDController* hud = b.hud;
  eng::Ref<GameManager> gm = b.gm;
  DialogParts parts;
  auto* d = MakeDialog<Dialog>(b.canvas, hud::kUnplayableDialog, {700, 420}, "Can't play this level", parts);
  // Starts empty; the HUD controller keeps the label so that the reason can be filled in later.
  hud->unplayableReason = Body(parts.panel, "", 40, {620, 150}, 28);
  // The way back: to the editor from its test play, else to the menu.
  const bool toEditor = LevelEditor::IsPlayTest();
  eng::Button* back = FaceButton(parts.panel, hud::kBack, toEditor ? "Editor" : "Menu", "ui/icon_home", kDialogButton, kGo);
  Rect(back)->Place({0.5f, 0}, {0, 40}, kDialogButton);
  // toEditor is copied when the dialog is built, so the action still matches the button's label if
  // the play test state changes.
  OnClick(back, [gm, toEditor] {
    if (GameManager* g = gm.Get()) toEditor ? g->BackToLevelEditor() : g->BackToMainMenu();
  });
  hud->unplayableDialog = d;
}
