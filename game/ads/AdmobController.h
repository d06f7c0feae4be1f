#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Placeholder for a second advertising service: its operations do nothing.
// The play controller asks for one when it is created; the object goes
// with its scene.
class AdmobController : public eng::Component {
 public:
  static inline eng::Ref<AdmobController> instance;

  // A new "Admob" object with a controller, unless a live one exists.
  static void CreateInstance();

  void Awake() override {}
  void RequestBanner() {}
  void RequestInterstitial() {}
  void Interstitial_OnAdClosed(const void* /*sender*/, const void* /*e*/) {}
  void ShowInterstitial() {}
  void ShowBanner() {}
  void HideBanner() {}
};
