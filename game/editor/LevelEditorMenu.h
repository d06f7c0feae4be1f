#pragma once

#include "engine/core/Component.h"

// The main menu's way into the editor.
class LevelEditorMenu : public eng::Component {
 public:
  void OpenLevelEditor();
};
