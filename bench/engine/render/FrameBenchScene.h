#pragma once

// The scene of the frame benchmark: a 1280 x 720 offscreen frame of the
// software renderer with N sprites laid over the editor's 10.08 x 5.76 area.
// Shared so the UI benchmark can add its widgets to the same frame.

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace framebench {

// Pictures with opaque and see-through parts, written to a temporary asset folder.
class BenchAssets {
 public:
  BenchAssets() {
    char pattern[] = "/tmp/qf-bench-render-XXXXXX";
    const char* dir = mkdtemp(pattern);
    root_ = dir ? dir : "/tmp/qf-bench-render";
    std::filesystem::create_directories(root_ + "/sprites/bench");
    const char* fills[] = {"#c0392b", "#27ae60", "#2980b9", "#f39c12", "#8e44ad", "#16a085"};
    for (int i = 0; i < 6; ++i) {
      std::ofstream(root_ + "/sprites/bench/brick" + std::to_string(i) + ".svg")
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 72 72\"><rect x=\"2\" y=\"2\" width=\"68\" "
             "height=\"68\" rx=\"8\" fill=\""
          << fills[i] << "\" stroke=\"#222\" stroke-width=\"3\"/><rect x=\"10\" y=\"10\" width=\"52\" height=\"14\" "
          << "fill=\"#fff\" fill-opacity=\"0.3\"/></svg>";
      std::ofstream(root_ + "/sprites/bench/round" + std::to_string(i) + ".svg")
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 72 72\"><circle cx=\"36\" cy=\"36\" r=\"32\" "
             "fill=\""
          << fills[i] << "\" stroke=\"#222\" stroke-width=\"3\"/></svg>";
    }
    // An opaque backdrop larger than the view, as level backgrounds are.
    std::ofstream(root_ + "/sprites/bench/backdrop.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1400 800\"><defs><linearGradient id=\"g\" "
           "x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"#7ccaf5\"/><stop "
           "offset=\"1\" stop-color=\"#e9f8ff\"/></linearGradient></defs><rect width=\"1400\" height=\"800\" "
           "fill=\"url(#g)\"/><ellipse cx=\"400\" cy=\"800\" rx=\"500\" ry=\"300\" fill=\"#a8dc8c\"/></svg>";
    eng::Assets::SetRoot(root_);
  }
  ~BenchAssets() {
    eng::Assets::SetRoot("");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  BenchAssets(const BenchAssets&) = delete;
  BenchAssets& operator=(const BenchAssets&) = delete;

 private:
  std::string root_;
};

enum class Mix { Typical, Unturned, Turned };

// Sprites of the frame that move every frame (turning, scaling).
struct Animated {
  std::vector<eng::Transform*> spinning;
  std::vector<eng::Transform*> pulsing;
};

// Builds the scene: camera fitted to the editor area, an optional opaque
// backdrop filling the view, `count` sprites in a 20-column grid across it. Typical: 80% still (some mirrored or
// tinted), 10% turning, 10% scaling; Unturned: all still; Turned: all turning.
inline void BuildSprites(eng::Scene& scene, int count, Mix mix, Animated& animated, bool backdrop = false) {
  eng::GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = eng::Camera::MainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  eng::Camera* camera = cam->AddComponent<eng::Camera>();
  camera->FitArea(10.08f, 5.76f);
  camera->SetBackgroundColor({0.55f, 0.78f, 0.93f, 1});
  if (backdrop) {
    eng::GameObject* bg = scene.CreateObject("Background");
    bg->transform().SetPosition({0, 0, 50});
    bg->AddComponent<eng::SpriteRenderer>("bench/backdrop");
  }
  const int columns = 20;
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const int col = i % columns, row = i / columns;
    const std::string sprite = std::string(i % 3 == 0 ? "bench/round" : "bench/brick") + std::to_string(i % 6);
    eng::GameObject* go = scene.CreateObject(sprite);
    go->transform().SetPosition({-4.8f + 9.6f * static_cast<float>(col) / (columns - 1),
                                 -2.6f + 5.2f * static_cast<float>(row) / static_cast<float>(std::max(1, rows - 1)),
                                 static_cast<float>(i % 4) * 0.1f});
    go->transform().SetLocalScale({0.7f, 0.7f, 1});
    eng::SpriteRenderer* sr = go->AddComponent<eng::SpriteRenderer>(sprite);
    sr->SetSortingOrder(i % 5);
    const bool turn = mix == Mix::Turned || (mix == Mix::Typical && i % 10 == 3);
    const bool pulse = mix == Mix::Typical && i % 10 == 7;
    if (turn) {
      go->transform().SetEulerAngles({0, 0, static_cast<float>(i * 17 % 360)});
      animated.spinning.push_back(&go->transform());
    } else if (pulse) {
      animated.pulsing.push_back(&go->transform());
    } else {
      if (i % 4 == 1) go->transform().SetEulerAngles({0, 180, 0});  // mirrored
      if (i % 6 == 2) sr->SetColor({1, 0.7f, 0.7f, 1});             // tinted
    }
  }
}

// One frame's worth of motion.
inline void Animate(const Animated& animated, long frame) {
  for (eng::Transform* t : animated.spinning) t->Rotate({0, 0, 2.0f});
  const float s = 0.7f * (1.0f + 0.3f * std::sin(static_cast<float>(frame) * 0.1f));
  for (eng::Transform* t : animated.pulsing) t->SetLocalScale({s, s, 1});
}

}  // namespace framebench
