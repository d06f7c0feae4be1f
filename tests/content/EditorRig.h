#pragma once

#include <string>
#include <vector>

#include "content/scenes/LevelEditScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/editor/ObjectControlPanel.h"
#include "tests/content/PlayRig.h"
#include "tests/support/TempDir.h"

// The real editor scene, headless, on a fresh profile and a fresh data
// folder; URLs are recorded instead of opened.
class EditorRig : public PlayRig {
 public:
  EditorRig() {
    eng::Files::SetPersistentDataPath(dir_.Path());
    LevelEditor::tempData.clear();
    LevelEditor::History().Clear();
    LevelEditor::level = 1;
    eng::UrlOpener::SetHandler([this](const std::string& url) { urls.push_back(url); });
  }
  ~EditorRig() { eng::UrlOpener::SetHandler(nullptr); }

  void Open() {
    Scenes::Load(Scenes::LEVEL_EDITOR);
    Frame(2);
  }

  LevelEditor* editor() { return LevelEditor::instance.Get(); }
  ObjectControlPanel* panel() { return ObjectControlPanel::instance.Get(); }
  const std::string& Dir() const { return dir_.Path(); }

  // The first editor object with this template path.
  LevelObjectController* Find(const std::string& path) {
    for (LevelObjectController* c : editor()->Objects())
      if (c->path == path) return c;
    return nullptr;
  }
  int Count(const std::string& path) {
    int n = 0;
    for (LevelObjectController* c : editor()->Objects()) n += c->path == path;
    return n;
  }

  static eng::Vector2 Screen(eng::Vector3 world) { return eng::Camera::Main()->WorldToScreenPoint(world); }
  static eng::Vector3 World(eng::Vector2 screen) { return eng::Camera::Main()->ScreenToWorldPoint(screen); }
  static eng::Vector3 Pos(LevelObjectController* c) { return c->gameObject()->transform().Position(); }

  // Presses the named widget of the active scene with a finger at its centre.
  void TapWidget(const std::string& name) {
    eng::GameObject* go = runtime().ActiveScene().Find(name);
    ASSERT_NE(go, nullptr) << name;
    eng::Rect r = eng::RectTransform::Of(go)->ScreenRect();
    input().Tap(input().Frame(), {r.x + r.width / 2, r.y + r.height / 2}, 3);
    Frame(3);
  }

  // A drag from one screen point to another over `steps` frames, by finger
  // (or by mouse), then let go.
  void Drag(eng::Vector2 from, eng::Vector2 to, bool mouse = false, int steps = 6) {
    int f = input().Frame();
    if (mouse)
      input().MouseDown(f, from);
    else
      input().TouchDown(f, 0, from);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      eng::Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
      if (mouse)
        input().MouseMove(f + i, p);
      else
        input().TouchMove(f + i, 0, p);
    }
    if (mouse)
      input().MouseUp(f + steps + 1, to);
    else
      input().TouchUp(f + steps + 1, 0);
    Frame(steps + 3);
  }

  std::vector<std::string> urls;

 private:
  test::TempDir dir_;
};
