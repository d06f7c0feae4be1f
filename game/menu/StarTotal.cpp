/*
 * Adds up the stored stars of an inclusive level range and shows them against the maximum, so
 * levels 1 to 90 are counted out of 3 * 90 = 270.
 */
#include "game/menu/StarTotal.h"

#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"

int StarTotal::Sum(int from, int to) {
  int sum = 0;
  for (int level = from; level <= to; ++level) sum += Attributes::GetStars(level);
  return sum;
}

void StarTotal::Start() {
  if (eng::Text* t = label.Get())
    t->SetText(std::to_string(Sum(first, last)) + " / " + std::to_string(3 * (last - first + 1)));
}
