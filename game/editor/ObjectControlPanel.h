#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/MovingMode.h"
#include "game/flow/RunState.h"

namespace eng {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace eng
class LevelObjectController;

// The panel of the selected object: scale within bounds, rotate, flip,
// remove and, for a flying hazard, the moving-mode switch. It is shown while
// an object is selected and keeps itself beside that object, off its area.
class ObjectControlPanel : public eng::Component {
 public:
  // Run-wide (RunState): the newest object control panel.
  static inline eng::Ref<ObjectControlPanel>& instance = RunState::Current().objectControlPanel;

  eng::Ref<LevelObjectController> activeObject;
  float minScale = 0.1f;
  float maxScale = 2.0f;
  eng::Ref<eng::Text> scale;
  eng::Ref<eng::Button> movingMode;
  eng::Ref<eng::Image> movingButtonState;
  std::string circle;
  std::string straight;
  // The panel's own rectangle, placed beside the selected object.
  eng::Ref<eng::RectTransform> panel;

  void Select(LevelObjectController* obj);
  void SetMovingMode(LevelObjectController* obj, MovingMode mode);
  void SwitchMovingMode();
  void IncreaseScale(float v);
  void Rotate(float angle);
  void Flip();
  void Remove();

  void Update() override;
  // Moves the panel beside the selected object where it covers none of it.
  void PlaceBesideObject();

  void Show(bool show);
  bool IsShown() const;
};
