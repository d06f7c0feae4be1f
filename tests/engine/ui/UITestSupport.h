#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// A runtime with scripted input and the UI system, on a 1280 x 720 screen,
// and one scene built by the test. Frame 0 loads the scene; scripted events
// for frame n arrive at the start of frame n.
class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::Set(1280, 720, 160.0f);
    input = eng::InputSystem::InstallScripted(rt);
    eng::UISystem::Install(rt);
  }
  void TearDown() override { eng::Screen::Set(1280, 720, 160.0f); }

  // Builds the scene with a canvas (reference 1280 x 720) and runs frame 0.
  void Build(const std::function<void(eng::Scene&, eng::GameObject* canvas)>& build) {
    rt.RegisterScene("T", [this, build](eng::Scene& s) {
      canvas = eng::UIFactory::CreateCanvas(s, "Canvas", {1280, 720}, 0.5f);
      build(s, canvas);
    });
    rt.LoadScene("T");
    Step();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
  }
  // The scripted-input frame the next Step runs.
  int Next() const { return input->Frame(); }

  // A flat image at a screen-like spot: top-left corner (x, y) and size in
  // reference pixels, anchored to the canvas' top-left corner.
  static eng::Image* Box(eng::GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    eng::Image* img = eng::UIFactory::CreateImage(parent, name, "", eng::Color{0.5f, 0.5f, 0.5f, 1});
    img->rectTransform()->Place({0, 1}, {x, -y}, {w, h});
    return img;
  }

  eng::Runtime rt;
  eng::ScriptedInput* input = nullptr;
  eng::GameObject* canvas = nullptr;
};

}  // namespace uitest
