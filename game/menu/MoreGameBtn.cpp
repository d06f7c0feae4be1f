/*
 * Turns a click on its own object's button into a store search, building the link at click time so
 * that the publisher name set by then is used.
 */
#include "game/menu/MoreGameBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/menu/StoreLinks.h"

void MoreGameBtn::Click() {
  std::string link = StoreLinks::PublisherSearch();
  eng::Log::Info(link);
  eng::UrlOpener::OpenURL(link);
}

void MoreGameBtn::Start() {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) {
    eng::Ref<MoreGameBtn> self(this);
    b->onClick.AddListener([self] {
      if (MoreGameBtn* m = self.Get()) m->Click();
    });
  }
}
