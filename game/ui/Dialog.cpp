/*
 * Shows and hides a panel through its object's active flag, closing the group's previous dialog
 * before another appears. The operations are also bound by name.
 */
#include "game/ui/Dialog.h"

#include "engine/core/GameObject.h"
#include "game/ui/DialogGroup.h"

Dialog::Dialog() {
  BindOperation("Open", [this](const eng::Value&) { Open(); });
  BindOperation("Close", [this](const eng::Value&) { Close(); });
  BindOperation("Toogle", [this](const eng::Value&) { Toogle(); });
}

bool Dialog::IsShown() const { return gameObject()->ActiveSelf(); }

void Dialog::Open() {
  DialogGroup* g = group.Get();
  if (!g) {
    gameObject()->SetActive(true);
    return;
  }
  Dialog* active = g->activeDialog.Get();
  // Close leaves activeDialog pointing here, so IsShown is needed too; otherwise a closed dialog
  // could not be opened again.
  if (active == this && IsShown()) return;
  if (active && active != this) active->Close();
  gameObject()->SetActive(true);
  g->activeDialog = this;
}

void Dialog::Close() { gameObject()->SetActive(false); }

void Dialog::Toogle() {
  bool shown = IsShown();
  if (DialogGroup* g = group.Get()) {
    Dialog* active = g->activeDialog.Get();
    if (active && active != this) active->Close();
    if (!shown) g->activeDialog = this;
  }
  gameObject()->SetActive(!shown);
}
