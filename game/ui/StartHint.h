#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}
class Dialog;

// "Tap to start": shown while a level that can be played waits for its
// first tap and none of `over` (the dialogs that may stand over the level
// then) is open. It sits on an object that stays active and shows or hides
// `hint`.
class StartHint : public eng::Component {
 public:
  eng::Ref<eng::GameObject> hint;
  std::vector<eng::Ref<Dialog>> over;

  void Start() override { Show(); }
  void Update() override { Show(); }
  bool ShouldShow() const;

 private:
  void Show();
};
