/*
 * Switches tabs by disabling the previous one before enabling the new; choosing the tab already
 * active changes nothing.
 */
#include "game/menu/TabGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menu/Tab.h"

void TabGroup::Active(Tab* tab) {
  if (!tab) return;
  eng::Log::Info("Active tab " + tab->gameObject()->name);
  if (activeTab.Get() == tab) return;
  if (Tab* previous = activeTab.Get()) previous->Disable();
  activeTab = tab;
  tab->Enable();
}
