#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CharacterEntry;

// Keeps exactly one entry of the shop's list selected.
class CharacterGroup : public eng::Component {
 public:
  eng::Ref<CharacterEntry> selectedCharacter;

  void Select(CharacterEntry* character);
};
