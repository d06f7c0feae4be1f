#pragma once

#include <string>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class GameManager;
class HUDController;

// The heads-up display of the play scene with its dialogs, wired to the
// play controller's operations. Widgets carry fixed names (below) so that
// tools and tests can find and press them.
HUDController* BuildGamePlayHud(eng::Scene& scene, GameManager& gm);

// Names of the display's objects.
namespace hud {
inline const std::string kPauseButton = "PauseButton";
inline const std::string kSoundButton = "SoundButton";
inline const std::string kLevelPlate = "LevelPlate";
inline const std::string kPauseDialog = "PauseDialog";
inline const std::string kLevelCompleteDialog = "LevelCompleteDialog";
inline const std::string kGameOverDialog = "GameOverDialog";
inline const std::string kLivesPurchaseDialog = "LivesPurchaseDialog";
inline const std::string kInfoDialog = "InfoDialog";
inline const std::string kWelcomeDialog = "WelcomeDialog";
inline const std::string kQuitConfirm = "QuitConfirm";
inline const std::string kUnplayableDialog = "UnplayableDialog";
inline const std::string kToast = "Toast";
inline const std::string kStartHint = "StartHint";
// Buttons inside the dialogs, named "<dialog>/<button>" in the lookup below.
inline const std::string kResume = "Resume";
inline const std::string kHome = "Home";
inline const std::string kNext = "Next";
inline const std::string kReplay = "Replay";
inline const std::string kBuy = "Buy";
inline const std::string kCancel = "Cancel";
inline const std::string kOk = "Ok";
inline const std::string kLeave = "Leave";
inline const std::string kStay = "Stay";
inline const std::string kBack = "Back";
inline const std::string kDontShowAgain = "DontShowAgain";

// The object named `child` somewhere below the object named `dialog` in the
// active scene, or null.
eng::GameObject* FindIn(const std::string& dialog, const std::string& child);
}  // namespace hud

// Development scenes "HudShot/<name>" that put the play scene into one state
// for a screenshot (start, midrun, pause, complete2, gameover, tutorial,
// tutorial2, welcome, info); tools/screens/ drives them.
void RegisterHudShotScenes();
