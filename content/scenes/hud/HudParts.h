#pragma once

#include <string>

#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng
class Alert;
class Dialog;
class DialogGroup;
class GameManager;
class HUDController;
class StartHint;

// What the builders of the play scene's dialogs share: the display's canvas
// and controller, the play controller their buttons call, and the group the
// end-of-level dialogs belong to. Each builder adds its dialog to the
// canvas (later ones draw on top) and hands it to the HUD.
struct HudBuild {
  eng::GameObject* canvas = nullptr;
  HUDController* hud = nullptr;
  eng::Ref<HUDController> hudRef;
  eng::Ref<GameManager> gm;
  DialogGroup* group = nullptr;
};

// The two buttons at the bottom of an end-of-level panel: "Menu" back to
// the main menu on the left, and the main action on the right.
void AddMenuAndAction(const HudBuild& b, eng::GameObject* panel, const std::string& name, const std::string& label,
                      const std::string& icon, void (GameManager::*action)());

// The pause dialog, and the confirmation opened over it when leaving would
// cost the lives lost so far (returned, to be lifted above the others).
Alert* BuildPauseDialog(const HudBuild& b);
void BuildLevelCompleteDialog(const HudBuild& b);
void BuildGameOverDialog(const HudBuild& b);
// Opened over the game-over dialog: one gem for three lives and a replay.
void BuildLivesPurchaseDialog(const HudBuild& b);
// The notice after a gem bought lives.
void BuildInfoDialog(const HudBuild& b);
// The first play scene ever: a short welcome that leads to the tutorial.
Dialog* BuildWelcomeDialog(const HudBuild& b);
// "Tap to start" while the level waits for its first tap, under `plate`.
StartHint* BuildStartHint(const HudBuild& b, eng::GameObject* plate);
// In place of a level that cannot be played: why, and the way back.
void BuildUnplayableDialog(const HudBuild& b);
// The toast strip near the bottom, above every dialog; returns its sound.
eng::AudioSource* BuildToast(const HudBuild& b);
