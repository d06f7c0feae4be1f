#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class PictureSource;

// A picture by sprite path ("bricks/ground" is assets/sprites/bricks/ground.svg)
// with its natural size in world units (viewBox / 100) and a pivot in
// normalized picture coordinates ((0,0) bottom-left, (0.5,0.5) the centre).
// A cheap value: copies share the loaded file.
class Sprite {
 public:
  Sprite() = default;  // no picture
  // The sprite at `path` (empty when no such picture exists), pivot at the centre.
  static Sprite Load(const std::string& path);
  static Sprite Load(const std::string& path, Vector2 pivot);

  bool IsSet() const { return source_ != nullptr; }
  explicit operator bool() const { return IsSet(); }
  const std::string& Path() const;
  Vector2 Size() const;   // world units, {0,0} when not set
  bool IsVector() const;  // an SVG picture (drawable at any size and turn)
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }

  bool operator==(const Sprite& o) const { return source_ == o.source_ && pivot_ == o.pivot_; }

 private:
  std::shared_ptr<const PictureSource> source_;
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
