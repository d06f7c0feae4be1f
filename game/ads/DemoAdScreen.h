#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
namespace ads {
class DemoAdService;
}
}  // namespace eng

// What the demo advertising service shows, drawn by the game on its own
// canvas over every scene: the banner strip while a banner is up, and the
// full-screen placeholder video with its countdown and, once the video
// allows it, the close button that skips it. It only mirrors the service's
// state each frame; the service decides everything.
class DemoAdScreen : public eng::Component {
 public:
  eng::Ref<eng::GameObject> banner;
  eng::Ref<eng::GameObject> video;
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> countdown;
  eng::Ref<eng::Button> skip;
  eng::Ref<eng::RectTransform> progress;  // stretched along with the video
  eng::Ref<eng::RectTransform> mover;     // the placeholder's moving art
  eng::Ref<eng::GameObject> testBadge;
  float progressWidth = 600;

  static eng::ads::DemoAdService* Service();

  void Start() override;
  void Update() override;
};
