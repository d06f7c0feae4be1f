#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <chrono>
#include <thread>

#include "PhysicsTestSupport.h"

namespace {

// Holds up the step it is called in, so that a step timed by the clock would
// last at least that long.
struct SlowListener : b2ContactListener {
  int begins = 0;
  void BeginContact(b2Contact*) override {
    ++begins;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
};

}  // namespace

// The physics layer stands in for Box2D's profile timer, which the library
// calls for every island of every step; if the library's own timer were back
// (a link change, a library built otherwise), the step below would be timed.
TEST(Box2DClock, BoxTwoDStepsWithoutReadingTheClock) {
  physicstest::Sandbox box([](eng::Scene&) {});  // the physics layer is linked in and running
  b2World world(b2Vec2(0, -10));
  SlowListener listener;
  world.SetContactListener(&listener);
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape floor;
  floor.SetAsBox(5, 0.5f);
  ground->CreateFixture(&floor, 0);
  b2BodyDef fallingDef;
  fallingDef.type = b2_dynamicBody;
  fallingDef.position.Set(0, 1.2f);
  b2Body* falling = world.CreateBody(&fallingDef);
  b2PolygonShape square;
  square.SetAsBox(0.5f, 0.5f);
  falling->CreateFixture(&square, 1);
  for (int i = 0; i < 30 && listener.begins == 0; ++i) world.Step(1.0f / 60, 8, 3);
  ASSERT_EQ(listener.begins, 1);  // the step did wait
  const b2Profile& p = world.GetProfile();
  EXPECT_EQ(p.step, 0.0f);
  EXPECT_EQ(p.collide, 0.0f);
  EXPECT_EQ(p.solve, 0.0f);
  EXPECT_LT(falling->GetPosition().y, 1.2f);  // and it simulated all the same
}
