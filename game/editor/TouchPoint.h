#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// The pointer marker: shown while the pointer is down, it notes the editor
// object it touches (by name). Nothing acts on what it notes.
class TouchPoint : public eng::Component {
 public:
  bool isShow = false;
  bool isTouchObject = false;
  std::string selectedObject;

  void Show();
  void Hide();
  // Moves the marker to the world point under the pointer, 10 in front of the camera.
  void SetPosition();

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
};
