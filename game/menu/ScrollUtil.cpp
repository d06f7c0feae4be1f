/*
 * Jumps a horizontal list to either end and shows or hides its two arrows according to the scroll
 * position.
 */
#include "game/menu/ScrollUtil.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"

void ScrollUtil::Back() {
  if (eng::ScrollRect* s = scroll.Get()) s->SetHorizontalNormalizedPosition(0);
}

void ScrollUtil::Next() {
  if (eng::ScrollRect* s = scroll.Get()) s->SetHorizontalNormalizedPosition(1);
}

void ScrollUtil::SetNavButtonState() {
  eng::ScrollRect* s = scroll.Get();
  if (!s) return;
  float x = s->HorizontalNormalizedPosition();
  eng::Log::Info(std::to_string(x));
  eng::Log::Info(x < 0.01f ? "True" : "False");
  eng::Log::Info(x > 0.99f ? "True" : "False");
  // The 0.01 margin lets an arrow hide even if the list stops just short of its end: at 0.005 back
  // is hidden and next is shown.
  if (eng::GameObject* b = backButton.Get()) b->SetActive(x > 0.01f);
  if (eng::GameObject* n = nextButton.Get()) n->SetActive(x < 0.99f);
}
