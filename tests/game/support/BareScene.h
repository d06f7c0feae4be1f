#pragma once

#include "engine/core/Runtime.h"

// A runtime with one empty scene loaded, for trying a component on its own:
// objects are made with `rt.CreateObject` and frames run with `rt.Frame`.
struct BareScene {
  eng::Runtime rt;
  BareScene() {
    rt.RegisterScene("S", nullptr);
    rt.LoadScene("S");
    rt.ApplyPendingLoad();
  }
};
