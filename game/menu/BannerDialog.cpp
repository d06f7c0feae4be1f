/*
 * Shows a given picture and keeps its link, which the bound OpenUrl operation later passes on;
 * Load therefore has to come first.
 */
#include "game/menu/BannerDialog.h"

#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"

BannerDialog::BannerDialog() {
  BindOperation("OpenUrl", [this](const eng::Value&) { OpenUrl(); });
}

void BannerDialog::Load(const std::string& link, const std::string& sprite) {
  url = link;
  if (eng::Image* i = image.Get()) i->SetSprite(sprite);
  Open();
}

void BannerDialog::OpenUrl() { eng::UrlOpener::OpenURL(url); }
