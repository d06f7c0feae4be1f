/*
 * Moves the selection between entries, releasing the old one first; null and the entry already
 * selected change nothing.
 */
#include "game/menu/CharacterGroup.h"

#include "game/menu/CharacterEntry.h"

void CharacterGroup::Select(CharacterEntry* character) {
  if (!character || selectedCharacter.Get() == character) return;
  if (CharacterEntry* previous = selectedCharacter.Get()) previous->Select(false);
  selectedCharacter = character;
  character->Select(true);
}
