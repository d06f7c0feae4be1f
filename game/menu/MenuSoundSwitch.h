#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

// The sound switch of the menu's settings bar: flips the sound setting and
// mutes or unmutes the menu's music and sounds at once.
class MenuSoundSwitch : public eng::Component {
 public:
  eng::Ref<eng::Image> icon;
  std::string soundOn = "ui/icon_sound_on";
  std::string soundOff = "ui/icon_sound_off";

  void Toggle();
  void Start() override;

 private:
  void ShowState(bool on);
};
