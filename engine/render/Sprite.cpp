/*
 * Resolves a path to a shared picture source and answers path, kind and size from it, with empty
 * defaults when there is none.
 */
#include "engine/render/Sprite.h"

#include "engine/render/PictureSource.h"

namespace eng {

Sprite Sprite::Load(const std::string& path) { return Load(path, {0.5f, 0.5f}); }

Sprite Sprite::Load(const std::string& path, Vector2 pivot) {
  Sprite s;
  auto source = PictureSource::Find(path);
  // A source without a picture is dropped, so a null pointer alone means unset.
  if (source->Exists()) s.source_ = std::move(source);
  s.pivot_ = pivot;
  return s;
}

const std::string& Sprite::Path() const {
  static const std::string kEmpty;
  return source_ ? source_->Path() : kEmpty;
}

bool Sprite::IsVector() const { return source_ && source_->GetKind() == PictureSource::Kind::Svg; }

Vector2 Sprite::Size() const { return source_ ? source_->NaturalSize() : Vector2{}; }

}  // namespace eng
