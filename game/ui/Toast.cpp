/*
 * Shows a message by filling the label and activating the object; Hide undoes both and is also
 * bound as an operation.
 */
#include "game/ui/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

Toast::Toast() {
  BindOperation("Hide", [this](const eng::Value&) { Hide(); });
}

void Toast::Show(const std::string& text) {
  if (eng::Text* t = message.Get()) t->SetText(text);
  gameObject()->SetActive(true);
}

void Toast::Hide() {
  if (eng::Text* t = message.Get()) t->SetText("");
  gameObject()->SetActive(false);
}
