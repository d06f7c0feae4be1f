#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The selected character standing beside the play button, and its name.
// The builder lists the characters; an unknown selection shows the first.
class CharacterPreview : public eng::Component {
 public:
  struct Look {
    int id = 0;
    std::string name;
    std::string art;  // sprite folder: the picture shown is "<art>/idle"
  };

  eng::Ref<eng::Image> picture;
  eng::Ref<eng::Text> name;
  std::vector<Look> looks;

  void Update() override;

 private:
  int shown_ = -1;
};
