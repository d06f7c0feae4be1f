#pragma once

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

class BackgroundDialog;
class BricksDialog;

// Switches the brick and background palettes to another palette level.
class LevelSelectorDialog : public Dialog {
 public:
  eng::Ref<BackgroundDialog> backgroundDialog;
  eng::Ref<BricksDialog> brickDialog;

  void SelectLevel(int level);
};
