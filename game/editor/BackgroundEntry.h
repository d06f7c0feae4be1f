#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

// One background of the background palette.
class BackgroundEntry : public eng::Component {
 public:
  eng::Ref<eng::Image> image;
  int id = 0;
  std::string path;

  // `path` is the folder text followed directly by the picture's name.
  void Load(const std::string& picture, const std::string& folder, int id);
  // Shows the background in the editor, whose next record names it.
  void Set();
};
