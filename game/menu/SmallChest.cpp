/*
 * Shows the stored stars of a level that progress has reached; for one still ahead it hides the
 * stars and swaps in the locked picture.
 */
#include "game/menu/SmallChest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/flow/Attributes.h"

void SmallChest::Start() {
  if (level <= Attributes::highest_level()) {
    SetStars(Attributes::GetStars(level));
  } else {
    SetStars(0);
    if (auto* img = gameObject()->GetComponent<eng::Image>()) img->SetSprite(disableChest);
  }
}

void SmallChest::SetStars(int star) {
  // With star = 2, images 0 and 1 show and image 2 hides.
  for (int i = 0; i < 3; ++i)
    if (eng::Image* img = stars[static_cast<size_t>(i)].Get()) img->gameObject()->SetActive(i < star);
}
