#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

// One row of the level files panel.
class FileEntry : public eng::Component {
 public:
  std::string path;
  std::string levelName;
  eng::Ref<eng::Text> fileName;
  eng::Color selectColor{1, 0.92156863f, 0.015686275f, 1};
  eng::Color defaultColor{0, 1, 1, 1};

  void Load(const std::string& path);
  void Select();
  void Select(bool isSelect);
  void LoadLevel();
};
