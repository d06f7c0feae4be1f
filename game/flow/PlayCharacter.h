#pragma once

#include "engine/core/Component.h"
#include "game/flow/GameManager.h"

// What the play controller asks of the character in play. PlayerController
// (game/player) is the character; it builds on the play controller, so the
// play controller knows it only as this.
class PlayCharacter : public eng::Component {
 public:
  // The play state became PLAYING (run), PAUSE (hold still) or GAMEOVER
  // (stop); other states leave the character as it is.
  virtual void OnPlayState(GameManager::State state) = 0;
};
