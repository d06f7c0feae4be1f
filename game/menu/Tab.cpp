/*
 * Active does not switch the page itself: it asks the group, which calls Disable on the previous
 * tab and Enable on this one. Those two mirror each other over page, highlight and icon, skipping
 * a part that is not set. A tab without a group only logs.
 */
#include "game/menu/Tab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/menu/TabGroup.h"

Tab::Tab() {
  BindOperation("Active", [this](const eng::Value&) { Active(); });
}

void Tab::Active() {
  eng::Log::Info("Active tab " + gameObject()->name);
  if (TabGroup* g = group.Get()) g->Active(this);
}

void Tab::Enable() {
  if (eng::GameObject* c = content.Get()) c->SetActive(true);
  if (eng::Image* i = tabImage.Get()) i->SetEnabled(true);
  if (eng::Image* i = tabIcon.Get()) i->SetSprite(enableSprite);
}

void Tab::Disable() {
  if (eng::GameObject* c = content.Get()) c->SetActive(false);
  if (eng::Image* i = tabImage.Get()) i->SetEnabled(false);
  if (eng::Image* i = tabIcon.Get()) i->SetSprite(disableSprite);
}
