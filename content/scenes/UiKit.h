#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/DialogMotion.h"
#include "game/ui/GUIAnimationEvent.h"

// The look of the game's interface in one place: the palette, the sizes,
// and the widgets every scene's interface is built from (labels, icons,
// buttons, modal dialogs).
namespace uikit {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

// The palette: dark ink on cream panels, as the art guide has it.
inline constexpr Color kInk{0.169f, 0.133f, 0.2f, 1};
inline constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGo{0.74f, 1.0f, 0.62f, 1};  // tint of a dialog's main action
inline constexpr Color kHint{0.45f, 0.36f, 0.3f, 1};
inline constexpr Color kDim{0.05f, 0.04f, 0.09f, 0.55f};  // the backdrop behind a modal panel
inline constexpr Color kClear{0.05f, 0.04f, 0.09f, 0};

// Sizes in reference pixels of a 720-high canvas.
inline constexpr Vector2 kDialogButton{250, 92};

eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
                 bool bold = true, eng::TextAnchor align = eng::TextAnchor::MiddleCenter);

// A picture that takes no taps, placed at `pos` from `anchor`.
eng::Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                 Vector2 size);

// The inside of a face button, which each scene sizes for its own buttons:
// where the icon stands and how large it is, where the label starts, its
// size and its insets, and whether it lets taps through to the face.
struct FaceLook {
  float iconX = 18;
  float iconSize = 58;
  float iconClear = 0;  // above 0: the icon shrinks to leave this much of the face's height
  float textGap = 4;    // from the icon to the label
  float textLeft = 16;  // where the label starts on a face with no icon
  int fontSize = 32;
  float textBottom = 6, textRight = 16, textTop = 10;
  bool labelPassesTaps = false;
};

// A cream button face with an icon on the left and a label.
eng::Button* FaceButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        Vector2 size, Color tint = kWhite, const FaceLook& look = {});
// A round button with an icon; the icon's image in `iconOut` when asked.
eng::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, eng::Image** iconOut,
                         float iconSize = 56);

// A modal dialog's pop-in and pop-out.
std::shared_ptr<eng::AnimationClip> OpenClip();
std::shared_ptr<eng::AnimationClip> CloseClip();

struct DialogParts {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  eng::Text* title = nullptr;
  DialogMotion* motion = nullptr;
};

// A modal dialog: a dimmed backdrop over the whole screen (it takes every
// tap, so nothing behind it starts the level) and a panel in the middle.
template <class D>
D* MakeDialog(GameObject* canvas, const std::string& name, Vector2 panelSize, const std::string& title,
              DialogParts& parts, bool withSound = false, const std::string& jingle = "") {
  eng::RectTransform* rootRect = eng::UIFactory::CreateRect(canvas, name);
  rootRect->StretchToParent();
  GameObject* root = rootRect->gameObject();
  eng::Image* backdrop = eng::UIFactory::CreateImage(root, "Backdrop", "", kDim);
  backdrop->rectTransform()->StretchToParent();
  eng::Image* panel = eng::UIFactory::CreateImage(root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, panelSize);
  eng::Text* t = Label(panel->gameObject(), "Title", title, 42, kInk);
  t->rectTransform()->Place({0.5f, 1}, {0, -44}, {panelSize.x - 80, 60});

  D* dialog = root->AddComponent<D>();
  if (withSound) {
    // The play controller mutes this source by the setting before opening.
    auto* src = root->AddComponent<eng::AudioSource>();
    src->SetClip(eng::AudioClip::Load(jingle));
    src->playOnAwake = true;
  }
  auto* anim = root->AddComponent<eng::Animator>();
  anim->AddState("Open", OpenClip());
  anim->AddState("Close", CloseClip());
  anim->SetDefaultState("Open");
  auto* events = root->AddComponent<GUIAnimationEvent>();
  auto* motion = root->AddComponent<DialogMotion>();
  motion->anim = anim;
  motion->dialog = dialog;
  events->onCloseEvt = [m = eng::Ref<DialogMotion>(motion)] {
    if (DialogMotion* p = m.Get()) p->Closed();
  };
  root->SetActive(false);

  parts = {root, panel->gameObject(), t, motion};
  return dialog;
}

// A paragraph of text in a panel.
eng::Text* Body(GameObject* panel, const std::string& text, float y, Vector2 size, int fontSize = 30);

eng::RectTransform* Rect(eng::Component* c);

// Two buttons side by side at the bottom of a panel: the left one is the
// way out, the right one the main action.
void PlaceButtonPair(eng::Button* left, eng::Button* right);

void OnClick(eng::Button* b, std::function<void()> f);

}  // namespace uikit
