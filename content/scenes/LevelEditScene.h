#pragma once

#include <string>

namespace eng {
class Runtime;
}

// The level editor scene "LevelEditScene": the level area on the play
// scene's framing, the grid, the editor with its catalogues, the tool bar
// (undo, redo, clear, unlock, test), the object panel, the "Quit ?" alert,
// and a small playable level to start from.
void RegisterLevelEditScene(eng::Runtime& runtime);

// Development scenes "EditorShot/<name>" for the screenshots (start,
// selected, target, quit); tools/screens/ drives them.
void RegisterEditorShotScenes();

// The submission address: QF_SUBMISSION_ADDRESS when set, else the built-in one.
std::string SubmissionAddressSetting();

// Names of the editor's widgets, so tools and tests can find and press them.
namespace editor_ui {
inline const std::string kCanvas = "EditorUI";
inline const std::string kUndo = "UndoButton";
inline const std::string kRedo = "RedoButton";
inline const std::string kClear = "ClearButton";
inline const std::string kUnlockField = "UnlockField";
inline const std::string kUnlock = "UnlockButton";
inline const std::string kTest = "TestButton";
inline const std::string kPanel = "ObjectPanel";
inline const std::string kScaleDown = "ScaleDown";
inline const std::string kScaleUp = "ScaleUp";
inline const std::string kScaleLabel = "ScaleLabel";
inline const std::string kRotateLeft = "RotateLeft";
inline const std::string kRotateRight = "RotateRight";
inline const std::string kFlip = "Flip";
inline const std::string kRemove = "Remove";
inline const std::string kMovingMode = "MovingMode";
inline const std::string kQuitAlert = "QuitAlert";
inline const std::string kYes = "Yes";
inline const std::string kNo = "No";
inline const std::string kTrash = "Trash";
// The panel's steps.
inline constexpr float kScaleStep = 0.1f;
inline constexpr float kRotateStep = 90.0f;
}  // namespace editor_ui
