/*
 * Adapts a finished play scene to a level started from the editor: it adds an editor button to the
 * top bar and gives the result dialogs' Home and Next buttons new labels, icons and actions.
 * Objects are found by name, so the display must be built first; those not found are skipped.
 */
#include "content/scenes/PlayTestControls.h"

#include <string>

#include "content/scenes/GamePlayHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kBarButton = 84;
constexpr float kSideInset = 44;
constexpr float kTopInset = 6;
constexpr const char* kIcon = "ui/icon_editor";

// Does nothing for a null button. Label, icon and click are handled separately, so a button
// without an icon still gets its new text and action.
void Relabel(eng::GameObject* button, const std::string& label, const std::string& icon,
             const eng::Ref<GameManager>& gm, void (GameManager::*action)()) {
  if (!button) return;
  if (eng::Transform* t = button->transform().Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<eng::Text>()) text->SetText(label);
  if (eng::Transform* t = button->transform().Find("Icon"))
    if (auto* img = t->gameObject()->GetComponent<eng::Image>()) img->SetSprite(icon);
  if (auto* b = button->GetComponent<eng::Button>()) {
    // The old listeners go first; otherwise one tap would run the former action as well as the new
    // one.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([gm, action] {
      if (GameManager* g = gm.Get()) (g->*action)();
    });
  }
}

}  // namespace

void AddPlayTestControls(eng::Scene& scene, GameManager& gmIn) {
  eng::Ref<GameManager> gm(&gmIn);
  if (eng::GameObject* bar = scene.Find("TopBar")) {
    eng::Image* face = eng::UIFactory::CreateImage(bar, playtest::kEditorButton, "ui/button_round");
    face->preserveAspect = true;
    // Third place in a row of 84-pixel buttons with gaps of 18: 44 + 2 * 102 = 248 from the bar's
    // left edge.
    eng::RectTransform::Of(face->gameObject())
        ->Place({0, 1}, {kSideInset + 2 * (kBarButton + 18), -kTopInset}, {kBarButton, kBarButton});
    eng::Image* icon = eng::UIFactory::CreateImage(face->gameObject(), "Icon", kIcon);
    icon->preserveAspect = true;
    // The icon lies on the face and lets taps through to it.
    icon->raycastTarget = false;
    icon->rectTransform()->Place({0.5f, 0.5f}, {0, 3}, {56, 56});
    auto* b = face->gameObject()->AddComponent<eng::Button>();
    b->targetGraphic = face;
    b->transition = eng::Selectable::Transition::ColorTint;
    b->onClick.AddListener([gm] {
      if (GameManager* g = gm.Get()) g->BackToLevelEditor();
    });
  }
  // Home leads back to the editor after a win and after a loss alike.
  for (const std::string& dialog : {hud::kLevelCompleteDialog, hud::kGameOverDialog}) {
    eng::GameObject* root = scene.Find(dialog);
    if (!root) continue;
    if (eng::Transform* home = root->transform().Find(hud::kHome))
      Relabel(home->gameObject(), "Editor", kIcon, gm, &GameManager::BackToLevelEditor);
  }
  // A play-test has no next level: Next would start the built-in level after
  // the last one played and end the play-test. It plays the test again.
  if (eng::GameObject* root = scene.Find(hud::kLevelCompleteDialog))
    if (eng::Transform* next = root->transform().Find(hud::kNext))
      Relabel(next->gameObject(), "Replay", "ui/icon_replay", gm, &GameManager::ReloadGameScene);
}
