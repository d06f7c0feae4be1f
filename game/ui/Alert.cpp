#include "game/ui/Alert.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void Alert::Open(const std::string& text, std::function<void()> newAction) {
  if (eng::Text* t = content.Get()) t->SetText(text);
  action = std::move(newAction);
  gameObject()->SetActive(true);
}

void Alert::Confirm() {
  if (action) {
    auto a = action;  // the action may reopen this alert with another one
    a();
  }
  Close();
}
