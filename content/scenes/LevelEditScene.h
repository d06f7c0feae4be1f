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
inline const std::string kHome = "HomeButton";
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
inline const std::string kToolbox = "Toolbox";
inline const std::string kToolboxButton = "ToolboxButton";
inline const std::string kFilesButton = "FilesButton";
inline const std::string kBricksButton = "BricksButton";
inline const std::string kTrapsButton = "TrapsButton";
inline const std::string kItemsButton = "ItemsButton";
inline const std::string kBackgroundButton = "BackgroundButton";
inline const std::string kImportButton = "ImportButton";
inline const std::string kBricksPalette = "BricksPalette";
inline const std::string kTrapsPalette = "TrapsPalette";
inline const std::string kItemsPalette = "ItemsPalette";
inline const std::string kBackgroundPalette = "BackgroundPalette";
inline const std::string kLevelSelector = "LevelSelector";
inline const std::string kWorld = "World";
inline const std::string kList = "List";
inline const std::string kClose = "Close";
inline const std::string kFilesPanel = "FilesPanel";
inline const std::string kFileName = "FileName";
inline const std::string kSave = "Save";
inline const std::string kLoad = "Load";
inline const std::string kPlayFile = "PlayFile";
inline const std::string kSend = "Send";
inline const std::string kCopy = "Copy";
inline const std::string kDelete = "Delete";
inline const std::string kStatus = "Status";
inline const std::string kImportDialog = "ImportDialog";
inline const std::string kImportText = "ImportText";
inline const std::string kReport = "Report";
inline const std::string kPaste = "Paste";
inline const std::string kImport = "Import";
inline const std::string kToast = "Toast";
// The panel's steps.
inline constexpr float kScaleStep = 0.1f;
inline constexpr float kRotateStep = 90.0f;
}  // namespace editor_ui
