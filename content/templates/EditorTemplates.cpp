#include "content/templates/Kit.h"
#include "content/templates/Templates.h"
#include "engine/core/Templates.h"
#include "game/editor/TargetController.h"
#include "game/editor/TargetLine.h"

void RegisterEditorTemplates() {
  // The end point of a moving hazard's path, at the world origin: a handle
  // that starts on its object is pushed out to its right.
  eng::Templates::Register("Editor/Target", [](eng::GameObject& root) {
    root.layer = kit::Layer("Item");
    kit::Sprite(root, "editor/handle", kit::kBullet + 10, {0.5f, 0.5f});
    // A finger-sized press area around the small picture.
    kit::Box(root, {0.72f, 0.72f}, {}, true);
    root.AddComponent<TargetController>();
    // The path, a bar from the hazard to the handle, just under the hazards.
    auto* line = root.AddComponent<TargetLine>();
    line->sprite = "editor/path_line";
    line->sortingOrder = kit::kHazard - 1;
    line->thickness = 0.08f;
  });
}
