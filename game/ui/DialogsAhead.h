#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AnimationClip;
class GameObject;
class RenderDevice;
}  // namespace eng

// Makes ahead, beside the frames of play, what an end-of-level or pause
// dialog draws when it opens: each label's text at every size its clips pass
// through (the clips' scale tracks, played at speed 1 on frames of the
// runtime's step) and its nine-sliced pictures (panel, button faces),
// which are made at one size however the panel is scaled. Asked when the
// end is known to come (the treasure reached and opening, the last life's
// death playing; for the pause, the press on its button before it is let
// go), so that only what will be shown is made, and only then;
// the frame the level ends on and the frames of the dialog popping in then
// lay out and rasterize none of it: they find the same pixels made. Only
// where the device makes pictures beside the frame (the window); headless
// runs and screenshots draw at once as before.
class DialogsAhead : public eng::Component {
 public:
  struct Entry {
    eng::Ref<eng::GameObject> root;  // the dialog, hidden
    std::vector<std::shared_ptr<const eng::AnimationClip>> clips;
  };
  std::vector<Entry> dialogs;

  // The dialog `root` (one of `dialogs`) opens soon, showing what its
  // labels say now: what it draws is asked for, where the device makes
  // pictures beside the frame. Texts made already are not asked again.
  void Ready(eng::GameObject& root);
  // Times Ready was called, asked or not.
  int ReadyCalls() const { return readyCalls_; }

  // Asks the device's workers for what `root` shows, hidden or not, as it
  // stands and at each frame of `clips` (frames `step` seconds apart);
  // the dialog is left as it was. Returns the texts asked for.
  static int Prepare(eng::GameObject& root, const std::vector<std::shared_ptr<const eng::AnimationClip>>& clips,
                     float step, eng::RenderDevice& device);
  // The device to ask: where pictures are made beside the frame and no
  // scene is being prepared (whose frames wait for what the workers make);
  // null elsewhere.
  static eng::RenderDevice* AskingDevice();

 private:
  int readyCalls_ = 0;
};
