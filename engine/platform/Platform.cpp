/*
 * Keeps the quit flag and package identifier as process-wide state behind static accessors.
 */
#include "engine/platform/Platform.h"

namespace eng {

namespace {
bool g_quitRequested = false;

// Built on the first call, so it is ready even for callers running during static initialisation.
std::string& Identifier() {
  static std::string identifier = Platform::DefaultPackageIdentifier;
  return identifier;
}
}  // namespace

void Platform::RequestQuit() { g_quitRequested = true; }
bool Platform::QuitRequested() { return g_quitRequested; }
void Platform::ResetQuit() { g_quitRequested = false; }

const std::string& Platform::PackageIdentifier() { return Identifier(); }
void Platform::SetPackageIdentifier(const std::string& identifier) { Identifier() = identifier; }

}  // namespace eng
