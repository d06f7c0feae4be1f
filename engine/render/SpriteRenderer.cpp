#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"

namespace eng {

namespace {
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}
uint64_t g_nextCreation = 1;

struct Frame2D {
  Vector2 ax, ay;  // world x and y axes of the object (x/y block of its matrix)
  Vector2 origin;
};

// Sizes on a geometric ladder of 4% steps (exact below 26 pixels, where a
// step would be under a pixel).
int SnapToSizeStep(int px) {
  if (px < 26) return px;
  constexpr double kStep = 1.04;
  const double step = std::round(std::log(static_cast<double>(px)) / std::log(kStep));
  return std::max(1, static_cast<int>(std::lround(std::pow(kStep, step))));
}

Frame2D FrameOf(const Transform& t) {
  const Matrix3x4& m = t.LocalToWorld();
  return {{m.m[0][0], m.m[1][0]}, {m.m[0][1], m.m[1][1]}, {m.m[0][3], m.m[1][3]}};
}
}  // namespace

SpriteRenderer::SpriteRenderer() : creationOrder_(g_nextCreation++) {
  registryIndex_ = Registry().size();
  Registry().push_back(this);
}

SpriteRenderer::SpriteRenderer(const std::string& spritePath) : SpriteRenderer() { SetSprite(spritePath); }

SpriteRenderer::~SpriteRenderer() {
  auto& all = Registry();
  all[registryIndex_] = all.back();
  all[registryIndex_]->registryIndex_ = registryIndex_;
  all.pop_back();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry(); }

bool SpriteRenderer::IsVisible() const {
  return sprite_.IsSet() && gameObject() && !gameObject()->IsDestroying() && IsActiveAndEnabled();
}

float SpriteRenderer::Depth() const { return gameObject() ? transform()->LocalToWorld().m[2][3] : 0.0f; }

Rect SpriteRenderer::WorldBounds() const {
  if (!gameObject()) return {};
  const Vector2 size = Size();
  const Vector2 pivot = sprite_.Pivot();
  const Matrix3x4& m = transform()->LocalToWorld();
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  if (flipX_) std::swap(x0, x1), x0 = -x0, x1 = -x1;
  if (flipY_) std::swap(y0, y1), y0 = -y0, y1 = -y1;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (Vector3 corner : {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}}) {
    Vector3 w = m.MultiplyPoint(corner);
    if (first) {
      minX = maxX = w.x;
      minY = maxY = w.y;
      first = false;
    }
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

SpriteRenderer::Placement SpriteRenderer::ScreenPlacement(const Camera& camera) const {
  Placement p;
  if (!gameObject()) return p;
  const Vector2 size = Size();
  const Vector2 pivot = sprite_.Pivot();
  const Frame2D f = FrameOf(*transform());
  const float det = f.ax.x * f.ay.y - f.ax.y * f.ay.x;
  const bool mirrored = det < 0;
  // Take the mirror out of the frame as a flip so that an unturned mirrored
  // sprite stays an unturned draw (turned draws are much slower in software).
  const Vector2 axis = mirrored ? -f.ax : f.ax;
  const float sx = f.ax.Length();
  const float sy = sx > 0 ? std::fabs(det) / sx : 0.0f;
  float angle = -std::atan2(axis.y, axis.x) * kRad2Deg;
  if (std::fabs(angle) < 1e-3f) angle = 0;

  // The quad's centre in local space (pivot at the origin, flips about it).
  Vector2 c{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  if (flipX_) c.x = -c.x;
  if (flipY_) c.y = -c.y;
  const Vector2 world = f.origin + f.ax * c.x + f.ay * c.y;
  const float ppu = camera.PixelsPerUnit();
  p.center = camera.WorldToScreenPoint(Vector3{world.x, world.y, 0});
  p.size = {std::fabs(size.x) * sx * ppu, std::fabs(size.y) * sy * ppu};
  p.angleDegrees = angle;
  p.flipX = flipX_ != mirrored;
  p.flipY = flipY_;
  return p;
}

void SpriteRenderer::MayShow(const std::string& spritePath) {
  if (std::find(mayShow_.begin(), mayShow_.end(), spritePath) != mayShow_.end()) return;
  mayShow_.push_back(spritePath);
  mayShowAsked_ = false;
}

void SpriteRenderer::Draw(RenderDevice& device, const Camera& camera) {
  const Placement p = ScreenPlacement(camera);
  int tw = static_cast<int>(std::lround(p.size.x));
  int th = static_cast<int>(std::lround(p.size.y));
  if (tw <= 0 || th <= 0 || color_.a <= 0) return;

  // Cull by the screen box of the (possibly turned) quad.
  float ex = p.size.x * 0.5f, ey = p.size.y * 0.5f;
  if (p.angleDegrees != 0) {
    const float r = std::hypot(ex, ey);
    ex = ey = r;
  }
  if (p.center.x + ex < 0 || p.center.y + ey < 0 || p.center.x - ex > static_cast<float>(device.Width()) ||
      p.center.y - ey > static_cast<float>(device.Height()))
    return;

  // The first draw counts as steady: most sprites never change size or turn.
  const bool firstDraw = lastPixelW_ == 0;
  const bool stable = firstDraw || (tw == lastPixelW_ && th == lastPixelH_);
  lastPixelW_ = tw;
  lastPixelH_ = th;
  const bool prepared = device.PrefersPreparedPictures();
  // Mirrored pictures come mirrored from the cache, so no draw needs a flip;
  // where modulated and turned draws are slow a steady tint and the turn come
  // baked in too.
  RenderDevice::Variant variant;
  variant.mirrorX = p.flipX;
  variant.mirrorY = p.flipY;
  eng::Color drawTint = color_;
  if (prepared && !(color_ == eng::Color::White()) && (firstDraw || color_ == lastColor_)) {
    variant.tint = color_;
    drawTint = eng::Color::White();
  }
  lastColor_ = color_;
  float drawAngle = p.angleDegrees;
  if (!turning_ && !firstDraw && drawAngle != lastAngle_) turning_ = true;
  lastAngle_ = drawAngle;
  if (prepared && drawAngle != 0 && sprite_.IsVector() && !turning_) {
    // A turn that holds still is baked into the picture to a tenth of a
    // degree. One that has changed is drawn turned from the unturned
    // picture: baking each angle it passes would rasterize a picture a frame.
    float angle = drawAngle - 360.0f * std::floor(drawAngle / 360.0f);
    angle = 0.1f * std::round(angle / 0.1f);
    if (angle >= 360.0f) angle -= 360.0f;
    variant.angle = angle;
    drawAngle = 0;
  }

  int pw = tw, ph = th;  // the picture's size before any turn
  std::shared_ptr<Texture> texture;
  if (stable) {
    texture = device.Picture(sprite_.Path(), tw, th, variant);
    // Not in the frame that builds the scene (the first draw): its work is
    // the scene's own.
    if (!firstDraw && !mayShowAsked_ && !mayShow_.empty() && device.PrepareAhead()) {
      mayShowAsked_ = true;
      const Vector2 size = Size();
      for (const std::string& other : mayShow_) {
        if (other == sprite_.Path()) continue;
        const Vector2 o = hasSize_ ? size_ : Sprite::Load(other).Size();
        if (size.x == 0 || size.y == 0) break;
        const int ow = static_cast<int>(std::lround(p.size.x * std::fabs(o.x / size.x)));
        const int oh = static_cast<int>(std::lround(p.size.y * std::fabs(o.y / size.y)));
        if (ow > 0 && oh > 0) device.Prefetch(other, ow, oh, variant);
      }
    }
  } else if (prepared) {
    // A size on the move snaps to steps of 4%, each rasterized once and drawn
    // unscaled: scaled draws cost the software renderer more than the step shows.
    pw = SnapToSizeStep(tw);
    ph = SnapToSizeStep(th);
    texture = device.Picture(sprite_.Path(), pw, ph, variant);
  } else {
    texture = device.PictureNear(sprite_.Path(), tw, th, variant);
  }
  if (!texture) return;
  if (prepared) {
    // Drawn at the picture's own size (the turned box when the turn is baked).
    tw = variant.angle != 0 ? texture->Width() : pw;
    th = variant.angle != 0 ? texture->Height() : ph;
  }

  if (drawAngle == 0) {
    // Whole pixels at the rasterized size: the unscaled (fast, crisp) path.
    const float x0 = std::round(p.center.x - static_cast<float>(tw) * 0.5f);
    const float y0 = std::round(p.center.y - static_cast<float>(th) * 0.5f);
    device.DrawTexture(*texture, Rect{x0, y0, static_cast<float>(tw), static_cast<float>(th)}, 0,
                       {static_cast<float>(tw) * 0.5f, static_cast<float>(th) * 0.5f}, false, false, drawTint);
    return;
  }
  // Turned smoothly, as a turned rasterization's edges are.
  if (prepared && texture->Handle()) SDL_SetTextureScaleMode(texture->Handle(), SDL_ScaleModeLinear);
  const Rect dst{p.center.x - p.size.x * 0.5f, p.center.y - p.size.y * 0.5f, p.size.x, p.size.y};
  device.DrawTexture(*texture, dst, drawAngle, {p.size.x * 0.5f, p.size.y * 0.5f}, false, false, drawTint);
}

}  // namespace eng
