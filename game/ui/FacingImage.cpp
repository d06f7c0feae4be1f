/*
 * Draws the picture itself when the object's horizontal scale is negative, and leaves the other
 * cases to the base Image.
 */
#include "game/ui/FacingImage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

void FacingImage::Draw(eng::RenderDevice& device, float alpha) {
  if (gameObject()->transform().LocalScale().x >= 0) {
    eng::Image::Draw(device, alpha);
    return;
  }
  const eng::RectTransform* rt = rectTransform();
  const eng::Color tint = DrawColor(alpha);
  const std::string& path = ActiveSprite();
  if (!rt || path.empty() || tint.a <= 0) return;
  eng::Rect r = rt->ScreenRect();
  const eng::Vector2 n = device.PictureSize(path);
  if (n.x <= 0 || n.y <= 0 || r.width < 1 || r.height < 1) return;
  // The smaller ratio keeps the whole picture inside the rect: a 100x200 picture in a 100x100 rect
  // gets s = 0.5 and is drawn 50x100, starting 25 from the rect's left edge.
  const float s = std::min(r.width / n.x, r.height / n.y);
  const float w = std::round(n.x * s), h = std::round(n.y * s);
  r = {std::round(r.x + (r.width - w) * 0.5f), std::round(r.y + (r.height - h) * 0.5f), w, h};
  auto tex = device.PictureNear(path, static_cast<int>(w), static_cast<int>(h));
  if (tex) device.DrawTexture(*tex, r, 0, {w * 0.5f, h * 0.5f}, true, false, tint);
}
