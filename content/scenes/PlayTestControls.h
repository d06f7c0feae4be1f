#pragma once

#include <string>

namespace eng {
class Scene;
}
class GameManager;

// A play-test (a level handed over by the editor) offers the way back to
// the editor: a button in the top bar while playing, and in place of the
// menu button on the level-complete and game-over dialogs.
void AddPlayTestControls(eng::Scene& scene, GameManager& gm);

namespace playtest {
inline const std::string kEditorButton = "EditorButton";
}
