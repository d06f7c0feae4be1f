#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

namespace eng {
class Image;
}

// A picture that opens a link when tapped, in a pop-up.
class BannerDialog : public Dialog {
 public:
  eng::Ref<eng::Image> image;
  std::string url;

  BannerDialog();
  void Load(const std::string& url, const std::string& sprite);
  void OpenUrl();
};
