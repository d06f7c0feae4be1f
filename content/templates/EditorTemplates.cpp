#include <cmath>

#include "content/templates/Kit.h"
#include "content/templates/Templates.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "game/editor/TargetController.h"

namespace {

// Shows the hazard's path: a bar from the hazard to its handle. The bar is
// an object of its own (the hazard's scale and turn must not bend it) that
// goes with the handle.
class TargetLine : public eng::Component {
 public:
  void Start() override {
    eng::GameObject* line = eng::Runtime::Current().CreateObject("TargetLine");
    renderer_ = kit::Sprite(*line, "editor/path_line", kit::kHazard - 1, {0.1f, 0.08f});
    line_ = line;
    Update();
  }
  void Update() override {
    eng::GameObject* line = line_.Get();
    auto* tc = gameObject()->GetComponent<TargetController>();
    if (!line || !tc || !tc->originTransform) return;
    line->SetActive(gameObject()->ActiveInHierarchy());
    eng::Vector3 a = tc->originTransform->Position();
    eng::Vector3 b = transform()->Position();
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    line->transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, b.z});
    line->transform().SetEulerAngles({0, 0, std::atan2(dy, dx) * 57.29578f});
    if (eng::SpriteRenderer* r = renderer_.Get()) r->SetSize({length, 0.08f});
  }
  void OnDisable() override {
    if (eng::GameObject* line = line_.Get()) line->SetActive(false);
  }
  void OnDestroy() override {
    if (eng::GameObject* line = line_.Get()) eng::Runtime::Current().Destroy(line);
  }

 private:
  eng::Ref<eng::GameObject> line_;
  eng::Ref<eng::SpriteRenderer> renderer_;
};

}  // namespace

void RegisterEditorTemplates() {
  // The end point of a moving hazard's path, at the world origin: a handle
  // that starts on its object is pushed out to its right.
  eng::Templates::Register("Editor/Target", [](eng::GameObject& root) {
    root.layer = kit::Layer("Item");
    kit::Sprite(root, "editor/handle", kit::kBullet + 10, {0.5f, 0.5f});
    // A finger-sized press area around the small picture.
    kit::Box(root, {0.72f, 0.72f}, {}, true);
    root.AddComponent<TargetController>();
    root.AddComponent<TargetLine>();
  });
}
