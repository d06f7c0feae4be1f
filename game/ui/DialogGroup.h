#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

// Remembers the dialog of the group that was opened last.
class DialogGroup : public eng::Component {
 public:
  eng::Ref<Dialog> activeDialog;
};
