#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Font;
class Texture;

// A text label (UTF-8, SDL2_ttf). The font size is in reference pixels and
// scales with the canvas; lines break at explicit newlines and, with word
// wrap, at spaces to fit the rectangle's width (a word longer than the width
// breaks between characters). Text that does not fit overflows the rectangle
// unless clipToRect is set.
//
// Layout (line breaking) runs again only when the text, the font size,
// boldness, or the pixel scale or (with wrap) the width of the rectangle
// changed; the lines are rasterized again after a layout, an alignment or a
// colour change (the colour is baked into the pixels, which draws much
// faster on the software renderer than a tinted blit; alpha stays a tint).
// RelayoutCount() counts the layouts a label took, RasterCount() the
// rasterizations it asked for. Labels are no raycast targets by default
// (they never block taps meant for what lies behind them).
//
// Layouts and rasterized lines are shared by every label of the same text,
// size, width, alignment and colour, and kept for the scene after the one
// that last used them (DropUnusedRasters), so a scene built again, or a
// dialog popping in again through the same sizes, makes no text. While the
// device prepares pictures ahead, a text not made yet is laid out and
// rasterized by the picture workers and the frame counts as missing
// pictures; otherwise it is made at once. Both make the same pixels.
class Text : public Graphic {
 public:
  Text();
  explicit Text(std::string text, int fontSize = 24);
  ~Text() override;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);

  bool clipToRect = false;
  // Shift of the drawn text in screen pixels (an input field keeps its caret in view).
  Vector2 scrollOffset{};

  long RelayoutCount() const { return relayouts_; }
  long RasterCount() const { return rasters_; }
  static long TotalRelayouts();

  // Rasterized texts kept for reuse (held by labels or not).
  static size_t CachedRasters();
  // A scene has gone: drops the kept texts no label holds that neither it
  // nor the scene before it used.
  static void DropUnusedRasters();

  struct Line {
    size_t begin = 0, end = 0;
    int width = 0;
  };
  // Lines of a text at one pixel size and wrapping width.
  struct Layout {
    std::vector<Line> lines;
    int lineSkip = 0;
    int blockWidth = 0;
  };
  // One rasterized text, shared through the cache (Text.cpp).
  struct Raster;

  // Size the text needs, in reference pixels, with the current wrapping.
  Vector2 PreferredSize();
  int LineCount();
  // Caret at a byte index: screen rectangle of zero width and one line tall.
  Rect CaretRect(size_t byteIndex);
  // Byte index of the caret position nearest to a screen point.
  size_t IndexAt(Vector2 screenPx);

  void Draw(RenderDevice& device, float alpha) override;
  // Has the picture workers lay out and rasterize the text as a draw at the
  // present rectangle and colour would, unless it is made or being made
  // already; nothing waits for it. A later draw of that shape finds it
  // (the same pixels as made at once) instead of making it on the frame.
  // Kept like any text the scene made. Returns whether a job was posted.
  bool Prefetch(RenderDevice& device);
  // The same for `text` (UTF-8, as SetText takes it) in place of the
  // label's own: what it will show once set.
  bool Prefetch(RenderDevice& device, const std::string& text);
  // Texts made by Prefetch since the start.
  static long TotalPrefetched();
  // Texts made at once on the frame thread since the start.
  static long TotalMadeAtOnce();

 private:
  // A raster for this label's text at one shape, its layout taken from the
  // label or the cache where one is known; not made yet.
  std::shared_ptr<Raster> NewRaster(const std::string& text, const std::string& layoutKey, int pixelSize,
                                    int wrapWidth, float fx, const uint8_t rgb[3], const RenderDevice& device);
  // Lays out if needed for the current rectangle; false without a font or rectangle.
  bool EnsureLayout();
  // The pixel size and wrapping width for the current rectangle; false without one.
  bool Shape(int& pixelSize, int& wrapWidth) const;
  // Takes a layout for the current shape (counted when it is another one).
  void Adopt(std::shared_ptr<const Layout> layout, int pixelSize, int wrapWidth);
  const Font* LayoutFont();
  float PixelScale() const;
  Vector2 BlockOrigin(const Rect& r) const;
  int LineAt(size_t byteIndex) const;

  std::string text_;
  int fontSize_ = 24;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wordWrap_ = true;
  bool bold_ = false;

  // Layout state.
  bool layoutDirty_ = true;
  int pixelSize_ = 0;
  int wrapWidth_ = -1;
  std::shared_ptr<Font> font_;  // for the caret, fetched when asked
  std::shared_ptr<const Layout> layout_;
  long relayouts_ = 0;
  long rasters_ = 0;
  std::shared_ptr<Raster> raster_;
};

}  // namespace eng
