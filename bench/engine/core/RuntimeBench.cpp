#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

using namespace eng;

namespace {
struct A : Component {
  int n = 0;
  void Update() override { ++n; }
};
struct B : Component {};
struct C : Component {
  void Start() override {}
};
}  // namespace

// Create 10,000 objects with 3 components each, run one frame, destroy them
// all and run the frame that really destroys them.
static void BM_CreateDestroy10k(benchmark::State& state) {
  Runtime rt;
  rt.RegisterScene("S", nullptr);
  rt.LoadScene("S");
  rt.ApplyPendingLoad();
  std::vector<GameObject*> objs;
  objs.reserve(10000);
  for (auto _ : state) {
    objs.clear();
    for (int i = 0; i < 10000; ++i) {
      GameObject* o = rt.CreateObject("o");
      o->AddComponent<A>();
      o->AddComponent<B>();
      o->AddComponent<C>();
      objs.push_back(o);
    }
    for (GameObject* o : objs) rt.Destroy(o);
    rt.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);
