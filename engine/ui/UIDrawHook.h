#pragma once

namespace eng {

class RenderDevice;

// A component that draws on top of its object's children (an input field's
// caret over its text). Called by the canvas while drawing the tree.
class UIDrawHook {
 public:
  virtual ~UIDrawHook() = default;
  virtual void DrawAfterChildren(RenderDevice& device, float alpha) = 0;
};

}  // namespace eng
