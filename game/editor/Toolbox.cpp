/*
 * Flips the toolbox's own active flag; an empty reference is ignored.
 */
#include "game/editor/Toolbox.h"

#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Toolbox::Toogle() {
  if (eng::GameObject* t = toolbox.Get()) t->SetActive(!t->ActiveSelf());
}
