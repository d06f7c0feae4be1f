/*
 * Gives physics tests a small engine to run in and short helpers to fill it. A test passes Sandbox
 * a function that builds its scene with Make, Box, Circle and Body, then steps it with Frames and
 * looks objects up by name. ContactLog sits on an object and records the contact callbacks it
 * gets, for checking after the steps. Layers and gravity are set through static calls, so Sandbox
 * resets them at both ends of its life.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

inline constexpr float kStep = 1.0f / 60.0f;

// A runtime with a physics world and one scene built by the test.
class Sandbox {
 public:
  // The order matters: layers and gravity are at their defaults and the physics world is in place
  // before the scene is built. LoadScene leaves the load pending, and ApplyPendingLoad carries it
  // out, so Find works as soon as the constructor returns.
  explicit Sandbox(std::function<void(eng::Scene&)> build) {
    eng::Layers::ResetDefaults();
    eng::Physics2D::SetGravity({0, -9.81f});
    physics = eng::PhysicsWorld2D::Install(rt);
    rt.RegisterScene("Test", std::move(build));
    rt.LoadScene("Test");
    rt.ApplyPendingLoad();
  }
  ~Sandbox() {
    eng::Layers::ResetDefaults();
    eng::Physics2D::SetGravity({0, -9.81f});
  }
  void Frames(int n) { rt.RunFrames(n, kStep); }
  eng::GameObject* Find(const std::string& name) const { return rt.Find(name); }

  eng::Runtime rt;
  eng::PhysicsWorld2D* physics = nullptr;
};

// Counts and keeps what contacts it receives.
class ContactLog : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    ++enters;
    enteredBy.push_back(other.gameObject()->name);
    // The hook runs after the counter and the name are stored, so it can already read this contact
    // from the log.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(eng::Collider2D& other) override {
    ++exits;
    exitedBy.push_back(other.gameObject()->name);
  }
  void OnCollisionEnter2D(eng::Collision2D& c) override {
    ++collisions;
    // Copied, since the reference belongs to the caller and tests read this after the step.
    last = c;
    hitBy.push_back(c.gameObject ? c.gameObject->name : "?");
    if (onCollision) onCollision(c);
  }

  int enters = 0, exits = 0, collisions = 0;
  std::vector<std::string> enteredBy, exitedBy, hitBy;
  eng::Collision2D last;
  std::function<void(eng::Collider2D&)> onEnter;
  std::function<void(eng::Collision2D&)> onCollision;
};

inline eng::GameObject* Make(eng::Scene& s, const std::string& name, eng::Vector3 pos, int layer = 0) {
  eng::GameObject* o = s.CreateObject(name);
  o->layer = layer;
  o->transform().SetPosition(pos);
  return o;
}

inline eng::BoxCollider2D* Box(eng::GameObject* o, eng::Vector2 size, bool trigger = false, eng::Vector2 offset = {}) {
  auto* c = o->AddComponent<eng::BoxCollider2D>();
  c->SetSize(size);
  c->SetTrigger(trigger);
  c->SetOffset(offset);
  return c;
}

inline eng::CircleCollider2D* Circle(eng::GameObject* o, float radius, bool trigger = false) {
  auto* c = o->AddComponent<eng::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetTrigger(trigger);
  return c;
}

// A gravityScale of 0 makes a dynamic body float where it was put.
inline eng::Rigidbody2D* Body(eng::GameObject* o, eng::Rigidbody2D::BodyType type = eng::Rigidbody2D::BodyType::Dynamic,
                              float mass = 1, float gravityScale = 1) {
  auto* b = o->AddComponent<eng::Rigidbody2D>();
  b->SetBodyType(type);
  b->SetMass(mass);
  b->SetGravityScale(gravityScale);
  return b;
}

inline bool Contains(const std::vector<eng::Collider2D*>& v, const eng::Collider2D* c) {
  for (auto* x : v)
    if (x == c) return true;
  return false;
}

}  // namespace physicstest
