#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}
class GUIAnimationEvent;

// The panel of one door's level buttons. It slides out on Open and back on
// Close, driven by the animator's flag "SlideOut"; the slide-back's close
// event hides it. It stays in the scene and is shown again on the next Open.
class RoomController : public eng::Component {
 public:
  static inline const std::string SLIDE_OUT = "SlideOut";

  eng::Ref<GUIAnimationEvent> guiEvent;
  eng::Ref<eng::Animator> animator;

  // Before the first frame: the close event hides the room.
  void Start() override;
  void Open();
  void Close();
};
