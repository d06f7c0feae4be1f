/*
 * Adds the level check to the editor's canvas and wires its parts together. One LevelCheck
 * component holds the path overlay, the status strip, its text and the action button's label, and
 * the two buttons only call back into it. Both clicks keep a Ref and test it, so a press after the
 * component is gone does nothing.
 */
#include "content/scenes/EditorCheck.h"

#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/editor/LevelCheck.h"
#include "game/editor/PathOverlay.h"

using namespace uikit;

void BuildCheckControls(eng::Scene& scene, eng::GameObject* canvas) {
  eng::GameObject* pathObj = scene.CreateObject("CheckPath");
  auto* overlay = pathObj->AddComponent<PathOverlay>();

  auto* check = canvas->AddComponent<LevelCheck>();
  check->overlay = overlay;
  eng::Ref<LevelCheck> ref(check);

  // Left of Test at the right end of the tool bar, in the bar so that it
  // shrinks with it on a narrow screen.
  eng::GameObject* bar = canvas;
  if (eng::Transform* t = canvas->transform().Find("TopBar")) bar = t->gameObject();
  eng::Button* button = FaceButton(bar, editor_ui::kCheck, "Check", "", {160, 84});
  // The offset adds up to 246 units in from the bar's right end, which leaves the space beyond it
  // to Test.
  Rect(button)->Place({1, 1}, {-44 - 190 - 12, -6}, {160, 84});
  OnClick(button, [ref] {
    if (LevelCheck* c = ref.Get()) c->Check();
  });

  eng::Image* strip = eng::UIFactory::CreateImage(canvas, editor_ui::kCheckStrip, "ui/toast");
  strip->rectTransform()->Place({0.5f, 1}, {0, -104}, {720, 76});
  eng::Text* status = Label(strip->gameObject(), "Status", "", 28, kWhite, true, eng::TextAnchor::MiddleLeft);
  // The right inset of 190 keeps the text off the action button, which takes 160 plus its margin
  // of 10 and so leaves 20 between them.
  status->rectTransform()->StretchToParent(28, 6, 190, 6);
  eng::Button* action = FaceButton(strip->gameObject(), editor_ui::kCheckAction, "Cancel", "", {160, 60});
  Rect(action)->Place({1, 0.5f}, {-10, 0}, {160, 60});
  OnClick(action, [ref] {
    if (LevelCheck* c = ref.Get()) c->CancelOrClose();
  });
  check->strip = strip->gameObject();
  check->status = status;
  // The label is looked up by its child name; if the face has no such child, actionLabel stays
  // unset.
  if (eng::Transform* t = action->transform()->Find("Text"))
    check->actionLabel = t->gameObject()->GetComponent<eng::Text>();
  strip->gameObject()->SetActive(false);
}
