#include "engine/ui/Text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
std::atomic<long> g_totalRelayouts{0};
}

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
  rasterDirty_ = true;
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

bool Text::EnsureLayout() {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const float scale = PixelScale();
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
  const int wrapWidth = wordWrap_ ? std::max(1, static_cast<int>(std::floor(rt->ScreenRect().width + 0.01f))) : 0;
  if (!layoutDirty_ && pixelSize == pixelSize_ && wrapWidth == wrapWidth_ && font_) return true;
  std::shared_ptr<Font> font = Font::Get(pixelSize, bold_);
  if (!font) return false;
  font_ = font;
  pixelSize_ = pixelSize;
  wrapWidth_ = wrapWidth;
  Layout(*font_, wrapWidth);
  layoutDirty_ = false;
  rasterDirty_ = true;
  ++relayouts_;
  ++g_totalRelayouts;
  return true;
}

void Text::Layout(const Font& font, int wrap) {
  lines_.clear();
  lineSkip_ = font.LineSkip();
  const std::string& s = text_;
  size_t pb = 0;
  while (true) {
    size_t pe = s.find('\n', pb);
    if (pe == std::string::npos) pe = s.size();
    const int whole = font.Measure(s, pb, pe);
    if (wrap <= 0 || whole <= wrap) {
      lines_.push_back({pb, pe, whole});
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
        lines_.push_back({start, fit, font.Measure(s, start, fit)});
        start = next;
        while (start < pe && s[start] == ' ') ++start;
      }
    }
    if (pe >= s.size()) break;
    pb = pe + 1;
  }
  if (lines_.empty()) lines_.push_back({0, 0, 0});
  blockWidth_ = 0;
  for (const Line& l : lines_) blockWidth_ = std::max(blockWidth_, l.width);
}

void Text::Rasterize(RenderDevice& device) {
  texture_.reset();
  textureDevice_ = &device;
  rasterDirty_ = false;
  if (!font_ || text_.empty() || blockWidth_ <= 0) return;
  const int w = blockWidth_;
  const int h = std::max(1, static_cast<int>(lines_.size()) * lineSkip_);
  std::vector<uint8_t> buffer(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
  std::vector<uint8_t> line;
  const float fx = HorizontalFraction(alignment_);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.end <= l.begin) continue;
    int lw = 0, lh = 0;
    if (!font_->Render(text_.substr(l.begin, l.end - l.begin), line, lw, lh)) continue;
    const int x0 = static_cast<int>(std::lround(static_cast<float>(w - l.width) * fx));
    const int y0 = static_cast<int>(i) * lineSkip_;
    for (int y = 0; y < lh && y0 + y < h; ++y) {
      const int cols = std::min(lw, w - x0);
      if (cols <= 0) break;
      std::memcpy(buffer.data() + (static_cast<size_t>(y0 + y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4u,
                  line.data() + static_cast<size_t>(y) * static_cast<size_t>(lw) * 4u, static_cast<size_t>(cols) * 4u);
    }
  }
  // The colour goes into the pixels: an unmodulated blit is much cheaper on
  // the software renderer than a colour-modulated one.
  const Color c = DrawColor(1.0f);
  const uint8_t cr = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f));
  const uint8_t cg = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f));
  const uint8_t cb = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f));
  for (size_t i = 0; i < buffer.size(); i += 4) {
    buffer[i] = cr;
    buffer[i + 1] = cg;
    buffer[i + 2] = cb;
  }
  rasterColor_ = c;
  texture_ = device.CreateTexture(w, h, buffer.data(), w * 4);
  ++rasters_;
}

Vector2 Text::BlockOrigin(const Rect& r) const {
  const float bw = static_cast<float>(blockWidth_);
  const float bh = static_cast<float>(static_cast<int>(lines_.size()) * lineSkip_);
  const float x = r.x + (r.width - bw) * HorizontalFraction(alignment_) + scrollOffset.x;
  const float y = r.y + (r.height - bh) * VerticalFractionFromTop(alignment_) + scrollOffset.y;
  return {std::round(x), std::round(y)};
}

void Text::Draw(RenderDevice& device, float alpha) {
  if (!EnsureLayout()) return;
  const Color full = DrawColor(1.0f);
  const bool recolour = full.r != rasterColor_.r || full.g != rasterColor_.g || full.b != rasterColor_.b;
  if (rasterDirty_ || recolour || textureDevice_ != &device) Rasterize(device);
  if (!texture_) return;
  const Color tint{1, 1, 1, DrawColor(alpha).a};
  const RectTransform* rt = rectTransform();
  const Rect r = rt->ScreenRect();
  const Vector2 o = BlockOrigin(r);
  if (clipToRect) device.PushClip(r);
  device.DrawTexture(*texture_, {o.x, o.y, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())},
                     0, {0, 0}, false, false, tint);
  if (clipToRect) device.PopClip();
}

Vector2 Text::PreferredSize() {
  if (!EnsureLayout()) return {};
  const float s = PixelScale() > 0 ? PixelScale() : 1.0f;
  return {static_cast<float>(blockWidth_) / s, static_cast<float>(static_cast<int>(lines_.size()) * lineSkip_) / s};
}

int Text::LineCount() { return EnsureLayout() ? static_cast<int>(lines_.size()) : 0; }

int Text::LineAt(size_t index) const {
  int found = 0;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (index >= lines_[i].begin) found = static_cast<int>(i);
  return found;
}

Rect Text::CaretRect(size_t index) {
  const RectTransform* rt = rectTransform();
  if (!rt || !EnsureLayout()) return {};
  index = std::min(index, text_.size());
  const int li = LineAt(index);
  const Line& l = lines_[static_cast<size_t>(li)];
  const size_t end = std::min(std::max(index, l.begin), l.end);
  const Vector2 o = BlockOrigin(rt->ScreenRect());
  const float lineX = std::round(static_cast<float>(blockWidth_ - l.width) * HorizontalFraction(alignment_));
  const float x = o.x + lineX + static_cast<float>(font_->Measure(text_, l.begin, end));
  return {x, o.y + static_cast<float>(li * lineSkip_), 0, static_cast<float>(lineSkip_)};
}

size_t Text::IndexAt(Vector2 p) {
  const RectTransform* rt = rectTransform();
  if (!rt || !EnsureLayout()) return text_.size();
  const Vector2 o = BlockOrigin(rt->ScreenRect());
  int li = lineSkip_ > 0 ? static_cast<int>(std::floor((p.y - o.y) / static_cast<float>(lineSkip_))) : 0;
  li = std::clamp(li, 0, static_cast<int>(lines_.size()) - 1);
  const Line& l = lines_[static_cast<size_t>(li)];
  const float lineX = o.x + std::round(static_cast<float>(blockWidth_ - l.width) * HorizontalFraction(alignment_));
  size_t best = l.begin;
  float bestDist = std::fabs(p.x - lineX);
  for (size_t i = Utf8::Next(text_, l.begin); i <= l.end && i > l.begin; i = Utf8::Next(text_, i)) {
    const float x = lineX + static_cast<float>(font_->Measure(text_, l.begin, i));
    const float d = std::fabs(p.x - x);
    if (d < bestDist) best = i, bestDist = d;
    if (i >= l.end) break;
  }
  return best;
}

}  // namespace eng
