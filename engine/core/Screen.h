#pragma once

namespace eng {

// The drawable area in pixels. Screen coordinates everywhere (touches, the
// pointer, UI layout) are pixels with the origin at the top-left, y down.
// The window or the headless renderer keeps this up to date.
class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static float Dpi() { return dpi_; }
  static void Set(int width, int height, float dpi = 160.0f) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 160.0f;
};

}  // namespace eng
