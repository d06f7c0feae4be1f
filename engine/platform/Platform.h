#pragma once

#include <string>

namespace eng {

// Application-level services: the quit request that the main loop honours
// between frames, and the package identifier used in store links.
class Platform {
 public:
  static constexpr const char* DefaultPackageIdentifier = "com.quillfen.game";

  static void RequestQuit();
  static bool QuitRequested();
  static void ResetQuit();

  static const std::string& PackageIdentifier();
  static void SetPackageIdentifier(const std::string& identifier);
};

}  // namespace eng
