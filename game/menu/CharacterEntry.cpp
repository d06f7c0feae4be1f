/*
 * Runs a shop entry on one button: Buy purchases the character when it is not owned and selects it
 * when it is. Selection goes through the group, which calls Select on the old and the new entry,
 * and that call stores the chosen id. A purchase does not select by itself; CheckState only
 * relabels the entry unless its id is already the stored one.
 */
#include "game/menu/CharacterEntry.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"
#include "game/menu/CharacterGroup.h"
#include "game/menu/MainMenu.h"

CharacterEntry::CharacterEntry() {
  BindOperation("Buy", [this](const eng::Value&) { Buy(); });
}

void CharacterEntry::Start() {
  CheckState();
  if (eng::Text* t = costText.Get()) t->SetText(std::to_string(cost));
}

void CharacterEntry::CheckState() {
  if (!Attributes::GetPlayer(id)) return;
  if (eng::Text* t = buttonText.Get()) t->SetText("Select");
  if (eng::Text* t = costText.Get()) t->gameObject()->SetActive(false);
  // Tells the group which entry holds the stored selection, so that a later choice can release it.
  if (Attributes::selectedPlayer() == id)
    if (CharacterGroup* g = group.Get()) g->Select(this);
}

void CharacterEntry::Buy() {
  if (!Attributes::GetPlayer(id)) {
    MainMenu* menu = MainMenu::instance.Get();
    // The sound comes before the price check: it plays when the player cannot pay, too.
    if (menu) menu->PlayPurchasedSFX();
    int g = Attributes::gems();
    if (g < cost) {
      if (menu) menu->OpenGemTab();
      return;
    }
    Attributes::PurchasedPlayer(id);
    Attributes::set_gems(g - cost);
    CheckState();
    if (menu) menu->UpdateGemText();
    return;
  }
  if (eng::Text* t = buttonText.Get()) t->SetText("Select");
  if (Attributes::selectedPlayer() != id)
    if (CharacterGroup* g = group.Get()) g->Select(this);
}

void CharacterEntry::Select(bool select) {
  if (eng::Button* b = buyButton.Get()) b->SetInteractable(!select);
  if (select) Attributes::set_selectedPlayer(id);
}
