#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

// The file behind a sprite path: assets/sprites/<path>.svg, or .png when no
// SVG exists. Read once and kept, so sizes and rasterizations never touch the
// disk again; dropped when the asset root changes.
class PictureSource {
 public:
  enum class Kind { Missing, Svg, Png };

  // Never null; Kind::Missing when neither file exists.
  static std::shared_ptr<const PictureSource> Find(const std::string& spritePath);
  static void ClearCache();

  const std::string& Path() const { return path_; }
  Kind GetKind() const { return kind_; }
  bool Exists() const { return kind_ != Kind::Missing; }
  // World units: an SVG's viewBox (else width/height) / 100, a PNG's pixels / 100.
  Vector2 NaturalSize() const { return naturalSize_; }
  // The file's bytes.
  const std::string& Data() const { return data_; }

  // The SVG's own size in user units from its viewBox, else its width/height.
  static bool ParseSvgSize(const std::string& svg, Vector2& size);
  // The same SVG drawn to exactly w x h pixels, stretching if the aspect
  // differs (the rasterizer otherwise keeps the aspect and letterboxes).
  static std::string SizedSvg(const std::string& svg, int w, int h);
  // Rows [y0, y0 + rows) of the SVG as SizedSvg(svg, w, h) draws it, as an
  // SVG of w x rows pixels, so a large picture can be drawn in strips side by
  // side. Empty when the SVG has no root element or size.
  static std::string StripSvg(const std::string& svg, int w, int h, int y0, int rows);
  // The same SVG drawn w x h, mirrored as asked, then turned angleDegrees
  // clockwise about its centre, on a canvas of outW x outH pixels (the turned
  // box). Empty when the SVG has no root element or size.
  static std::string TurnedSvg(const std::string& svg, int w, int h, float angleDegrees, bool mirrorX, bool mirrorY,
                               int& outW, int& outH);

  PictureSource(std::string path, Kind kind, std::string data, Vector2 naturalSize)
      : path_(std::move(path)), kind_(kind), data_(std::move(data)), naturalSize_(naturalSize) {}

 private:
  std::string path_;
  Kind kind_;
  std::string data_;
  Vector2 naturalSize_;
};

}  // namespace eng
