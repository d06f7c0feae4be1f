/*
 * Drives scenes, component callbacks, routines and deferred destruction from a single frame loop.
 * Requests made by game code are mostly queued: loads in pending_, new components in pendingAwake_
 * and pendingStart_, doomed ones in the destroy queues, and Frame drains these at fixed points.
 * The queues hold Refs, so an entry whose object died in the meantime reads as null and is
 * skipped. Scenes own the objects, while their component and step lists hold raw pointers that
 * must be cleared before the owner frees a component.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"

namespace eng {

namespace {
Runtime* g_current = nullptr;
}

// Runtimes nest: the previous current one is remembered and restored by the destructor. The
// initial active scene has build index -1, so ReloadScene refuses until a registered scene has
// been loaded.
Runtime::Runtime()
    : active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(g_current) {
  g_current = this;
}

Runtime::~Runtime() {
  // Coroutine frames go first, while the components they may refer to still exist. The systems and
  // g_current outlast both scenes, so OnDisable and OnDestroy callbacks can still reach them.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  active_->DestroyAllNow();
  persistent_->DestroyAllNow();
  for (auto& s : systems_) s->SceneUnloaded();
  active_.reset();
  persistent_.reset();
  systems_.clear();
  g_current = previous_;
}

Runtime& Runtime::Current() { return *g_current; }
bool Runtime::HasCurrent() { return g_current != nullptr; }

// --- scenes ---

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  // Registering a known name again replaces only the builder, so its build index stays valid.
  for (auto& s : scenes_)
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({name, std::move(builder)});
}

bool Runtime::IsSceneRegistered(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return true;
  return false;
}

void Runtime::LoadScene(const std::string& name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) {
      // Only recorded here; a later request before the next frame overwrites this one.
      pending_ = static_cast<int>(i);
      return;
    }
  Log::Error("Scene \"" + name + "\" couldn't be loaded because it is not registered");
}

void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered");
    return;
  }
  pending_ = buildIndex;
}

void Runtime::ReloadScene() {
  if (active_->BuildIndex() < 0) {
    Log::Error("No active scene to reload");
    return;
  }
  pending_ = active_->BuildIndex();
}

void Runtime::ApplyPendingLoad() {
  if (pending_ < 0) return;
  int index = pending_;
  // Cleared before loading, so a load requested by a callback or the scene builder stays queued
  // instead of being lost.
  pending_ = -1;
  LoadNow(index);
}

void Runtime::LoadNow(int index) {
  // Routines of the old scene's components die with them.
  std::vector<RoutineEntry> kept;
  for (auto& r : routines_) {
    Component* owner = r.owner.Get();
    // Only routines whose owner lives in the persistent scene carry over. Each handle is either
    // copied to the kept list or destroyed, so it keeps exactly one owner.
    if (owner && owner->gameObject() && owner->gameObject()->scene() == persistent_.get()) {
      kept.push_back(r);
    } else if (r.handle) {
      r.handle.destroy();
    }
  }
  routines_ = std::move(kept);
  destroyQueue_.clear();
  destroyComponents_.clear();

  // Callbacks run while active_ still points to the old scene; systems hear of the unload only
  // after its objects are freed.
  active_->DestroyAllNow();
  active_.reset();
  for (auto& s : systems_) s->SceneUnloaded();

  active_ = std::make_unique<Scene>(scenes_[static_cast<size_t>(index)].name, index);
  ++loadCount_;
  if (FrameStats* stats = FrameStats::Current()) stats->SceneLoading(active_->Name());
  // Leftover time from the old scene must not cause physics steps in the new one.
  accumulator_ = 0;
  for (auto& s : systems_) s->SceneLoading(*active_);
  // Holds back Awake until the builder has finished, so components wake with their fields set and
  // their sibling objects present.
  BeginBuild();
  if (scenes_[static_cast<size_t>(index)].builder) scenes_[static_cast<size_t>(index)].builder(*active_);
  EndBuild();
}

// --- objects ---

GameObject* Runtime::CreateObject(const std::string& name) { return active_->CreateObject(name); }

GameObject* Runtime::Instantiate(const std::string& path) {
  const Templates::Builder* builder = Templates::Find(path);
  if (!builder) {
    Log::Error("No object template at \"" + path + "\"");
    return nullptr;
  }
  auto slash = path.find_last_of('/');
  // The object is named after the last path segment: "enemies/Bat" gives "Bat".
  GameObject* root = active_->CreateObject(slash == std::string::npos ? path : path.substr(slash + 1));
  BeginBuild();
  // Copy: a builder may register templates.
  Templates::Builder b = *builder;
  b(*root);
  EndBuild();
  return root;
}

GameObject* Runtime::Instantiate(const std::string& path, Transform* parent) {
  GameObject* obj = Instantiate(path);
  // Outside an enclosing build, Awake has already run by now, so it does not see this parent.
  if (obj && parent) obj->transform().SetParent(parent, false);
  return obj;
}

GameObject* Runtime::Find(const std::string& name) const {
  if (GameObject* o = active_->Find(name)) return o;
  return persistent_->Find(name);
}

void Runtime::EndBuild() {
  // Builds nest, as when a scene builder instantiates templates; only the outermost end wakes the
  // components.
  if (--buildDepth_ <= 0) {
    buildDepth_ = 0;
    FlushAwake();
  }
}

void Runtime::ComponentAttached(Component* c) {
  // Outside a build the component wakes at once, but its Start still waits for RunStarts.
  pendingAwake_.push_back(c);
  pendingStart_.push_back(c);
  if (buildDepth_ == 0) FlushAwake();
}

void Runtime::FlushAwake() {
  if (!pendingAwake_.empty()) SceneChanges::Structure();
  // Awake may create more objects: loop over a growing list.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i].Get();
    if (!c || c->awoken_ || c->destroying_) continue;
    // Set before the call: attaching a component inside Awake can re-enter this function, which
    // walks the list from the beginning and would otherwise wake c twice. The inner call also
    // clears the list, which ends the outer loop through its size check.
    c->awoken_ = true;
    // Tells RunStarts that a waiting component may have become ready.
    ++Component::readySerial_;
    c->Awake();
    if (!c->destroying_ && c->IsActiveAndEnabled() && !c->enabledCallbackState_) {
      c->enabledCallbackState_ = true;
      c->OnEnable();
    }
  }
  pendingAwake_.clear();
}

void Runtime::Destroy(GameObject* obj) {
  if (!obj || obj->destroying_) return;
  SceneChanges::Structure();
  std::vector<GameObject*> subtree;
  CollectSubtree(obj, subtree);
  // The whole subtree is marked at once, so lookups skip it for the rest of the frame, but only
  // its root is queued; RunDestruction collects the children again.
  for (GameObject* o : subtree) o->destroying_ = true;
  destroyQueue_.push_back(obj);
}

void Runtime::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  SceneChanges::Structure();
  // Not marked yet, so the component keeps updating until RunDestruction. Queued twice, it is
  // handled once, because the first entry sets destroying_.
  destroyComponents_.push_back(c);
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Survival applies to whole trees: asking for a child moves its root and everything below it.
  Transform* root = obj->transform().Root();
  GameObject* r = root->gameObject();
  if (r->scene_ == persistent_.get()) return;
  SceneChanges::Structure();
  std::vector<GameObject*> subtree;
  CollectSubtree(r, subtree);
  Scene* from = r->scene_;
  for (GameObject* o : subtree) {
    o->dontDestroyOnLoad_ = true;
    // Ownership moves one object at a time. Release leaves null entries behind, which Compact
    // removes once the whole tree has moved.
    std::unique_ptr<GameObject> owned = from->Release(o);
    if (owned) persistent_->Adopt(std::move(owned));
  }
  from->Compact();
}

void Runtime::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
  out.push_back(obj);
  for (Transform* child : obj->transform().Children()) CollectSubtree(child->gameObject(), out);
}

void Runtime::DestroyNow(const std::vector<GameObject*>& objs) {
  SceneChanges::Structure();
  // Callbacks run in two full rounds, OnDisable for the batch and then OnDestroy, before anything
  // is freed, so each callback can still reach the other objects of the batch.
  for (GameObject* o : objs)
    for (auto& c : o->components_)
      if (c->awoken_ && c->enabledCallbackState_ && !c->destroying_) {
        c->enabledCallbackState_ = false;
        c->OnDisable();
      }
  for (GameObject* o : objs)
    for (auto& c : o->components_) {
      if (c->destroying_) continue;
      c->destroying_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  for (GameObject* o : objs) o->transform_.DetachAll();
  // Only this batch goes now: an object queued by one of its OnDestroy calls
  // is marked too, but its components have not been told yet; the next pass
  // takes it.
  const std::unordered_set<GameObject*> batch(objs.begin(), objs.end());
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    bool any = false;
    // Raw component pointers are cleared before the objects are reset, since resetting an object
    // frees its components and this test reads them.
    for (auto& c : scene->components_)
      if (c && c->destroying_ && batch.count(c->owner_)) {
        c = nullptr;
        any = true;
      }
    for (auto& o : scene->objects_)
      if (o && o->destroying_ && batch.count(o.get())) {
        o.reset();
        any = true;
      }
    if (any) {
      scene->needsCompact_ = true;
      scene->Compact();
    }
  }
}

// --- frame ---

void Runtime::Frame(float dt, bool draw) {
  FrameStats* stats = FrameStats::Current();
  if (stats) stats->BeginFrame();
  // Runs before inFrame_ is set, so InFrame is false while a queued scene is being built.
  ApplyPendingLoad();
  inFrame_ = true;
  deltaTime_ = dt;
  for (auto& s : systems_) s->BeginFrame(dt);
  RunStarts();
  // Time short of a full step carries over. With a step of 1/60, a frame of 0.04 runs two steps
  // and leaves about 0.0067 for the next frame.
  accumulator_ += dt;
  int steps = 0;
  // A tiny tolerance keeps a frame time equal to the step from losing a
  // step to rounding.
  while (accumulator_ + 1e-6f >= fixedDeltaTime_ && steps < maxSteps_) {
    accumulator_ -= fixedDeltaTime_;
    RunFixedStep();
    ++steps;
  }
  // A backlog beyond the step limit is dropped. A 0.5 second frame with the default limit of 8
  // uses about 0.133 and discards the rest, so game physics slows down rather than catching up.
  if (steps == maxSteps_ && accumulator_ > fixedDeltaTime_) accumulator_ = 0;
  // The tolerance can let a step take slightly more than was accumulated.
  if (accumulator_ < 0) accumulator_ = 0;
  RunUpdates();
  // Advanced after Update and before routines: Update sees the time at the end of the previous
  // frame, while routine waits are checked against the new time.
  time_ += dt;
  RunRoutines();
  for (auto& s : systems_) s->Animate(dt);
  RunDestruction();
  for (auto& s : systems_) s->EndFrame();
  if (draw)
    for (auto& s : systems_) s->Render();
  ++frameCount_;
  inFrame_ = false;
  if (stats) stats->EndFrame();
}

void Runtime::Draw() {
  FrameStats* stats = FrameStats::Current();
  if (stats) stats->BeginBetween();
  for (auto& s : systems_) s->Render();
  if (stats) stats->EndBetween();
}

void Runtime::RunFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

void Runtime::RunStarts() {
  // Components that waited last time (inactive pooled objects, mostly) wait
  // on until something new joins the list or some component wakes or becomes
  // active and enabled: no need to look at each of them every frame.
  if (pendingStart_.size() == waitingAfterScan_ && Component::readySerial_ == readySerialAtScan_) return;
  // Start can create objects whose Start must also run before the first
  // frame step: keep going until the list stops growing.
  for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
    std::vector<Ref<Component>> batch;
    // Start may attach components, which append to pendingStart_; swapping keeps the list being
    // walked unchanged.
    batch.swap(pendingStart_);
    std::vector<Ref<Component>> waiting;
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c || c->started_ || c->destroying_) continue;
      if (!c->awoken_ || !c->IsActiveAndEnabled() || c->gameObject()->destroying_) {
        waiting.push_back(ref);
        continue;
      }
      c->started_ = true;
      // Into its scene's step lists, in its place, before the frame's steps.
      if (Scene* scene = c->gameObject()->scene()) scene->stepListsStale_ = true;
      c->Start();
    }
    // Checked before the waiting ones are put back, otherwise they would count as growth and use
    // up every pass.
    bool grew = !pendingStart_.empty();
    for (auto& w : waiting) pendingStart_.push_back(w);
    if (!grew) break;
  }
  waitingAfterScan_ = pendingStart_.size();
  readySerialAtScan_ = Component::readySerial_;
}

void Runtime::RunFixedStep() {
  for (Scene* scene : {persistent_.get(), active_.get()}) {
    if (scene->stepListsStale_) scene->RebuildStepLists();
    const auto& comps = scene->fixedUpdaters_;
    size_t n = comps.size();
    // Indexed with both bounds because a callback can change the list: DontDestroyOnLoad nulls
    // entries and then compacts, which rebuilds this same vector, possibly shorter.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i];
      if (c && !c->noFixedUpdate_ && c->started_ && !c->destroying_ && c->IsActiveAndEnabled()) {
        c->FixedUpdate();
        if (c->noFixedUpdate_) scene->stepListsStale_ = true;
      }
    }
  }
  // The physics step first brings the shapes up to date with everything
  // counted so far.
  serialAtLastStep_ = SceneChanges::Serial();
  for (auto& s : systems_) s->PhysicsStep(fixedDeltaTime_);
}

void Runtime::RunUpdates() {
  for (Scene* scene : {persistent_.get(), active_.get()}) {
    if (scene->stepListsStale_) scene->RebuildStepLists();
    const auto& comps = scene->updaters_;
    size_t n = comps.size();
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i];
      if (c && !c->noUpdate_ && c->started_ && !c->destroying_ && c->IsActiveAndEnabled()) {
        c->Update();
        if (c->noUpdate_) scene->stepListsStale_ = true;
      }
    }
  }
}

void Runtime::StartRoutine(Component* owner, Routine routine) {
  // The body has already run up to its first wait, since the coroutine does not suspend initially.
  // One that finished there is freed by the Routine's destructor.
  if (routine.Done()) return;
  routines_.push_back({owner, routine.Release()});
}

void Runtime::StopRoutines(Component* owner) {
  for (auto& r : routines_)
    if (r.owner.Get() == owner && r.handle) {
      r.handle.destroy();
      // Entries are emptied, not erased, because RunRoutines may be walking the vector by index;
      // it erases them at its end.
      r.handle = {};
    }
}

void Runtime::RunRoutines() {
  // Routines started by a resumed one lie beyond n and wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& r = routines_[i];
    if (!r.handle) continue;
    Component* owner = r.owner.Get();
    if (!owner || owner->destroying_ || !owner->IsActiveAndEnabled()) {
      // A routine stops with its owner, as when the object is hidden.
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    auto& p = r.handle.promise();
    // A frame wait ignores resumeAt. Otherwise the routine sleeps until game time reaches it: with
    // resumeAt 0.5 it stays suspended at 0.49.
    if (p.waitFrame) {
      p.waitFrame = false;
    } else if (time_ + 1e-9 < p.resumeAt) {
      continue;
    }
    Routine::Handle h = r.handle;  // the vector may grow while resuming
    h.resume();
    if (h.done()) {
      h.destroy();
      // Indexed afresh, since r may dangle if the vector grew during resume.
      routines_[i].handle = {};
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                  routines_.end());
}

void Runtime::RunDestruction() {
  // Components first, then objects; destruction callbacks may queue more.
  for (int pass = 0; pass < 16 && (!destroyComponents_.empty() || !destroyQueue_.empty()); ++pass) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    std::vector<Component*> gone;
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c || c->destroying_) continue;
      if (c->awoken_ && c->enabledCallbackState_) {
        c->enabledCallbackState_ = false;
        c->OnDisable();
      }
      c->destroying_ = true;
      if (c->awoken_) c->OnDestroy();
      gone.push_back(c);
    }
    if (!gone.empty()) {
      SceneChanges::Structure();
      // One pass over the scenes' lists for the whole batch.
      const std::unordered_set<Component*> goneSet(gone.begin(), gone.end());
      // The scenes' raw pointers are nulled first; erasing from the object's own list below is
      // what frees the component.
      for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& e : scene->components_)
          if (e && goneSet.count(e)) {
            e = nullptr;
            scene->needsCompact_ = true;
          }
      for (Component* c : gone) {
        auto& list = c->gameObject()->components_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                   list.end());
      }
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    std::vector<GameObject*> all;
    std::unordered_set<GameObject*> seen;
    for (auto& ref : objs) {
      GameObject* o = ref.Get();
      // An object can be reached twice, queued itself and as a child of a queued parent; seen lets
      // it into the batch once.
      if (!o || seen.count(o)) continue;
      std::vector<GameObject*> subtree;
      CollectSubtree(o, subtree);
      for (GameObject* s : subtree)
        if (seen.insert(s).second) all.push_back(s);
    }
    if (!all.empty()) DestroyNow(all);
  }
  // Step lists may still point to components freed above. Compact rebuilds them when needsCompact_
  // is set, which must happen before the next frame's steps.
  active_->Compact();
  persistent_->Compact();
}

}  // namespace eng
