#pragma once

namespace eng {
class GameObject;
}
class LevelEditor;
class Alert;

// The editor's toolbox column, its palettes, the level files panel and the
// import dialog, built into the editor's canvas.
void BuildEditorPanels(eng::GameObject* canvas, LevelEditor& editor, Alert* confirm);
// The palette and file-row templates the panels copy.
void RegisterEditorPanelTemplates();
