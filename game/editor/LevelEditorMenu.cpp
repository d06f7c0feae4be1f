/*
 * Switches to the editor scene when the menu asks.
 */
#include "game/editor/LevelEditorMenu.h"

#include "game/flow/Scenes.h"

void LevelEditorMenu::OpenLevelEditor() { Scenes::Load(Scenes::LEVEL_EDITOR); }
