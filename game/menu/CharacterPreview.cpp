/*
 * Polls the selected character every frame, but sets the picture and name only when the id differs
 * from the one last shown.
 */
#include "game/menu/CharacterPreview.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"

void CharacterPreview::Update() {
  const int id = Attributes::selectedPlayer();
  if (id == shown_ || looks.empty()) return;
  shown_ = id;
  const Look* look = &looks.front();
  for (const Look& l : looks)
    if (l.id == id) look = &l;
  if (eng::Image* p = picture.Get()) p->SetSprite(look->art + "/idle");
  if (eng::Text* n = name.Get()) n->SetText(look->name);
}
