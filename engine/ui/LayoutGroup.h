#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class RectTransform;

// Lays out the shown children of its object in a column (vertical) or a row
// (horizontal), in child order. Children get point anchors at the group's
// top-left corner; their own pivots are kept.
//
// Along the layout axis each child keeps its size unless the group controls
// it (then the space is shared evenly); across the axis a controlled child
// fills the group's inner size. With fitContent the group's own size along
// the axis becomes what its children need (content of a scroll view).
//
// Runs on demand: the canvas asks every group before drawing and hit testing,
// and a group lays out again only when its settings, its size or its
// children (order, shown state, sizes) changed since the last time.
class LayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
  };
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool fitContent = false;

  bool Vertical() const { return vertical_; }
  // Lays out if anything changed; returns whether it did.
  bool RefreshIfNeeded();
  // Lays out now.
  void Rebuild();
  void SetDirty() { dirty_ = true; }
  long LayoutCount() const { return layoutCount_; }

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void Signature(std::vector<float>& out, const std::vector<RectTransform*>& children) const;
  std::vector<RectTransform*> LayoutChildren() const;

  bool vertical_;
  bool dirty_ = true;
  long layoutCount_ = 0;
  std::vector<float> signature_;
  std::vector<float> scratch_;
};

}  // namespace eng
