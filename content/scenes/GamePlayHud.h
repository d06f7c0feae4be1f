#pragma once

namespace eng {
class Scene;
}
class GameManager;
class HUDController;

// The heads-up display of the play scene with its dialogs, wired to the
// play controller's operations.
HUDController* BuildGamePlayHud(eng::Scene& scene, GameManager& gm);
