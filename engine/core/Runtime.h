#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Templates.h"

namespace eng {

class Runtime;

// A runtime module with hooks into the frame (physics, animation, input,
// audio, rendering). Systems are called in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(float /*dt*/) {}       // 1: input
  virtual void PhysicsStep(float /*step*/) {}    // 3: after components' FixedUpdate, per step
  virtual void Animate(float /*dt*/) {}          // 6: animators and their events
  virtual void EndFrame() {}                     // 7b: after deferred destruction
  virtual void Render() {}                       // 8
  virtual void SceneLoading(Scene& /*scene*/) {} // before a new scene is built
  virtual void SceneUnloaded() {}                // after the old scene's objects are gone
};

// The scene runtime: registered scenes, the active scene, objects surviving
// scene loads, systems, routines and game time.
//
// Runtime::Frame(dt) runs one frame in this order:
//   0. a scene load requested since the last frame takes effect;
//   1. systems' BeginFrame (input);
//   2. Start of every active component not yet started (repeated until no
//      new component is waiting, so objects built in Start start too);
//   3. fixed physics steps from the accumulated frame time: each is every
//      active component's FixedUpdate, then systems' PhysicsStep (which
//      steps the world and delivers the contacts buffered during it);
//   4. Update of every active, started component, in creation order;
//   5. routines whose wait is over;
//   6. systems' Animate (animators with their events);
//   7. deferred destruction; systems' EndFrame;
//   8. systems' Render (unless the frame is not to be drawn).
// Components and objects created during a frame start in the next frame's
// step 2 (or this frame's, if created during step 2).
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process (the newest one alive).
  static Runtime& Current();
  static bool HasCurrent();

  // --- scenes ---
  using SceneBuilder = std::function<void(Scene&)>;
  // Build index = order of registration.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool IsSceneRegistered(const std::string& name) const;
  // Queues a switch; takes effect between frames. Unknown names log an error
  // and change nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  void ReloadScene();
  // Applies a queued load now (also done at the start of every frame).
  void ApplyPendingLoad();
  bool HasPendingLoad() const { return pending_ >= 0; }
  Scene& ActiveScene() { return *active_; }
  const std::string& ActiveSceneName() const { return active_->Name(); }
  // Objects that survive scene loads live here.
  Scene& PersistentScene() { return *persistent_; }
  int SceneLoadCount() const { return loadCount_; }

  // --- objects ---
  GameObject* CreateObject(const std::string& name = "GameObject");
  // A new object from the template at `path` in the active scene, or null
  // (with an error in the log) when no such template exists.
  GameObject* Instantiate(const std::string& path);
  GameObject* Instantiate(const Prefab& prefab) { return Instantiate(prefab.path); }
  GameObject* Instantiate(const std::string& path, Transform* parent);
  // Deferred to the end of the frame; children go with the object.
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (T* p = active_->FindObjectOfType<T>(includeInactive)) return p;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    auto out = active_->FindObjectsOfType<T>(includeInactive);
    for (T* p : persistent_->FindObjectsOfType<T>(includeInactive)) out.push_back(p);
    return out;
  }
  GameObject* Find(const std::string& name) const;

  // While building (a scene builder or template running), creation steps
  // wait until the outermost build ends, so builders can set fields first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // --- systems ---
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto p = dynamic_cast<T*>(s.get())) return p;
    return nullptr;
  }

  // --- frame and time ---
  // `draw` false skips step 8: a frame of a catch-up that is not shown.
  void Frame(float dt, bool draw = true);
  // Systems' Render alone: the last frame drawn again, nothing runs.
  void Draw();
  void RunFrames(int count, float dt = 1.0f / 60.0f);
  float DeltaTime() const { return deltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  // At most this many fixed steps per frame (a long stall does not spiral).
  void SetMaxStepsPerFrame(int n) { maxSteps_ = n; }
  double Time() const { return time_; }
  long FrameCount() const { return frameCount_; }
  bool InFrame() const { return inFrame_; }

  // --- routines (see Component::StartCoroutine) ---
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(Component* owner);
  size_t RoutineCount() const { return routines_.size(); }

  // Whether the last physics step began after every change dated up to
  // `stamp` (a SceneChanges::Stamp): the world brings its shapes up to date
  // as its step begins, so a query asked while the stamp of its layers is
  // one the step has seen sees the shapes as they are.
  bool StepHasSeen(uint64_t stamp) const { return stamp <= serialAtLastStep_; }

  // Internal: called by GameObject when a component is attached.
  void ComponentAttached(Component* c);

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct RoutineEntry {
    Ref<Component> owner;
    Routine::Handle handle;
  };

  void LoadNow(int index);
  void RunStarts();
  void RunFixedStep();
  void RunUpdates();
  void RunRoutines();
  void RunDestruction();
  void FlushAwake();
  void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
  void DestroyNow(const std::vector<GameObject*>& objs);

  std::vector<SceneEntry> scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int pending_ = -1;
  int loadCount_ = 0;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Component>> pendingStart_;
  size_t waitingAfterScan_ = 0;
  unsigned long long readySerialAtScan_ = ~0ull;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<RoutineEntry> routines_;
  int buildDepth_ = 0;
  float deltaTime_ = 0;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  float accumulator_ = 0;
  int maxSteps_ = 8;
  double time_ = 0;
  long frameCount_ = 0;
  bool inFrame_ = false;
  Runtime* previous_ = nullptr;
  uint64_t serialAtLastStep_ = 0;
};

// Frame time for game code.
namespace GameTime {
inline float DeltaTime() { return Runtime::Current().DeltaTime(); }
inline float FixedDeltaTime() { return Runtime::Current().FixedDeltaTime(); }
inline double Time() { return Runtime::Current().Time(); }
}  // namespace GameTime

}  // namespace eng
