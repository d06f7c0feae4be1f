#include "game/ui/DialogsAhead.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Whether `c` draws once `root` is shown: every object from it up to the
// root shown by itself and the component on.
bool DrawsUnder(const eng::Component& c, const eng::GameObject& root) {
  if (!c.Enabled()) return false;
  for (const eng::Transform* t = &c.gameObject()->transform(); t; t = t->Parent()) {
    const eng::GameObject* go = t->gameObject();
    if (go == &root) return true;
    if (!go->ActiveSelf()) return false;
  }
  return false;
}

}  // namespace

int DialogsAhead::Prepare(eng::GameObject& root, const std::vector<std::shared_ptr<const eng::AnimationClip>>& clips,
                          float step, eng::RenderDevice& device) {
  std::vector<eng::Text*> texts;
  for (eng::Text* t : root.GetComponentsInChildren<eng::Text>(true))
    if (DrawsUnder(*t, root)) texts.push_back(t);
  int asked = 0;
  auto askTexts = [&] {
    for (eng::Text* t : texts)
      if (t->Prefetch(device)) ++asked;
  };
  // As it stands: a dialog opened after the frame's animators ran is first
  // drawn so, and it comes to rest so.
  askTexts();
  // Nine-sliced pictures (panels, button faces) are made at one size
  // whatever the rectangle's; any other is drawn at its rectangle's size,
  // first at whichever frame of the opening the dialog shows first, and
  // its later sizes are the nearest made: those are left to the opening.
  for (eng::Image* img : root.GetComponentsInChildren<eng::Image>(true))
    if (DrawsUnder(*img, root) && !img->border.IsZero() && !img->preserveAspect) img->Prefetch(device);
  if (!(step > 0)) return asked;
  for (const auto& clip : clips) {
    if (!clip) continue;
    // The scale tracks are what changes the size of the text; each target
    // is put back as it was.
    struct Scaled {
      eng::Transform* target;
      const eng::Curve<eng::Vector3>* curve;
      eng::Vector3 was;
    };
    std::vector<Scaled> scaled;
    for (const eng::ClipTrack& track : clip->Tracks()) {
      if (track.kind != eng::TrackKind::LocalScale || track.vectors.Empty()) continue;
      eng::Transform* target = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
      if (target) scaled.push_back({target, &track.vectors, target->LocalScale()});
    }
    if (scaled.empty()) continue;
    // The start pose (a dialog opened after the frame's animators have run
    // shows it first), then the times an animator playing the clip at speed
    // 1 reaches, frame by frame, added up as it adds them.
    const float length = clip->Length();
    float t = 0;
    for (;;) {
      for (const Scaled& s : scaled) s.target->SetLocalScale(s.curve->Sample(t));
      askTexts();
      if (t >= length) break;
      t = std::min(t + step, length);
    }
    for (const Scaled& s : scaled) s.target->SetLocalScale(s.was);
  }
  return asked;
}

eng::RenderDevice* DialogsAhead::AskingDevice() {
  eng::RenderDevice* device = eng::RenderDevice::Current();
  return device && device->FinishMovingLater() && !device->PrepareAhead() ? device : nullptr;
}

void DialogsAhead::Ready(eng::GameObject& root) {
  ++readyCalls_;
  eng::RenderDevice* device = AskingDevice();
  if (!device) return;
  for (const Entry& e : dialogs)
    if (e.root.Get() == &root) Prepare(root, e.clips, eng::Runtime::Current().DeltaTime(), *device);
}
