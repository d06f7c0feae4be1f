#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DialogGroup;

// A pop-up panel: open exactly while its scene object is shown. Dialogs of
// one group are never open together.
class Dialog : public eng::Component {
 public:
  eng::Ref<DialogGroup> group;

  Dialog();
  void Open();
  void Close();
  void Toogle();
  bool IsShown() const;
};
