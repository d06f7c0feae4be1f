/*
 * Announces the dialog only while it is inactive; one already showing needs no preparation.
 */
#include "game/ui/ReadyOnPress.h"

#include "engine/core/GameObject.h"
#include "game/ui/DialogsAhead.h"

void ReadyOnPress::OnPointerDown(eng::PointerEventData&) {
  eng::GameObject* d = dialog.Get();
  DialogsAhead* a = ahead.Get();
  if (d && a && !d->ActiveSelf()) a->Ready(*d);
}
