/*
 * Reads the live interface to tell which labels can be seen and which widgets a tap would reach.
 * Queries start at the active root canvases, go down to their text and selectable components and
 * put each through the same visibility test. InteractableWidgets takes a snapshot that Matching
 * filters and Describe turns into message text. Nothing is cached, so a result describes the scene
 * at the time of the call and should be fetched again after a frame has run.
 */
#include "driver/UiQuery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace uiquery {

namespace {

// The stable sort keeps canvases of equal sortingOrder in the sequence the engine returned them.
std::vector<eng::Canvas*> CanvasesInDrawOrder() {
  std::vector<eng::Canvas*> out = eng::Canvas::ActiveRootCanvases();
  std::stable_sort(out.begin(), out.end(),
                   [](const eng::Canvas* a, const eng::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// Rectangles that do not touch would get a negative size, so it is clamped: x spans 0 to 10 and 20
// to 30 give x0 = 20, x1 = 10 and width 0.
eng::Rect Intersect(const eng::Rect& a, const eng::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Shown on screen: some of its rectangle is on the screen and inside every
// enclosing mask (a scroll view's viewport), and no canvas group fades it out.
bool Shown(const eng::GameObject* obj, const eng::Rect& r) {
  eng::Rect seen =
      Intersect(r, {0, 0, static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())});
  // The walk starts at the parent, so a mask on the object itself does not clip it. A disabled
  // mask, or one without a RectTransform, is passed over.
  for (const eng::Transform* t = obj->transform().Parent(); t && seen.width > 0; t = t->Parent())
    for (eng::Mask* m : t->gameObject()->GetComponents<eng::Mask>())
      if (m->Enabled())
        if (auto* rt = t->gameObject()->GetComponent<eng::RectTransform>()) seen = Intersect(seen, rt->ScreenRect());
  if (!(seen.width > 0.5f && seen.height > 0.5f)) return false;
  return eng::CanvasGroup::AlphaAt(obj) > 0.001f;
}

// The label's own colour is tested here, fading by a group in Shown. The cheap tests go first
// because Shown walks up the ancestors.
bool LabelShown(eng::Text* t) {
  if (!t->IsActiveAndEnabled() || t->GetText().empty() || t->color.a <= 0.001f) return false;
  eng::RectTransform* rt = t->rectTransform();
  return rt && Shown(t->gameObject(), rt->ScreenRect());
}

// Names are gathered upwards and joined in reverse: Resume in Panel in PauseDialog gives
// "PauseDialog/Panel/Resume". The walk ends at the nearest canvas, which may be a nested one, and
// leaves its name out.
std::string PathBelowCanvas(const eng::GameObject* obj) {
  std::vector<const std::string*> names;
  for (const eng::Transform* t = &obj->transform(); t; t = t->Parent()) {
    if (t->gameObject()->GetComponent<eng::Canvas>()) break;
    names.push_back(&t->gameObject()->name);
  }
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += **it;
  }
  return out;
}

// One enabled group with blocksRaycasts off, on the object or an ancestor, is enough to make this
// false; a group further up or down cannot turn it back.
bool BlocksTaps(const eng::GameObject* obj) {
  for (const eng::Transform* t = &obj->transform(); t; t = t->Parent())
    for (eng::CanvasGroup* g : t->gameObject()->GetComponents<eng::CanvasGroup>())
      if (g->Enabled() && !g->blocksRaycasts) return false;
  return true;
}

// A hit on a child, such as a button's label, counts as reaching the widget. A null hit gives
// false, so the widget is then marked covered.
bool IsSelfOrBelow(const eng::GameObject* hit, const eng::GameObject* widget) {
  for (const eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    if (t->gameObject() == widget) return true;
  return false;
}

// The result has at least one part: "A/B" gives two, and an empty path gives one empty string.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::vector<eng::Text*> VisibleLabels() {
  std::vector<eng::Text*> out;
  for (eng::Canvas* c : CanvasesInDrawOrder())
    for (eng::Text* t : c->gameObject()->GetComponentsInChildren<eng::Text>())
      if (LabelShown(t)) out.push_back(t);
  return out;
}

std::vector<std::string> VisibleTexts() {
  std::vector<std::string> out;
  for (eng::Text* t : VisibleLabels()) out.push_back(t->GetText());
  return out;
}

// The whole text must be equal; a part of a label does not match.
bool TextVisible(const std::string& text) {
  for (eng::Canvas* c : CanvasesInDrawOrder())
    for (eng::Text* t : c->gameObject()->GetComponentsInChildren<eng::Text>())
      if (t->GetText() == text && LabelShown(t)) return true;
  return false;
}

std::vector<Widget> InteractableWidgets() {
  std::vector<Widget> out;
  for (eng::Canvas* c : CanvasesInDrawOrder()) {
    for (eng::Selectable* s : c->gameObject()->GetComponentsInChildren<eng::Selectable>()) {
      if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
      eng::GameObject* obj = s->gameObject();
      // Looking never changes the scene: no rectangle is added where none is.
      eng::RectTransform* rt = obj->GetComponent<eng::RectTransform>();
      if (!rt) continue;
      const eng::Rect r = rt->ScreenRect();
      if (!Shown(obj, r) || !BlocksTaps(obj)) continue;
      Widget w;
      w.selectable = s;
      w.path = PathBelowCanvas(obj);
      for (eng::Text* t : obj->GetComponentsInChildren<eng::Text>())
        if (LabelShown(t)) w.labels.push_back(t->GetText());
      w.centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      // Covered widgets stay in the list with this flag so that Describe can show them in a
      // failure message.
      w.covered = !IsSelfOrBelow(eng::EventSystem::RaycastUI(w.centre), obj);
      out.push_back(std::move(w));
    }
  }
  return out;
}

std::vector<Widget> Matching(const std::vector<Widget>& widgets, const std::string& text) {
  const std::vector<std::string> want = SplitPath(text);
  std::vector<Widget> out;
  for (const Widget& w : widgets) {
    if (w.covered) continue;
    bool match = std::find(w.labels.begin(), w.labels.end(), text) != w.labels.end();
    // "Dialog/Button": the last name is the widget's, the others are
    // ancestors in that order, not necessarily next to each other.
    const std::vector<std::string> have = SplitPath(w.path);
    if (!match && !want.empty() && !have.empty() && want.back() == have.back()) {
      // Walks both paths from the end. For "PauseDialog/Resume" against
      // "PauseDialog/Panel/Resume", i starts at 1 and k at 2: Panel is skipped, PauseDialog brings
      // i to 0 and the widget matches. A single name starts with i at 0 and matches at once.
      // Taking the nearest fitting ancestor leaves the most names for the rest.
      size_t k = have.size() - 1;
      size_t i = want.size() - 1;
      while (i > 0 && k > 0) {
        if (have[k - 1] == want[i - 1]) --i;
        --k;
      }
      match = i == 0;
    }
    if (match) out.push_back(w);
  }
  return out;
}

std::string Describe(const std::vector<Widget>& widgets) {
  std::string out;
  for (const Widget& w : widgets) {
    if (!out.empty()) out += ", ";
    out += w.path;
    for (const std::string& l : w.labels) out += " \"" + l + "\"";
    if (w.covered) out += " (covered)";
  }
  return out.empty() ? "no interactable widget is shown" : out;
}

}  // namespace uiquery
