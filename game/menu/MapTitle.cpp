/*
 * Turns the scroll position into the nearest section's name and writes it to the label on every
 * update.
 */
#include "game/menu/MapTitle.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

std::string MapTitle::Caption(float verticalPosition, int sections) {
  const int last = std::max(0, sections - 1);
  // With 4 sections, last is 3: position 0.4 gives 1.2, rounds to 1 and reads "World 2", while 1.0
  // gives 3, "The Summit".
  int section = static_cast<int>(std::lround(verticalPosition * static_cast<float>(last)));
  section = std::clamp(section, 0, last);
  return section < last ? "World " + std::to_string(section + 1) : "The Summit";
}

void MapTitle::Update() {
  eng::ScrollRect* s = scroll.Get();
  eng::Text* t = label.Get();
  if (!s || !t) return;
  t->SetText(Caption(s->VerticalNormalizedPosition(), fragmentCount));
}
