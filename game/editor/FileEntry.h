#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// One row of the level files panel.
class FileEntry : public eng::Component {
 public:
  std::string path;
  std::string levelName;
  eng::Ref<eng::Text> fileName;
  // Shown on a file whose content its proof won (LevelProof).
  eng::Ref<eng::GameObject> verifiedMark;
  bool verified = false;
  eng::Color selectColor{1, 0.92156863f, 0.015686275f, 1};
  eng::Color defaultColor{0, 1, 1, 1};

  void Load(const std::string& path);
  // Reads the file's proof again and shows or hides the mark.
  void ShowVerified();
  void Select();
  void Select(bool isSelect);
  void LoadLevel();
};
