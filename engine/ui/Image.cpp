/*
 * Draws a picture, or a plain fill, into a widget's rectangle. Draw and Prefetch both start with
 * Place, which rejects what would not show and works out the pixel rectangle. They then split into
 * a nine-slice path, sized by SlicedSize, and a simple path, sized by Place. Both must arrive at
 * the same size, because a prefetched picture serves only a draw that asks for that size.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Image::Image(std::string spritePath, Color tint) : sprite(std::move(spritePath)) { color = tint; }

Vector2 Image::NaturalSize() const {
  RenderDevice* device = RenderDevice::Current();
  const std::string& path = ActiveSprite();
  if (!device || path.empty()) return {};
  return device->PictureSize(path) * 100.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const Vector2 n = NaturalSize();
  // With no device or no picture the natural size is zero, and the rectangle keeps its size
  // instead of collapsing.
  if (!rt || n.x <= 0 || n.y <= 0) return;
  rt->SetSizeWithCurrentAnchors(0, n.x);
  rt->SetSizeWithCurrentAnchors(1, n.y);
}

bool Image::Place(RenderDevice& device, const std::string& path, Color tint, Placed& out) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  if (tint.a <= 0.0f) return false;
  Rect r = rt->ScreenRect();
  if (r.width < 0.5f || r.height < 0.5f) return false;
  {
    // Out of view: skipped before anything is rasterized. A turned picture
    // may swing out from its rectangle up to its diagonal.
    Rect reach = r;
    if (std::fmod(gameObject()->transform().EulerAngles().z, 360.0f) != 0) {
      // A 30 by 40 rectangle has a diagonal of 50, so the tested area grows by 50 on each side to
      // 130 by 140.
      const float d = std::hypot(r.width, r.height);
      reach = {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d};
    }
    if (!device.Shows(reach)) return false;
  }
  out.r = r;
  // Fills and slices get only out.r; the snapped fields keep their defaults and must not be used
  // for them.
  if (path.empty() || (!border.IsZero() && !preserveAspect)) return true;
  if (preserveAspect) {
    const Vector2 n = device.PictureSize(path);
    if (n.x > 0 && n.y > 0) {
      // The smaller ratio fits both sides: a 2 by 1 picture in a 100 by 100 rectangle gets s = 50
      // and becomes 100 by 50. The spare 50 is split by the pivot, whose y runs upward, hence 1 -
      // pivot.y.
      const float s = std::min(r.width / n.x, r.height / n.y);
      const float w = n.x * s, h = n.y * s;
      r = {r.x + (r.width - w) * rt->pivot.x, r.y + (r.height - h) * (1 - rt->pivot.y), w, h};
    }
  }
  // Snap to whole pixels: the picture is rasterized at exactly that size.
  out.x0 = std::round(r.x);
  out.y0 = std::round(r.y);
  // Measured from the rounded left edge so that the right edge lands on its own rounding: x 10.4
  // and width 20.3 give x0 = 10 and w = 21.
  out.w = std::max(1, static_cast<int>(std::lround(r.x + r.width - out.x0)));
  out.h = std::max(1, static_cast<int>(std::lround(r.y + r.height - out.y0)));
  return true;
}

void Image::Draw(RenderDevice& device, float alpha) {
  const Color tint = DrawColor(alpha);
  const std::string& path = ActiveSprite();
  Placed p;
  if (!Place(device, path, tint, p)) return;
  if (path.empty()) {
    device.FillRect(p.r, tint);
    return;
  }
  if (!border.IsZero() && !preserveAspect) {
    DrawSliced(device, path, p.r, tint);
    return;
  }
  const int w = p.w, h = p.h;
  // A size that changes every frame (an animation) takes a near cached size
  // instead of a new rasterization each frame.
  const bool changing = (w != lastW_ || h != lastH_) && lastW_ != 0;
  // Once a size repeats, the next draw counts as steady and asks for the exact picture again.
  lastW_ = w;
  lastH_ = h;
  std::shared_ptr<Texture> tex = changing ? device.PictureNear(path, w, h) : device.Picture(path, w, h);
  if (!tex) return;
  const RectTransform* rt = rectTransform();
  // Screen y runs down, so the angle changes sign and the pivot is measured from the top: pivot.y
  // 0.25 at height 40 is 30 pixels down.
  const float angle = -gameObject()->transform().EulerAngles().z;
  const Vector2 pivot{rt->pivot.x * static_cast<float>(w), (1 - rt->pivot.y) * static_cast<float>(h)};
  device.DrawTexture(*tex, {p.x0, p.y0, static_cast<float>(w), static_cast<float>(h)}, angle, pivot, false, false,
                     tint);
}

void Image::Prefetch(RenderDevice& device, const std::string& spritePath) {
  const std::string& path = spritePath.empty() ? ActiveSprite() : spritePath;
  Placed p;
  // Uses full group alpha, so a picture in a faded-out group is still made ahead.
  if (path.empty() || !Place(device, path, DrawColor(1.0f), p)) return;
  if (!border.IsZero() && !preserveAspect) {
    if (SlicedSize(device, path, p.w, p.h)) device.Prefetch(path, p.w, p.h);
    return;
  }
  device.Prefetch(path, p.w, p.h);
}

// The size ignores the rectangle, so resizing a panel keeps asking for the same picture: natural
// width 64 at scale 1.5 gives 96. Call it only after Place succeeded, since it uses the
// RectTransform unchecked.
bool Image::SlicedSize(RenderDevice& device, const std::string& path, int& w, int& h) const {
  const Vector2 natural = device.PictureSize(path) * 100.0f;
  if (natural.x <= 0 || natural.y <= 0) return false;
  const float pixelScale = rectTransform()->CanvasScale() * std::max(0.01f, borderScale);
  w = std::max(1, static_cast<int>(std::lround(natural.x * pixelScale)));
  h = std::max(1, static_cast<int>(std::lround(natural.y * pixelScale)));
  return true;
}

void Image::DrawSliced(RenderDevice& device, const std::string& path, const Rect& r, Color tint) {
  int tw = 0, th = 0;
  if (!SlicedSize(device, path, tw, th)) return;
  const Vector2 natural = device.PictureSize(path) * 100.0f;
  std::shared_ptr<Texture> tex = device.Picture(path, tw, th);
  if (!tex) return;
  // Scales come from the texture actually received, so the cuts fit it even after rounding.
  const float kx = static_cast<float>(tex->Width()) / natural.x, ky = static_cast<float>(tex->Height()) / natural.y;
  // Source borders in texture pixels, destination borders in screen pixels
  // (shrunk together when the rectangle is smaller than the two corners).
  float sl = border.left * kx, sr = border.right * kx, st = border.top * ky, sb = border.bottom * ky;
  float dl = sl, dr = sr, dt = st, db = sb;
  if (dl + dr > r.width && dl + dr > 0) {
    // Borders of 15 and 15 in a width of 20 give f = 2/3 and become 10 each, leaving no middle
    // column.
    const float f = r.width / (dl + dr);
    dl *= f, dr *= f;
  }
  if (dt + db > r.height && dt + db > 0) {
    const float f = r.height / (dt + db);
    dt *= f, db *= f;
  }
  const float TW = static_cast<float>(tex->Width()), TH = static_cast<float>(tex->Height());
  const float sx[4] = {0, sl, TW - sr, TW};
  const float sy[4] = {0, st, TH - sb, TH};
  // Neighbouring cells share these rounded edges, so no gap or overlap appears between them.
  const float dx[4] = {std::round(r.x), std::round(r.x + dl), std::round(r.x + r.width - dr),
                       std::round(r.x + r.width)};
  const float dy[4] = {std::round(r.y), std::round(r.y + dt), std::round(r.y + r.height - db),
                       std::round(r.y + r.height)};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
      device.DrawTextureRegion(*tex, src, dst, tint);
    }
}

}  // namespace eng
