#pragma once

#include <string>

namespace eng {

// Where the game's data files live. The root is, in order: the folder set
// with SetRoot, env QF_ASSET_DIR, or ./assets. The application sets the
// build's own asset folder when the environment names none.
class Assets {
 public:
  static std::string Root();
  // An empty dir returns to the default lookup. Drops cached pictures.
  static void SetRoot(const std::string& dir);
  // Full path of a file under the root ("sprites/bricks/ground.svg").
  static std::string PathOf(const std::string& relative);
  // Bumped on every SetRoot so caches keyed by path can tell they are stale.
  static unsigned Generation();
};

}  // namespace eng
