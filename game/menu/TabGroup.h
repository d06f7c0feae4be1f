#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Tab;

// Keeps at most one tab of a pop-up active.
class TabGroup : public eng::Component {
 public:
  eng::Ref<Tab> activeTab;

  void Active(Tab* tab);
};
