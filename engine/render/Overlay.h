#pragma once

namespace eng {

class RenderDevice;

// Screen-space drawing after the world (UI canvases). Overlays draw in
// ascending OverlayOrder, equal orders in the order they were added.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual int OverlayOrder() const { return 0; }
  virtual void DrawOverlay(RenderDevice& device) = 0;
};

}  // namespace eng
