#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScrollRect;
}

// The world map's vertical scroll, in whole sections: a drag that ends moves
// at most one section up or down and snaps there, and an animated scroll
// moves at a constant speed. Section p sits at normalized vertical position
// p / (fragmentCount - 1), 0 being the bottom of the map. The section shown
// is remembered under "MapPosition" whenever an animated scroll ends.
class ScrollController : public eng::Component {
 public:
  int fragmentCount = 4;
  eng::Ref<eng::ScrollRect> scrollRect;
  bool isScrolling = false;
  float target = 0;
  int targetId = 0;
  float scrollSpeed = 1;
  // Runs once when the current animated scroll ends.
  std::function<void()> toogleActionAfterScroll;

  // Before the first frame: takes the scroll view on this object, listens to
  // the end of its drags and shows the stored section.
  void Start() override;
  // Advances an animated scroll.
  void Update() override;

  // Animated scroll to the farthest reachable section at 0.25 per second,
  // then `action`; a scroll already running keeps going, and `action` runs
  // when it ends.
  void ScrollTo(std::function<void()> action);
  // Farthest reachable section, from the stored highest level (read
  // directly, absent = 0, no cap): above 90 -> 3, above 60 -> 2, above 30 -> 1.
  int GetMaxPosition() const;
  // Shows section p at once (the view is not clamped; the index is).
  void SetPosition(int p);
  // The player let go of the map.
  void OnEndDrag();

  int currentPosition() const { return _currentPosition; }
  void set_currentPosition(int value);

 private:
  // Starts an animated scroll to section `position`; refused while one runs.
  void ScrollTo(int position, float speed);

  int _currentPosition = 0;
};
