#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

class DialogsAhead;

// On a button that opens a dialog when it is let go (the pause button):
// the press tells `ahead` that `dialog` comes, so its text is being made
// while the finger is down.
class ReadyOnPress : public eng::Component, public eng::IPointerDownHandler {
 public:
  eng::Ref<DialogsAhead> ahead;
  eng::Ref<eng::GameObject> dialog;

  void OnPointerDown(eng::PointerEventData& e) override;
};
