#pragma once

#include <functional>

#include "engine/core/Component.h"

// Turns the end of a panel's open or close animation into a callback.
class GUIAnimationEvent : public eng::Component {
 public:
  std::function<void()> onOpenEvt;
  std::function<void()> onCloseEvt;

  GUIAnimationEvent() {
    BindOperation("OnOpen", [this](const eng::Value&) { OnOpen(); });
    BindOperation("OnClose", [this](const eng::Value&) { OnClose(); });
  }
  void OnOpen() {
    if (onOpenEvt) onOpenEvt();
  }
  void OnClose() {
    if (onCloseEvt) onCloseEvt();
  }
};
