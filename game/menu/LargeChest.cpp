/*
 * Fills a level button from the profile in Start and launches the level in Play. A level counts as
 * open up to and including the highest level; a locked one shows no earned stars and has its
 * button switched off.
 */
#include "game/menu/LargeChest.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelStart.h"

std::string LargeChest::PositionText(int lvl) {
  int position = lvl % 30;
  // Multiples of 30 leave no remainder but are the last position of their world, as with level 60.
  if (position == 0) position = 30;
  char text[16];
  std::snprintf(text, sizeof text, "%02d", position);
  return text;
}

void LargeChest::Start() {
  if (eng::Text* t = levelText.Get()) t->SetText(PositionText(level));
  int best = Attributes::GetBestProgress(Attributes::LevelKey(level));
  bool showBest = level <= Attributes::highest_level() && Attributes::GetStars(level) == 0 && best > 0;
  if (eng::Text* t = bestText.Get()) {
    t->SetText(showBest ? std::to_string(best) + " %" : "");
    t->gameObject()->SetActive(showBest);
  }
  if (level <= Attributes::highest_level()) {
    SetStars(Attributes::GetStars(level));
  } else {
    SetStars(0);
    if (auto* b = gameObject()->GetComponent<eng::Button>()) b->SetInteractable(false);
  }
}

void LargeChest::SetStars(int star) {
  // With star = 2 only index 2 changes. Earned pictures are not restored, so a later call with a
  // higher number brings none back.
  for (int i = 0; i < 3; ++i)
    if (i >= star)
      if (eng::Image* img = stars[static_cast<size_t>(i)].Get()) img->SetSprite(disableStar);
}

void LargeChest::Play() {
  if (Attributes::lives() <= 0 && Attributes::gems() < 1) return;
  std::string why;
  if (LevelStart::Start(LevelSource::BuiltIn(level), &why) != StartResult::Started) eng::Log::Warning(why);
}
