#include "engine/ui/Text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
std::atomic<long> g_totalRelayouts{0};
long g_prefetched = 0;   // frame thread only
long g_madeAtOnce = 0;

// Lines of text as drawn at the font's size, broken to fit `wrap` pixels
// (0: only at newlines). Safe on any thread: the font locks itself.
Text::Layout LayOut(const Font& font, const std::string& s, int wrap) {
  Text::Layout out;
  std::vector<Text::Line>& lines = out.lines;
  out.lineSkip = font.LineSkip();
  size_t pb = 0;
  while (true) {
    size_t pe = s.find('\n', pb);
    if (pe == std::string::npos) pe = s.size();
    const int whole = font.Measure(s, pb, pe);
    if (wrap <= 0 || whole <= wrap) {
      lines.push_back({pb, pe, whole});
    } else {
      size_t start = pb;
      while (start < pe) {
        size_t fit = start;   // end of the longest run of whole words that fits
        size_t next = start;  // where the next line starts
        size_t cursor = start;
        while (cursor < pe) {
          size_t space = s.find(' ', cursor);
          if (space == std::string::npos || space > pe) space = pe;
          if (space == start) {  // leading space on a line
            cursor = space + 1;
            continue;
          }
          if (font.Measure(s, start, space) > wrap) break;
          fit = space;
          next = space < pe ? space + 1 : pe;
          cursor = next;
          if (space == pe) break;
        }
        if (fit == start) {
          // One word wider than the line: break between characters.
          size_t i = Utf8::Next(s, start);
          for (size_t k = Utf8::Next(s, i); i < pe && k <= pe && font.Measure(s, start, k) <= wrap; k = Utf8::Next(s, k))
            i = k;
          fit = next = std::min(i, pe);
        }
        lines.push_back({start, fit, font.Measure(s, start, fit)});
        start = next;
        while (start < pe && s[start] == ' ') ++start;
      }
    }
    if (pe >= s.size()) break;
    pb = pe + 1;
  }
  if (lines.empty()) lines.push_back({0, 0, 0});
  out.blockWidth = 0;
  for (const Text::Line& l : lines) out.blockWidth = std::max(out.blockWidth, l.width);
  return out;
}

// The lines in one colour, each placed across the block by fx, as RGBA8.
// Empty when there is nothing to draw. Safe on any thread.
void Paint(const Font& font, const std::string& text, const Text::Layout& layout, float fx, const uint8_t rgb[3],
           std::vector<uint8_t>& buffer, int& w, int& h) {
  buffer.clear();
  w = h = 0;
  if (text.empty() || layout.blockWidth <= 0) return;
  w = layout.blockWidth;
  h = std::max(1, static_cast<int>(layout.lines.size()) * layout.lineSkip);
  buffer.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
  std::vector<uint8_t> line;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const Text::Line& l = layout.lines[i];
    if (l.end <= l.begin) continue;
    int lw = 0, lh = 0;
    if (!font.Render(text.substr(l.begin, l.end - l.begin), line, lw, lh)) continue;
    const int x0 = static_cast<int>(std::lround(static_cast<float>(w - l.width) * fx));
    const int y0 = static_cast<int>(i) * layout.lineSkip;
    for (int y = 0; y < lh && y0 + y < h; ++y) {
      const int cols = std::min(lw, w - x0);
      if (cols <= 0) break;
      std::memcpy(buffer.data() + (static_cast<size_t>(y0 + y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4u,
                  line.data() + static_cast<size_t>(y) * static_cast<size_t>(lw) * 4u, static_cast<size_t>(cols) * 4u);
    }
  }
  // The colour goes into the pixels: an unmodulated blit is much cheaper on
  // the software renderer than a colour-modulated one.
  for (size_t i = 0; i < buffer.size(); i += 4) {
    buffer[i] = rgb[0];
    buffer[i + 1] = rgb[1];
    buffer[i + 2] = rgb[2];
  }
}

uint8_t Byte(float c) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(c) * 255.0f)); }

// The key of a layout: text, pixel size, boldness, wrapping width.
std::string LayoutKey(const std::string& text, int pixelSize, bool bold, int wrap) {
  std::string k;
  k.reserve(text.size() + 12);
  k.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
  k.append(reinterpret_cast<const char*>(&wrap), sizeof wrap);
  k.push_back(bold ? '\1' : '\0');
  k.append(text);
  return k;
}
}  // namespace

// One text at one size, width, alignment and colour, for one device. Made
// on the frame thread or by a worker: the worker writes layout and pixels,
// then sets `ready`; nothing else touches them until `ready` is seen.
struct Text::Raster {
  std::string text;
  int pixelSize = 0, wrap = 0;
  bool bold = false;
  float fx = 0;
  uint8_t rgb[3] = {0, 0, 0};
  const void* device = nullptr;

  std::shared_ptr<const Layout> layout;  // null: no font
  std::vector<uint8_t> pixels;           // until the texture is made
  int w = 0, h = 0;
  std::atomic<bool> ready{false};

  std::shared_ptr<Texture> texture;  // frame thread only, from here on
  uint64_t lastUse = 0;
  size_t bytes = 0;

  bool Fits(const std::string& t, int size, int wr, bool b, float f, const uint8_t c[3], const void* dev) const {
    return pixelSize == size && wrap == wr && bold == b && fx == f && rgb[0] == c[0] && rgb[1] == c[1] &&
           rgb[2] == c[2] && device == dev && text == t;
  }
  // Lays out (unless given a layout) and rasterizes; any thread.
  void Make() {
    if (std::shared_ptr<Font> font = Font::Get(pixelSize, bold)) {
      if (!layout) layout = std::make_shared<const Layout>(LayOut(*font, text, wrap));
      Paint(*font, text, *layout, fx, rgb, pixels, w, h);
    }
    ready.store(true, std::memory_order_release);
  }
};

namespace {
// Rasterized texts by everything that makes their pixels, and layouts by
// what makes their lines (held as long as a raster or a label holds them).
// The frame thread's alone.
struct TextCache {
  std::unordered_map<std::string, std::shared_ptr<Text::Raster>> rasters;
  std::unordered_map<std::string, std::weak_ptr<const Text::Layout>> layouts;
  uint64_t useClock = 0;
  uint64_t sceneStart = 0, previousSceneStart = 0;

  static std::string RasterKey(const std::string& layoutKey, float fx, const uint8_t rgb[3], const void* device) {
    std::string k = layoutKey;
    k.append(reinterpret_cast<const char*>(&fx), sizeof fx);
    k.append(reinterpret_cast<const char*>(rgb), 3);
    k.append(reinterpret_cast<const char*>(&device), sizeof device);
    return k;
  }

  // Texts nobody holds beyond this many bytes of pixels go, oldest first.
  static constexpr size_t kUnheldBudget = 4u << 20;

  void Trim() {
    size_t unheld = 0;
    for (auto& [k, r] : rasters)
      if (r.use_count() == 1) unheld += r->bytes;
    while (unheld > kUnheldBudget) {
      auto oldest = rasters.end();
      for (auto it = rasters.begin(); it != rasters.end(); ++it)
        if (it->second.use_count() == 1 && (oldest == rasters.end() || it->second->lastUse < oldest->second->lastUse))
          oldest = it;
      if (oldest == rasters.end()) break;
      unheld -= oldest->second->bytes;
      rasters.erase(oldest);
    }
  }

  void DropUnused() {
    for (auto it = rasters.begin(); it != rasters.end();) {
      if (it->second.use_count() == 1 && it->second->lastUse <= previousSceneStart)
        it = rasters.erase(it);
      else
        ++it;
    }
    for (auto it = layouts.begin(); it != layouts.end();) {
      if (it->second.expired())
        it = layouts.erase(it);
      else
        ++it;
    }
    previousSceneStart = sceneStart;
    sceneStart = useClock;
  }
};

TextCache& Cache() {
  static TextCache cache;
  return cache;
}
}  // namespace

size_t Text::CachedRasters() { return Cache().rasters.size(); }
void Text::DropUnusedRasters() { Cache().DropUnused(); }

Text::Text() { raycastTarget = false; }

Text::Text(std::string text, int fontSize) : text_(Utf8::Sanitize(text)), fontSize_(fontSize) { raycastTarget = false; }

Text::~Text() = default;

long Text::TotalRelayouts() { return g_totalRelayouts.load(); }

void Text::SetText(const std::string& text) {
  if (text == text_) return;
  std::string clean = Utf8::Sanitize(text);
  if (clean == text_) return;
  text_ = std::move(clean);
  layoutDirty_ = true;
}

void Text::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  layoutDirty_ = true;
}

void Text::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
}

void Text::SetWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  layoutDirty_ = true;
}

void Text::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  layoutDirty_ = true;
}

float Text::PixelScale() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return 1.0f;
  const Vector2 size = rt->Size();
  const Rect r = rt->ScreenRect();
  if (size.y > 0.0001f) return r.height / size.y;
  return rt->CanvasScale();
}

bool Text::Shape(int& pixelSize, int& wrapWidth) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const float scale = PixelScale();
  pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
  wrapWidth = wordWrap_ ? std::max(1, static_cast<int>(std::floor(rt->ScreenRect().width + 0.01f))) : 0;
  return true;
}

void Text::Adopt(std::shared_ptr<const Layout> layout, int pixelSize, int wrapWidth) {
  if (pixelSize != pixelSize_) font_.reset();
  pixelSize_ = pixelSize;
  wrapWidth_ = wrapWidth;
  layoutDirty_ = false;
  if (layout == layout_) return;
  layout_ = std::move(layout);
  ++relayouts_;
  ++g_totalRelayouts;
}

const Font* Text::LayoutFont() {
  if (!font_) font_ = Font::Get(pixelSize_, bold_);
  return font_.get();
}

bool Text::EnsureLayout() {
  int pixelSize = 0, wrapWidth = 0;
  if (!Shape(pixelSize, wrapWidth)) return false;
  if (!layoutDirty_ && pixelSize == pixelSize_ && wrapWidth == wrapWidth_ && layout_) return true;
  TextCache& cache = Cache();
  const std::string key = LayoutKey(text_, pixelSize, bold_, wrapWidth);
  auto it = cache.layouts.find(key);
  std::shared_ptr<const Layout> layout = it != cache.layouts.end() ? it->second.lock() : nullptr;
  if (!layout) {
    std::shared_ptr<Font> font = Font::Get(pixelSize, bold_);
    if (!font) return false;
    layout = std::make_shared<const Layout>(LayOut(*font, text_, wrapWidth));
    cache.layouts[key] = layout;
  }
  Adopt(std::move(layout), pixelSize, wrapWidth);
  return true;
}

Vector2 Text::BlockOrigin(const Rect& r) const {
  const float bw = static_cast<float>(layout_->blockWidth);
  const float bh = static_cast<float>(static_cast<int>(layout_->lines.size()) * layout_->lineSkip);
  const float x = r.x + (r.width - bw) * HorizontalFraction(alignment_) + scrollOffset.x;
  const float y = r.y + (r.height - bh) * VerticalFractionFromTop(alignment_) + scrollOffset.y;
  return {std::round(x), std::round(y)};
}

void Text::Draw(RenderDevice& device, float alpha) {
  int pixelSize = 0, wrapWidth = 0;
  if (!Shape(pixelSize, wrapWidth)) return;
  if (text_.empty()) {
    EnsureLayout();
    raster_.reset();
    return;
  }
  const Color full = DrawColor(1.0f);
  const uint8_t rgb[3] = {Byte(full.r), Byte(full.g), Byte(full.b)};
  const float fx = HorizontalFraction(alignment_);
  const bool ahead = device.PrepareAhead();
  auto dead = [](const Raster& r) { return r.texture && !r.texture->Handle(); };
  if (!raster_ || !raster_->Fits(text_, pixelSize, wrapWidth, bold_, fx, rgb, &device) || dead(*raster_) ||
      (!ahead && !raster_->ready.load(std::memory_order_acquire))) {
    TextCache& cache = Cache();
    const std::string layoutKey = LayoutKey(text_, pixelSize, bold_, wrapWidth);
    const std::string key = TextCache::RasterKey(layoutKey, fx, rgb, &device);
    auto it = cache.rasters.find(key);
    std::shared_ptr<Raster> r = it != cache.rasters.end() ? it->second : nullptr;
    // Out of date: made for a renderer that is gone, or still with a
    // worker when the picture is wanted now (it is made again here; the
    // worker's copy is let go when it ends).
    if (r && (dead(*r) || (!ahead && !r->ready.load(std::memory_order_acquire)))) r.reset();
    if (!r) {
      r = NewRaster(text_, layoutKey, pixelSize, wrapWidth, fx, rgb, device);
      ++rasters_;
      if (ahead) {
        device.PostWork([r] { r->Make(); });
      } else {
        r->Make();
        ++g_madeAtOnce;
      }
      cache.rasters[key] = r;
    }
    r->lastUse = ++cache.useClock;
    raster_ = std::move(r);
  }
  Raster& r = *raster_;
  if (!r.ready.load(std::memory_order_acquire)) {
    device.CountMissing();
    return;
  }
  if (!r.layout) return;  // no font
  if (layout_ != r.layout || layoutDirty_ || pixelSize_ != pixelSize || wrapWidth_ != wrapWidth) {
    Cache().layouts[LayoutKey(text_, pixelSize, bold_, wrapWidth)] = r.layout;
    Adopt(r.layout, pixelSize, wrapWidth);
  }
  if (!r.texture && !r.pixels.empty()) {
    r.texture = device.CreateTexture(r.w, r.h, r.pixels.data(), r.w * 4);
    r.bytes = r.pixels.size();
    std::vector<uint8_t>().swap(r.pixels);
    Cache().Trim();
  }
  if (!r.texture) return;
  const Color tint{1, 1, 1, DrawColor(alpha).a};
  const Rect rect = rectTransform()->ScreenRect();
  const Vector2 o = BlockOrigin(rect);
  if (clipToRect) device.PushClip(rect);
  device.DrawTexture(*r.texture, {o.x, o.y, static_cast<float>(r.texture->Width()), static_cast<float>(r.texture->Height())},
                     0, {0, 0}, false, false, tint);
  if (clipToRect) device.PopClip();
}

std::shared_ptr<Text::Raster> Text::NewRaster(const std::string& text, const std::string& layoutKey, int pixelSize,
                                              int wrapWidth, float fx, const uint8_t rgb[3],
                                              const RenderDevice& device) {
  auto r = std::make_shared<Raster>();
  r->text = text;
  r->pixelSize = pixelSize;
  r->wrap = wrapWidth;
  r->bold = bold_;
  r->fx = fx;
  std::copy(rgb, rgb + 3, r->rgb);
  r->device = &device;
  TextCache& cache = Cache();
  if (text == text_ && !layoutDirty_ && pixelSize == pixelSize_ && wrapWidth == wrapWidth_ && layout_) {
    r->layout = layout_;
  } else if (auto li = cache.layouts.find(layoutKey); li != cache.layouts.end()) {
    r->layout = li->second.lock();
  }
  return r;
}

bool Text::Prefetch(RenderDevice& device) { return Prefetch(device, text_); }

bool Text::Prefetch(RenderDevice& device, const std::string& shown) {
  const std::string text = Utf8::Sanitize(shown);
  int pixelSize = 0, wrapWidth = 0;
  if (text.empty() || !Shape(pixelSize, wrapWidth)) return false;
  const Color full = DrawColor(1.0f);
  const uint8_t rgb[3] = {Byte(full.r), Byte(full.g), Byte(full.b)};
  const float fx = HorizontalFraction(alignment_);
  TextCache& cache = Cache();
  const std::string layoutKey = LayoutKey(text, pixelSize, bold_, wrapWidth);
  const std::string key = TextCache::RasterKey(layoutKey, fx, rgb, &device);
  if (auto it = cache.rasters.find(key); it != cache.rasters.end()) {
    const Raster& r = *it->second;
    if (!(r.texture && !r.texture->Handle())) return false;  // made, or being made, for this device
  }
  std::shared_ptr<Raster> r = NewRaster(text, layoutKey, pixelSize, wrapWidth, fx, rgb, device);
  r->lastUse = ++cache.useClock;
  cache.rasters[key] = r;
  device.PostWork([r] { r->Make(); });
  ++g_prefetched;
  return true;
}

long Text::TotalPrefetched() { return g_prefetched; }
long Text::TotalMadeAtOnce() { return g_madeAtOnce; }

Vector2 Text::PreferredSize() {
  if (!EnsureLayout()) return {};
  const float s = PixelScale() > 0 ? PixelScale() : 1.0f;
  return {static_cast<float>(layout_->blockWidth) / s,
          static_cast<float>(static_cast<int>(layout_->lines.size()) * layout_->lineSkip) / s};
}

int Text::LineCount() { return EnsureLayout() ? static_cast<int>(layout_->lines.size()) : 0; }

int Text::LineAt(size_t index) const {
  int found = 0;
  for (size_t i = 0; i < layout_->lines.size(); ++i)
    if (index >= layout_->lines[i].begin) found = static_cast<int>(i);
  return found;
}

Rect Text::CaretRect(size_t index) {
  const RectTransform* rt = rectTransform();
  if (!rt || !EnsureLayout()) return {};
  const Font* font = LayoutFont();
  if (!font) return {};
  index = std::min(index, text_.size());
  const int li = LineAt(index);
  const Line& l = layout_->lines[static_cast<size_t>(li)];
  const size_t end = std::min(std::max(index, l.begin), l.end);
  const Vector2 o = BlockOrigin(rt->ScreenRect());
  const float lineX = std::round(static_cast<float>(layout_->blockWidth - l.width) * HorizontalFraction(alignment_));
  const float x = o.x + lineX + static_cast<float>(font->Measure(text_, l.begin, end));
  const int skip = layout_->lineSkip;
  return {x, o.y + static_cast<float>(li * skip), 0, static_cast<float>(skip)};
}

size_t Text::IndexAt(Vector2 p) {
  const RectTransform* rt = rectTransform();
  if (!rt || !EnsureLayout()) return text_.size();
  const Font* font = LayoutFont();
  if (!font) return text_.size();
  const Vector2 o = BlockOrigin(rt->ScreenRect());
  const int skip = layout_->lineSkip;
  int li = skip > 0 ? static_cast<int>(std::floor((p.y - o.y) / static_cast<float>(skip))) : 0;
  li = std::clamp(li, 0, static_cast<int>(layout_->lines.size()) - 1);
  const Line& l = layout_->lines[static_cast<size_t>(li)];
  const float lineX =
      o.x + std::round(static_cast<float>(layout_->blockWidth - l.width) * HorizontalFraction(alignment_));
  size_t best = l.begin;
  float bestDist = std::fabs(p.x - lineX);
  for (size_t i = Utf8::Next(text_, l.begin); i <= l.end && i > l.begin; i = Utf8::Next(text_, i)) {
    const float x = lineX + static_cast<float>(font->Measure(text_, l.begin, i));
    const float d = std::fabs(p.x - x);
    if (d < bestDist) best = i, bestDist = d;
    if (i >= l.end) break;
  }
  return best;
}

}  // namespace eng
