#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Animatable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace animtest {

// Stands in for a sprite renderer: remembers every picture and tint it got.
class Picture : public eng::Component, public eng::Animatable {
 public:
  void AnimateSprite(const std::string& spritePath) override { sprites.push_back(spritePath); }
  void AnimateColor(eng::Color c) override {
    color = c;
    ++colorWrites;
  }
  eng::Color CurrentColor() const override { return color; }
  std::vector<std::string> sprites;
  eng::Color color = eng::Color::White();
  int colorWrites = 0;
};

// Answers the named operations, writing "name:arg" for each call; an
// optional hook runs after the record (to disable, destroy, replay...).
class Receiver : public eng::Component {
 public:
  void Listen(const std::string& op) {
    BindOperation(op, [this, op](const eng::Value& v) {
      std::string arg = eng::AsString(v);
      std::string entry = arg.empty() ? op : op + ":" + arg;
      if (sink) sink->push_back(entry);
      if (hook) hook(op);
    });
  }
  std::vector<std::string>* sink = nullptr;
  std::function<void(const std::string&)> hook;
};

// One object "Obj" with a receiver and an animator, in a runtime with the
// animator system; `setup` adds states, parameters and children. The scene
// is built at once; each Frame() then runs one whole runtime frame.
class Rig {
 public:
  using Setup = std::function<void(eng::GameObject&, eng::Animator&)>;
  explicit Rig(const Setup& setup, const std::vector<std::string>& ops = {}, bool installSystem = true) {
    if (installSystem) system = eng::AnimatorSystem::Install(rt);
    rt.RegisterScene("S", [this, setup, ops](eng::Scene& s) {
      obj = s.CreateObject("Obj");
      rx = obj->AddComponent<Receiver>();
      rx->sink = &log;
      for (const auto& op : ops) rx->Listen(op);
      anim = obj->AddComponent<eng::Animator>();
      setup(*obj, *anim);
    });
    rt.LoadScene("S");
    rt.ApplyPendingLoad();
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& c : log) n += c == entry ? 1 : 0;
    return n;
  }

  eng::Runtime rt;
  eng::AnimatorSystem* system = nullptr;
  eng::GameObject* obj = nullptr;
  eng::Animator* anim = nullptr;
  Receiver* rx = nullptr;
  // Every call the receiver answered; outlives the receiver.
  std::vector<std::string> log;
};

// Exactly representable frame time: 32 frames make exactly 0.5 s.
inline constexpr float kDt = 1.0f / 64.0f;

}  // namespace animtest
