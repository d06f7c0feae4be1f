#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

// A palette row's name beside its picture: the last part of its object's
// template path ("Traps/Saw" shows "Saw").
class EntryName : public eng::Component {
 public:
  eng::Ref<eng::Text> label;

  void Start() override;
};
