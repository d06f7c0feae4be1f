/*
 * Builds a development scene in one pass: a camera, a 1280 by 720 canvas, then panels that group
 * working widgets by kind. The small helpers convert top-left coordinates into anchored
 * rectangles, so positions inside a panel count from that panel's own corner. Behaviour is wired
 * in place through click listeners, which run long after Build has returned; they therefore hold
 * Ref handles to widgets and shared counters instead of references to locals. The pointer readout
 * comes last because it needs the two scroll views made before it.
 */
#include "content/scenes/UIGallery.h"

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/PointerStatus.h"

using namespace eng;

namespace {

const Color kPanel{0.16f, 0.2f, 0.28f, 1};
const Color kInk{0.95f, 0.95f, 0.95f, 1};
const Color kAccent{0.98f, 0.78f, 0.25f, 1};

// The text doubles as the object's name. The canvas group panel relies on this when it looks its
// label up by the starting text.
Text* Label(GameObject* parent, const std::string& text, Vector2 topLeft, Vector2 size, int fontSize = 22,
            TextAnchor align = TextAnchor::MiddleLeft, Color color = kInk) {
  Text* t = UIFactory::CreateText(parent, text, text, fontSize, align, color);
  // Callers measure y downwards and the anchors measure it upwards, hence the sign change: {20,
  // 44} becomes {20, -44} from the top-left anchor.
  t->rectTransform()->Place({0, 1}, {topLeft.x, -topLeft.y}, size);
  return t;
}

// Returns the panel's object to serve as parent for its widgets. The title fills the strip from 6
// to 36 below the top edge, so contents start at 40 or lower.
GameObject* Panel(GameObject* canvas, const std::string& title, Vector2 topLeft, Vector2 size) {
  Image* p = UIFactory::CreateImage(canvas, title, "", kPanel);
  p->rectTransform()->Place({0, 1}, {topLeft.x, -topLeft.y}, size);
  Label(p->gameObject(), title, {12, 6}, {size.x - 24, 30}, 20, TextAnchor::MiddleLeft, kAccent)->SetBold(true);
  return p->gameObject();
}

// Goes through the component's game object to reach the rectangle, so buttons, toggles, fields and
// scroll views can share one helper.
void Place(Component* c, Vector2 topLeft, Vector2 size) {
  RectTransform::Of(c->gameObject())->Place({0, 1}, {topLeft.x, -topLeft.y}, size);
}

void Build(Scene& scene) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = Camera::MainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetBackgroundColor({0.09f, 0.11f, 0.15f, 1});

  GameObject* canvas = UIFactory::CreateCanvas(scene, "Canvas", {1280, 720}, 0.5f);

  Text* title = UIFactory::CreateText(canvas, "Title", "UI Gallery", 34, TextAnchor::MiddleCenter, kInk);
  title->SetBold(true);
  title->rectTransform()->Place({0.5f, 1}, {0, -8}, {600, 48});

  // Corner and edge markers: they stay in place on every screen shape.
  const struct {
    const char* name;
    // Anchor as a fraction of the canvas with y upwards: {0, 1} is the top left, {1, 0} the bottom
    // right.
    Vector2 spot;
  } corners[] = {{"TL", {0, 1}}, {"TR", {1, 1}}, {"BL", {0, 0}}, {"BR", {1, 0}}};
  for (const auto& c : corners) {
    Image* m = UIFactory::CreateImage(canvas, c.name, "", kAccent);
    m->rectTransform()->Place(c.spot, {0, 0}, {44, 28});
    UIFactory::CreateText(m->gameObject(), "Text", c.name, 16, TextAnchor::MiddleCenter, Color::Black())
        ->rectTransform()
        ->StretchToParent();
  }

  // Buttons.
  GameObject* buttons = Panel(canvas, "Buttons", {20, 60}, {300, 250});
  Text* clicks = Label(buttons, "Clicks: 0", {20, 190}, {260, 40});
  Button* click = UIFactory::CreateButton(buttons, "Click", "Click me");
  Place(click, {20, 44}, {260, 56});
  // The listener's copy of the pointer keeps the counter alive after Build returns.
  auto count = std::make_shared<int>(0);
  // The count goes up only while the label still exists, and before it is printed, so the first
  // click shows "Clicks: 1".
  click->onClick.AddListener([count, ref = Ref<Text>(clicks)] {
    if (Text* t = ref.Get()) t->SetText("Clicks: " + std::to_string(++*count));
  });
  Button* disabled = UIFactory::CreateButton(buttons, "Disabled", "Disabled");
  Place(disabled, {20, 112}, {260, 56});
  disabled->SetInteractable(false);

  // Toggles, three of them in a group, and one on its own.
  GameObject* toggles = Panel(canvas, "Toggles", {20, 320}, {300, 250});
  ToggleGroup* group = toggles->AddComponent<ToggleGroup>();
  const char* options[] = {"Easy", "Normal", "Hard", "Sound"};
  for (int i = 0; i < 4; ++i) {
    // Normal and Sound start on, which gives the group of three exactly one lit member from the
    // start.
    Toggle* t = UIFactory::CreateToggle(toggles, options[i], options[i], i == 1 || i == 3);
    // Rows are 48 apart for toggles 42 high. The extra 10 sets Sound apart: 44 + 144 + 10 = 198,
    // ending at 240 inside the 250-high panel.
    Place(t, {20, 44.0f + 48.0f * static_cast<float>(i) + (i == 3 ? 10.0f : 0.0f)}, {260, 42});
    // A toggle without a child named "Label" keeps its own colours; a child of that name must
    // carry a Text.
    if (Transform* label = t->gameObject()->transform().Find("Label")) label->gameObject()->GetComponent<Text>()->color = kInk;
    if (i < 3) t->SetGroup(group);
  }

  // Stars: lit while interactable, as a level's earned stars are; images.
  GameObject* stars = Panel(canvas, "Stars and images", {20, 580}, {300, 120});
  for (int i = 0; i < 3; ++i) {
    Image* star = UIFactory::CreateImage(stars, "Star" + std::to_string(i), "ui/star_on");
    // The stars stand at 16, 68 and 120, so the last ends at 168, just before the gem at 176.
    Place(star, {16.0f + 52.0f * static_cast<float>(i), 42}, {48, 48});
    Selectable* sel = star->gameObject()->AddComponent<Selectable>();
    sel->transition = Selectable::Transition::SpriteSwap;
    sel->disabledSprite = "ui/star_off";
    // The first two stars stay lit, while the third swaps to its disabled sprite.
    sel->SetInteractable(i < 2);
  }
  Image* gem = UIFactory::CreateImage(stars, "Gem", "objects/gem");
  gem->preserveAspect = true;
  Place(gem, {176, 40}, {52, 52});
  Image* tinted = UIFactory::CreateImage(stars, "Tinted", "objects/gem", Color{1, 0.45f, 0.45f, 1});
  Place(tinted, {236, 40}, {48, 72});  // stretched: no preserveAspect

  // Nine-slice: the corners keep their size whatever the rectangle.
  GameObject* slices = Panel(canvas, "Nine-slice and sprite swap", {340, 580}, {600, 120});
  const float widths[] = {70, 120, 170};
  float x = 16;
  for (float w : widths) {
    Image* b = UIFactory::CreateImage(slices, "Slice", "ui/button");
    b->border = {28, 28, 28, 28};
    b->borderScale = 0.6f;
    Place(b, {x, 42}, {w, 64});
    // The slices start at 16, 98 and 230 and leave x at 412. The swap button then takes 600 - 412
    // - 16 = 172, keeping a 16 margin on the right.
    x += w + 12;
  }
  Button* swap = UIFactory::CreateButton(slices, "Swap", "Press");
  // The factory button's own image is restyled here, so it must sit on the same object as the
  // button.
  Image* swapImage = swap->gameObject()->GetComponent<Image>();
  swapImage->sprite = "ui/button";
  swapImage->border = {28, 28, 28, 28};
  swapImage->borderScale = 0.6f;
  swap->transition = Selectable::Transition::SpriteSwap;
  swap->pressedSprite = "ui/button_pressed";
  Place(swap, {x, 42}, {600 - x - 16, 64});

  // Text labels and input fields.
  GameObject* texts = Panel(canvas, "Text and input", {340, 60}, {600, 330});
  // Three boxes of equal width end at 580 in a 600-wide panel, so the alignment is the one thing
  // that differs.
  Label(texts, "Left", {20, 44}, {180, 30}, 20, TextAnchor::MiddleLeft);
  Label(texts, "Centre", {210, 44}, {180, 30}, 20, TextAnchor::MiddleCenter);
  Label(texts, "Right", {400, 44}, {180, 30}, 20, TextAnchor::MiddleRight);
  Text* wrapped = Label(texts, "Wrapped", {20, 80}, {560, 60}, 18, TextAnchor::UpperLeft, Color{0.8f, 0.85f, 0.9f, 1});
  // Set afterwards so the object keeps its short name. The sample mixes two-byte letters with the
  // three-byte euro sign, so a break or a measure taken per byte would show.
  wrapped->SetText("Word wrap breaks this UTF-8 line at spaces to fit its rectangle: déjà vu, Ærø, € 5, Ελλάδα, Жж.");
  InputField* single = UIFactory::CreateInputField(texts, "Name", "Type a name...");
  Place(single, {20, 150}, {560, 48});
  single->characterLimit = 24;
  InputField* multi = UIFactory::CreateInputField(texts, "Notes", "Paste level JSON here (Ctrl+V)", InputField::LineType::MultiLine);
  Place(multi, {20, 210}, {420, 104});
  Button* paste = UIFactory::CreateButton(texts, "Paste", "Paste");
  Place(paste, {452, 210}, {128, 48});
  paste->onClick.AddListener([f = Ref<InputField>(multi)] {
    if (InputField* field = f.Get()) field->Paste();
  });

  // Scroll views: a vertical list and a horizontal strip.
  GameObject* scrolls = Panel(canvas, "Scroll views", {960, 60}, {300, 500});
  ScrollRect* list = UIFactory::CreateScrollView(scrolls, "List", true);
  Place(list, {16, 44}, {268, 280});
  for (int i = 1; i <= 12; ++i) {
    // Rows go under the scroll view's content object, not the view itself, so that they move with
    // it.
    Button* row = UIFactory::CreateButton(UIFactory::ContentOf(list), "Row" + std::to_string(i), "Row " + std::to_string(i));
    // Twelve rows of 44 need at least 528, more than the view's 280, so the list has something to
    // scroll.
    RectTransform::Of(row->gameObject())->sizeDelta = {0, 44};
  }
  ScrollRect* strip = UIFactory::CreateScrollView(scrolls, "Strip", false);
  Place(strip, {16, 340}, {268, 140});
  for (int i = 1; i <= 10; ++i) {
    // Red climbs from 0.36 to 0.9 and blue falls from 0.85 to 0.4, which makes the direction of a
    // scroll visible.
    Image* tile = UIFactory::CreateImage(UIFactory::ContentOf(strip), "Tile" + std::to_string(i), "",
                                         Color{0.3f + 0.06f * static_cast<float>(i), 0.5f, 0.9f - 0.05f * static_cast<float>(i), 1});
    RectTransform::Of(tile->gameObject())->sizeDelta = {90, 0};
    UIFactory::CreateText(tile->gameObject(), "Text", std::to_string(i), 26, TextAnchor::MiddleCenter, kInk)
        ->rectTransform()
        ->StretchToParent();
  }

  // Canvas group: fades and locks a whole panel.
  GameObject* fade = Panel(canvas, "Canvas group", {340, 410}, {600, 150});
  Image* inner = UIFactory::CreateImage(fade, "Faded", "", Color{0.35f, 0.45f, 0.6f, 1});
  Place(inner, {20, 44}, {360, 90});
  // The group sits on the inner picture, not on the panel. The cycle button is outside it and
  // stays usable while the inside is locked.
  CanvasGroup* cg = inner->gameObject()->AddComponent<CanvasGroup>();
  cg->alpha = 0.5f;
  Label(inner->gameObject(), "alpha 0.5, interactable", {10, 4}, {340, 30}, 18);
  Button* innerButton = UIFactory::CreateButton(inner->gameObject(), "Inner", "Inside");
  Place(innerButton, {10, 40}, {160, 44});
  Button* cycle = UIFactory::CreateButton(fade, "Cycle", "Fade / lock");
  Place(cycle, {400, 44}, {180, 56});
  auto step = std::make_shared<int>(0);
  // The label is found once, here, under the name its starting text gave it; later text changes do
  // not matter. Changing that text above means changing this lookup too, as the result is used
  // unchecked.
  cycle->onClick.AddListener([step, g = Ref<CanvasGroup>(cg), l = Ref<Text>(inner->gameObject()->transform().Find("alpha 0.5, interactable")->gameObject()->GetComponent<Text>())] {
    CanvasGroup* group = g.Get();
    if (!group) return;
    *step = (*step + 1) % 3;
    // Step 0 matches the state set up above. Clicks then give alpha 1, then 0.25 and locked, then
    // 0.5 again.
    group->alpha = *step == 0 ? 0.5f : *step == 1 ? 1.0f : 0.25f;
    group->interactable = *step != 2;
    if (Text* t = l.Get())
      t->SetText("alpha " + std::string(*step == 0 ? "0.5" : *step == 1 ? "1" : "0.25") +
                 (group->interactable ? ", interactable" : ", locked"));
  });

  // What the pointer is over, per finger.
  GameObject* pointer = Panel(canvas, "Pointer", {960, 580}, {300, 120});
  Text* status = Label(pointer, "Status", {12, 40}, {276, 76}, 17, TextAnchor::UpperLeft, Color{0.7f, 0.9f, 0.7f, 1});
  PointerStatus* gs = canvas->AddComponent<PointerStatus>();
  gs->status = status;
  gs->list = list;
  gs->strip = strip;
}

}  // namespace

void RegisterUIGalleryScene(eng::Runtime& runtime) { runtime.RegisterScene("UIGallery", Build); }
