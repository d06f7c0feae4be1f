#pragma once

#include <string>

#include "engine/ads/DemoAdService.h"

// The advertising settings: the service's two game identifiers, test mode
// and how the demo service behaves. Defaults are here; a file named
// kFileName in the data folder overrides any of them:
//
//   {"googleGameId": "...", "appleGameId": "...", "testMode": true,
//    "failureRate": 0.1, "seed": 7,
//    "placements": {"rewardedVideo": {"readyDelay": 3, "fill": true,
//                                     "length": 10, "skipAfter": 0}}}
//
// Unknown keys, values of the wrong type and numbers out of range are
// ignored with a warning; the rest of the file still counts.
struct AdSettings {
  static constexpr const char* kFileName = "ads.json";
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  std::string appleGameId = "quillfen-demo-ios";
  std::string googleGameId = "quillfen-demo-android";
  bool testMode = true;
  eng::ads::DemoAdConfig demo = DefaultDemo();

  static eng::ads::DemoAdConfig DefaultDemo();
  // The defaults with the settings of `text` (a JSON object) over them.
  static AdSettings FromText(const std::string& text);
  // The defaults with the data folder's file over them, if there is one.
  static AdSettings Load(const std::string& dataFolder);
};
