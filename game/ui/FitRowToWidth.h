#pragma once

#include "engine/core/Component.h"

// Shrinks a bar stretched across its parent (the editor's tool bar) just
// enough that a row laid out for `minWidth` canvas units fits a narrower
// screen (4:3) without its buttons covering each other: the bar becomes
// `minWidth` wide in its own units and is scaled down about its pivot to the
// parent's width. Where the parent is wide enough it is left at scale 1.
class FitRowToWidth : public eng::Component {
 public:
  float minWidth = 0;

  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};
