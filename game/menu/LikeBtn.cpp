/*
 * Builds the store link from the package identifier and opens it; Start hooks this to the button
 * on the same object, if there is one.
 */
#include "game/menu/LikeBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/menu/StoreLinks.h"

void LikeBtn::Click() {
  const std::string& id = eng::Platform::PackageIdentifier();
  std::string link = StoreLinks::Details(id);
  eng::Log::Info("packname:" + id);
  eng::UrlOpener::OpenURL(link);
}

void LikeBtn::Start() {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) b->onClick.AddListener([] { Click(); });
}
