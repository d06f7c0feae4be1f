#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// A level button in a door's room: the level's two-digit position in its
// world of 30 and the stars earned there; not pressable while locked. Reads
// the profile once, before its first frame.
class LargeChest : public eng::Component {
 public:
  int level = 1;
  // Earned ones first.
  std::array<eng::Ref<eng::Image>, 3> stars;
  // Picture of a star not earned.
  std::string disableStar;
  eng::Ref<eng::Text> levelText;
  // The best progress ("37 %") of a level played but not yet completed;
  // hidden otherwise.
  eng::Ref<eng::Text> bestText;

  void Start() override;
  // Starts the level when the player has a life or a gem to buy lives with.
  void Play();
  // Stars from `star` on show disableStar; the others keep their picture.
  void SetStars(int star);

  // "07" for level 7, "01" for 31, "30" for 30.
  static std::string PositionText(int level);
};
