#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// Shows one label's text on a second label, following it as it changes.
class MirrorText : public eng::Component {
 public:
  eng::Ref<eng::Text> from;
  eng::Ref<eng::Text> to;

  void Update() override {
    eng::Text* a = from.Get();
    eng::Text* b = to.Get();
    if (a && b && a->GetText() != b->GetText()) b->SetText(a->GetText());
  }
};
