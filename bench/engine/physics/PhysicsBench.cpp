/*
 * Compares the engine's physics step with plain Box2D on one shared layout, then times overlap and
 * ray queries. BuildRaw turns the layout into Box2D bodies and EngineLevel turns it into scene
 * objects; each iteration steps a newly built world 240 times, because stepping changes the state
 * it starts from. The ratio benchmark runs both sides within each iteration. The queries use a
 * separate scene that is built once, before their timed loop, and is not stepped.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kStepsPerRun = 240;  // four seconds: falling, landing, settling

// The level both sides simulate: 200 static bricks (a floor, two walls and
// platforms), 30 dynamic bodies dropped over them, 30 static triggers in
// their way.
struct Layout {
  // x and y are the centre, w and h the full sizes: BuildRaw halves them for SetAsBox, while
  // SetSize gets them whole.
  struct Brick {
    float x, y, w, h;
  };
  std::vector<Brick> bricks, sensors;
  struct Mover {
    float x, y;
    bool circle;
  };
  std::vector<Mover> movers;

  Layout() {
    const float c = 0.72f;
    for (int i = 0; i < 100; ++i) bricks.push_back({i * c - 36, 0, c, c});
    for (int i = 0; i < 20; ++i) bricks.push_back({-36.7f, (i + 1) * c, c, c});
    for (int i = 0; i < 20; ++i) bricks.push_back({35.3f, (i + 1) * c, c, c});
    // i / 30 is integer division, which gives two rows, at heights 4 and 8. Platforms 1.44 wide
    // every 2.4 leave gaps of 0.96, wide enough for a mover 0.5 across to fall through.
    for (int i = 0; i < 60; ++i) bricks.push_back({(i % 30) * 2.4f - 35, 4.0f + (i / 30) * 4.0f, 2 * c, 0.24f});
    for (int i = 0; i < 30; ++i) sensors.push_back({i * 2.3f - 34, 2.0f, 1.0f, 1.0f});
    // Each mover starts 0.4 to the right of the trigger with the same index, within that trigger's
    // half width of 0.5, so a straight fall passes through it. Odd indices are circles, which
    // makes 15 of each shape.
    for (int i = 0; i < 30; ++i) movers.push_back({i * 2.3f - 33.6f, 11.0f + (i % 5) * 0.7f, i % 2 == 1});
  }
};

const Layout& TheLayout() {
  static Layout layout;
  return layout;
}

std::unique_ptr<b2World> BuildRaw() {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  const Layout& l = TheLayout();
  auto addStatic = [&](const Layout::Brick& b, bool sensor) {
    b2BodyDef def;
    def.position.Set(b.x, b.y);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(b.w / 2, b.h / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.friction = 0.4f;
    fd.density = sensor ? 0.0f : 1.0f;
    // Box2D copies the shape into the fixture, so the local shape may go out of scope here.
    body->CreateFixture(&fd);
  };
  for (const auto& b : l.bricks) addStatic(b, false);
  for (const auto& s : l.sensors) addStatic(s, true);
  for (const auto& m : l.movers) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(m.x, m.y);
    def.angularDamping = 0.05f;
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2FixtureDef fd;
    fd.shape = m.circle ? static_cast<b2Shape*>(&circle) : &box;
    fd.friction = 0.4f;
    // Mass follows from density times area: 0.25 for the 0.5 x 0.5 box and about 0.196 for the
    // circle of radius 0.25.
    fd.density = 1;
    body->CreateFixture(&fd);
  }
  return world;
}

// The same level as scene objects.
struct EngineLevel {
  Runtime rt;
  PhysicsWorld2D* physics = nullptr;
  EngineLevel() {
    // Installed before the scene is loaded, so the physics world is there when the colliders are
    // added.
    physics = PhysicsWorld2D::Install(rt);
    rt.RegisterScene("Bench", [](Scene& s) {
      const Layout& l = TheLayout();
      // Counts on through all three loops, so no two numbers repeat among the object names.
      int n = 0;
      for (const auto& b : l.bricks) {
        GameObject* o = s.CreateObject("Brick" + std::to_string(n++));
        o->layer = 8;
        o->transform().SetPosition({b.x, b.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({b.w, b.h});
      }
      for (const auto& t : l.sensors) {
        GameObject* o = s.CreateObject("Trap" + std::to_string(n++));
        o->layer = 10;
        o->transform().SetPosition({t.x, t.y, 0});
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize({t.w, t.h});
        c->SetTrigger(true);
      }
      for (const auto& m : l.movers) {
        GameObject* o = s.CreateObject("Mover" + std::to_string(n++));
        o->transform().SetPosition({m.x, m.y, 0});
        // Only movers get a rigidbody; bricks and triggers have just a collider, to match the
        // static bodies of the raw side.
        o->AddComponent<Rigidbody2D>();
        if (m.circle)
          o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        else
          o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
      }
    });
    rt.LoadScene("Bench");
    rt.ApplyPendingLoad();
  }
};

void BM_RawBox2DStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = BuildRaw();
    state.ResumeTiming();
    // 8 velocity and 3 position iterations per step; changing them changes the cost of the raw
    // side.
    for (int i = 0; i < kStepsPerRun; ++i) world->Step(kStep, 8, 3);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // The inverted rate is the time per step: 240 steps in 2.4 ms come out as 10 microseconds.
  state.counters["us_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerRun,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMillisecond);

void BM_EngineStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<EngineLevel>();
    state.ResumeTiming();
    // Calls the physics step directly, so the rest of a runtime frame is not counted.
    for (int i = 0; i < kStepsPerRun; ++i) level->physics->PhysicsStep(kStep);
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond);

// Both in the same run, alternating, so the machine's state is shared:
// reports the cost per step of each and their ratio.
void BM_EngineOverRawRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  // Sums over all iterations. The benchmark's own time also includes building and freeing both
  // levels, so the counters are the figures to compare.
  double raw = 0, ours = 0;
  long steps = 0;
  for (auto _ : state) {
    auto world = BuildRaw();
    auto t0 = Clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) world->Step(kStep, 8, 3);
    auto t1 = Clock::now();
    world.reset();
    auto level = std::make_unique<EngineLevel>();
    auto t2 = Clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) level->physics->PhysicsStep(kStep);
    auto t3 = Clock::now();
    level.reset();
    raw += std::chrono::duration<double, std::micro>(t1 - t0).count();
    ours += std::chrono::duration<double, std::micro>(t3 - t2).count();
    steps += kStepsPerRun;
  }
  state.counters["raw_us_per_step"] = raw / static_cast<double>(steps);
  state.counters["engine_us_per_step"] = ours / static_cast<double>(steps);
  // A ratio of totals, not a mean of ratios: 2400 us raw against 3600 us for the engine gives 1.5.
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}
BENCHMARK(BM_EngineOverRawRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The character's probe: a small circle among 300 colliders.
struct QueryLevel {
  Runtime rt;
  QueryLevel() {
    PhysicsWorld2D::Install(rt);
    rt.RegisterScene("Query", [](Scene& s) {
      for (int i = 0; i < 300; ++i) {
        GameObject* o = s.CreateObject("C" + std::to_string(i));
        // A row has 30 objects, a multiple of 3, so layer 10 fills whole columns: 0, 3, 6 and so
        // on. The other 200 objects are on layer 8.
        o->layer = i % 3 == 0 ? 10 : 8;
        o->transform().SetPosition({(i % 30) * 0.72f, (i / 30) * 0.72f, 0});
        if (i % 7 == 0) {
          o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        } else {
          auto* c = o->AddComponent<BoxCollider2D>();
          c->SetSize({0.72f, 0.72f});
          c->SetTrigger(i % 5 == 0);
        }
      }
    });
    rt.LoadScene("Query");
    rt.ApplyPendingLoad();
  }
};

void BM_OverlapCircleAll(benchmark::State& state) {
  QueryLevel level;
  // Bit 8 selects layer 8; objects on layer 10 are filtered out.
  const int ground = 1 << 8;
  int i = 0;
  size_t found = 0;
  for (auto _ : state) {
    // 97 and 31 share no factor, so the probe visits 3,007 different points before it repeats.
    float x = static_cast<float>(i % 97) * 0.21f;
    float y = static_cast<float>(i % 31) * 0.23f;
    auto hits = Physics2D::OverlapCircleAll({x, y}, 0.12f, ground);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
    ++i;
  }
  state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircleAll);

void BM_Raycast(benchmark::State& state) {
  QueryLevel level;
  const int ground = 1 << 8;
  int i = 0;
  for (auto _ : state) {
    float y = static_cast<float>(i % 31) * 0.23f;
    // Column 0 is on layer 10, so the first object the mask accepts is in column 1, whose boxes
    // begin at x 0.36. A ray of length 1 ends at x 0 and finds nothing; one of length 2 reaches x
    // 1 and can hit.
    auto hit = Physics2D::Raycast({-1, y}, {1, 0}, 1.0f + static_cast<float>(i % 5), ground);
    benchmark::DoNotOptimize(hit.collider);
    ++i;
  }
}
BENCHMARK(BM_Raycast);

}  // namespace
