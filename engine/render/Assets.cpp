/*
 * Resolves asset paths against a root looked up afresh on each call, with a counter that tells
 * caches when SetRoot ran.
 */
#include "engine/render/Assets.h"

#include <cstdlib>

namespace eng {

namespace {
std::string g_root;
unsigned g_generation = 1;
}  // namespace

std::string Assets::Root() {
  if (!g_root.empty()) return g_root;
  if (const char* env = std::getenv("QF_ASSET_DIR"); env && *env) return env;
  return "assets";
}

void Assets::SetRoot(const std::string& dir) {
  g_root = dir;
  while (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
  // Bumped even when the folder is unchanged.
  ++g_generation;
}

std::string Assets::PathOf(const std::string& relative) { return Root() + "/" + relative; }

unsigned Assets::Generation() { return g_generation; }

}  // namespace eng
