/*
 * Rewrites the label only when the count differs from shown_, whose initial -1 lets a first count
 * of zero through.
 */
#include "game/ui/GemCountLabel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"

void GemCountLabel::Update() {
  eng::Text* t = text.Get();
  if (!t) return;
  const int gems = Attributes::gems();
  if (gems == shown_) return;
  shown_ = gems;
  t->SetText(std::to_string(gems));
}
