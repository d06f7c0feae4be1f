#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

// Keeps a label on the player's gem count while its object is shown (the
// play scene's counter while the game-over dialog, with its reward button,
// is up): a reward paid there shows at once.
class GemCountLabel : public eng::Component {
 public:
  eng::Ref<eng::Text> text;

  void Update() override;

 private:
  int shown_ = -1;
};
