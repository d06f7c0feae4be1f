/*
 * Plays animation clips on one game object through a state machine. Awake registers the animator
 * with the AnimatorSystem, and each Advance takes at most one transition, moves the state's time
 * on, writes the clip's tracks to their targets and then sends the events that fell due. Parameter
 * setters only store values; these take effect when Advance next tests the transition conditions.
 * States have to be added before the transitions that name them, because transitions keep state
 * indexes. Misuse is logged once per problem and otherwise ignored.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Animatable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

// A pathological frame (huge dt on a very short looping clip) must not spin:
// beyond this many completed passes in one frame the rest are skipped.
constexpr int kMaxPassesPerFrame = 64;

// CurrentStateName returns a reference, so its answer for "no state" has to outlive the call.
const std::string kNoState;

// Triggers and bools share the parameter's flag field; floats and ints each have their own.
bool IsFlag(ParameterType t) { return t == ParameterType::Trigger || t == ParameterType::Bool; }

}  // namespace

Animator::~Animator() = default;

void Animator::Awake() {
  // The flag is set before the system is looked up, so a second Awake neither registers twice nor
  // repeats the warning.
  if (registered_) return;
  registered_ = true;
  AnimatorSystem* system = Runtime::HasCurrent() ? Runtime::Current().GetSystem<AnimatorSystem>() : nullptr;
  if (!system) {
    Log::Warning("Animator on \"" + gameObject()->name + "\": no AnimatorSystem installed, it will not play");
    return;
  }
  system->Register(this);
}

// Keys start with the kind of problem, so a missing parameter and one of the wrong type are
// reported separately. Different calls that fail on the same key share one log line, which keeps a
// mistake made every frame from flooding the log.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  std::string owner = gameObject() ? gameObject()->name : std::string("?");
  Log::Warning("Animator on \"" + owner + "\": " + text);
}

// --- parameters ---

Animator::Parameter* Animator::FindParameter(const std::string& name) {
  for (Parameter& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
  for (const Parameter& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::AddParameter(const std::string& name, ParameterType type, bool flag, float number, int integer) {
  // The first declaration wins even if the second has another type. Unique names are what lets
  // ConditionsHold cache an index.
  if (FindParameter(name)) {
    WarnOnce("dup:" + name, "parameter \"" + name + "\" declared twice; the first one is kept");
    return;
  }
  params_.push_back({name, type, flag, number, integer});
}

void Animator::AddTrigger(const std::string& name) { AddParameter(name, ParameterType::Trigger, false, 0, 0); }
void Animator::AddBool(const std::string& name, bool initial) {
  AddParameter(name, ParameterType::Bool, initial, 0, 0);
}
void Animator::AddFloat(const std::string& name, float initial) {
  AddParameter(name, ParameterType::Float, false, initial, 0);
}
void Animator::AddInt(const std::string& name, int initial) {
  AddParameter(name, ParameterType::Int, false, 0, initial);
}
bool Animator::HasParameter(const std::string& name) const { return FindParameter(name) != nullptr; }

// Finds a trigger or bool, or warns and returns null, which the callers treat as "do nothing" or
// false. The argument op is the public method's name, used only in the log text.
const Animator::Parameter* Animator::Flag(const std::string& name, const char* op) const {
  const Parameter* p = FindParameter(name);
  if (!p) {
    WarnOnce("missing:" + name, std::string(op) + ": no parameter \"" + name + "\"");
    return nullptr;
  }
  if (!IsFlag(p->type)) {
    WarnOnce("type:" + name, std::string(op) + ": parameter \"" + name + "\" is a number");
    return nullptr;
  }
  return p;
}

Animator::Parameter* Animator::Flag(const std::string& name, const char* op) {
  // The cast is sound because this overload runs on a non-const animator; the const one does the
  // lookup and the warnings.
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->Flag(name, op));
}

// The counterpart of Flag for numbers. It accepts both Float and Int, and leaves conversion
// between the two to the setters and getters.
const Animator::Parameter* Animator::Number(const std::string& name, const char* op) const {
  const Parameter* p = FindParameter(name);
  if (!p) {
    WarnOnce("missing:" + name, std::string(op) + ": no parameter \"" + name + "\"");
    return nullptr;
  }
  if (IsFlag(p->type)) {
    WarnOnce("type:" + name, std::string(op) + ": parameter \"" + name + "\" is a flag");
    return nullptr;
  }
  return p;
}

Animator::Parameter* Animator::Number(const std::string& name, const char* op) {
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->Number(name, op));
}

void Animator::SetTrigger(const std::string& name) {
  // Stays set until a transition that tests it with If is taken, or until ResetTrigger. Setting it
  // twice before that counts once.
  if (Parameter* p = Flag(name, "SetTrigger")) p->flag = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Flag(name, "ResetTrigger")) p->flag = false;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Flag(name, "SetBool")) p->flag = value;
}
bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = Flag(name, "GetBool");
  return p && p->flag;
}

void Animator::SetFloat(const std::string& name, float value) {
  Parameter* p = Number(name, "SetFloat");
  if (!p) return;
  if (p->type == ParameterType::Int) {
    // Clamped first, because casting a float outside int's range is undefined. The bound is the
    // largest float below 2^31; 2147483647 itself would round up to 2^31. So 1e12 is stored as
    // 2147483520, 2.9 as 2 and NaN as 0.
    p->integer = std::isfinite(value) ? static_cast<int>(std::clamp(value, -2147483520.0f, 2147483520.0f)) : 0;
  } else {
    p->number = value;
  }
}
float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = Number(name, "GetFloat");
  if (!p) return 0;
  // Large ints lose precision here: 16777217 is read as 16777216.
  return p->type == ParameterType::Int ? static_cast<float>(p->integer) : p->number;
}
void Animator::SetInteger(const std::string& name, int value) {
  Parameter* p = Number(name, "SetInteger");
  if (!p) return;
  if (p->type == ParameterType::Int)
    p->integer = value;
  else
    p->number = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  const Parameter* p = Number(name, "GetInteger");
  if (!p) return 0;
  if (p->type == ParameterType::Int) return p->integer;
  // SetFloat stores a Float unchecked, so NaN and infinity have to be caught here before the cast.
  return std::isfinite(p->number) ? static_cast<int>(std::clamp(p->number, -2147483520.0f, 2147483520.0f)) : 0;
}

// --- states and transitions ---

int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The state named by SetDefaultState, or else the first one added; -1 only when there are no
// states.
int Animator::DefaultIndex() const {
  if (states_.empty()) return -1;
  int i = defaultState_.empty() ? -1 : FindState(defaultState_);
  return i >= 0 ? i : 0;
}

void Animator::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, float speed) {
  if (FindState(name) >= 0) {
    WarnOnce("state:" + name, "state \"" + name + "\" added twice; the first one is kept");
    return;
  }
  // The negated test also catches NaN. The state is still added, but its time stands still.
  if (!(speed >= 0) || !std::isfinite(speed)) {
    WarnOnce("speed:" + name, "state \"" + name + "\" has a negative speed, read as 0");
    speed = 0;
  }
  State s;
  s.name = name;
  s.clip = std::move(clip);
  s.speed = speed;
  states_.push_back(std::move(s));
}

void Animator::SetDefaultState(const std::string& name) {
  if (FindState(name) < 0) {
    WarnOnce("state:" + name, "SetDefaultState: no state \"" + name + "\"");
    return;
  }
  defaultState_ = name;
}

void Animator::AddTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions,
                             bool hasExitTime, float exitTime, float /*duration*/) {
  int f = FindState(from);
  int t = FindState(to);
  // Both ends are stored as indexes, so they must exist by now; a later AddState does not revive
  // an ignored transition.
  if (f < 0 || t < 0) {
    WarnOnce("transition:" + from + ">" + to,
             "transition \"" + from + "\" -> \"" + to + "\" names a state not added yet; ignored");
    return;
  }
  // Such a transition would be taken on the first frame of its state every time.
  if (conditions.empty() && !hasExitTime) {
    WarnOnce("transition:" + from + ">" + to,
             "transition \"" + from + "\" -> \"" + to + "\" has no condition and no exit time; ignored");
    return;
  }
  Transition tr;
  tr.from = f;
  tr.to = t;
  // -1 means "not looked up yet", so a parameter may be added after the transition. This has to
  // precede the move below, which takes the conditions away.
  tr.paramIndex.assign(conditions.size(), -1);
  tr.conditions = std::move(conditions);
  tr.hasExitTime = hasExitTime;
  // Negative exit times become 0; NaN and infinity become 1, the end of the first pass.
  tr.exitTime = std::isfinite(exitTime) ? std::max(0.0f, exitTime) : 1.0f;
  transitions_.push_back(std::move(tr));
}

void Animator::AddAnyStateTransition(const std::string& to, std::vector<Condition> conditions,
                                     bool canTransitionToSelf) {
  int t = FindState(to);
  if (t < 0) {
    WarnOnce("transition:*>" + to, "any-state transition to \"" + to + "\" names a state not added yet; ignored");
    return;
  }
  // Any-state transitions have no exit time, so without a condition nothing would hold them back.
  if (conditions.empty()) {
    WarnOnce("transition:*>" + to, "any-state transition to \"" + to + "\" has no condition; ignored");
    return;
  }
  Transition tr;
  // A negative source marks an any-state transition for ChooseTransition.
  tr.from = -1;
  tr.to = t;
  tr.paramIndex.assign(conditions.size(), -1);
  tr.conditions = std::move(conditions);
  tr.canTransitionToSelf = canTransitionToSelf;
  transitions_.push_back(std::move(tr));
}

void Animator::Play(const std::string& stateName) {
  int i = FindState(stateName);
  if (i < 0) {
    WarnOnce("state:" + stateName, "Play: no state \"" + stateName + "\"");
    return;
  }
  // Restarts the state if it is already current. The targets change only at the next Advance or
  // ShowPose, and if an event receiver calls this, the events left over from the old pass are
  // dropped.
  Enter(i);
}

// Writes the current state's pose without moving time or sending events. It does nothing until a
// state has been entered.
void Animator::ShowPose() {
  if (current_ < 0) return;
  State& s = states_[static_cast<size_t>(current_)];
  if (s.clip) ApplyTracks(s, time_);
}

const std::string& Animator::CurrentStateName() const {
  // Before the first frame this reports the state that Advance is going to enter.
  int i = current_ >= 0 ? current_ : DefaultIndex();
  return i >= 0 ? states_[static_cast<size_t>(i)].name : kNoState;
}

bool Animator::IsInState(const std::string& stateName) const {
  return !states_.empty() && CurrentStateName() == stateName;
}

const AnimationClip* Animator::CurrentClip() const {
  int i = current_ >= 0 ? current_ : DefaultIndex();
  return i >= 0 ? states_[static_cast<size_t>(i)].clip.get() : nullptr;
}

// The whole part counts finished passes and the rest is the place in the current one: two passes
// and 0.1 seconds of a 0.4 second clip give 2.25. A clip that does not loop stops at 1.
float Animator::NormalizedTime() const {
  const AnimationClip* clip = CurrentClip();
  float length = clip ? clip->Length() : 0;
  if (length <= 0) return fresh_ ? 0.0f : 1.0f;
  return static_cast<float>(passCount_) + time_ / length;
}

// An exit time of 1 or more is measured over all passes, so 2 on a looping clip waits for two full
// ones. A clip with a length that does not loop never gets beyond 1, so a larger exit time is
// never reached.
bool Animator::ExitTimeReached(float exitTime) const {
  if (fresh_) return false;  // a state gets at least one frame before it can exit by time
  const AnimationClip* clip = CurrentClip();
  float length = clip ? clip->Length() : 0;
  // Without a clip, or with one of zero length, the state counts as finished after its first
  // frame.
  if (length <= 0) return true;
  // On a looping clip an exit time below 1 is reached in every pass.
  if (clip->Loop() && exitTime < 1.0f) return time_ / length >= exitTime;
  return NormalizedTime() >= exitTime;
}

// True when every condition holds, and so for an empty list, which exit-time transitions may have.
// Triggers are only read here; Advance clears them once a transition is really taken.
bool Animator::ConditionsHold(Transition& t) {
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    const Condition& c = t.conditions[i];
    int& index = t.paramIndex[i];
    // Parameters are only ever added, each name once: an index found stays
    // right, and its name need not be compared again every frame.
    if (index < 0 || static_cast<size_t>(index) >= params_.size()) {
      // A failed search leaves -1 behind, so it is repeated next time and finds a parameter added
      // since.
      index = -1;
      for (size_t k = 0; k < params_.size(); ++k)
        if (params_[k].name == c.param) index = static_cast<int>(k);
      if (index < 0) {
        WarnOnce("missing:" + c.param, "transition condition: no parameter \"" + c.param + "\"");
        return false;
      }
    }
    const Parameter& p = params_[static_cast<size_t>(index)];
    // All types are compared as floats, with flags as 1 or 0. So If works on numbers too, and
    // holds for anything but 0.
    float v = IsFlag(p.type) ? (p.flag ? 1.0f : 0.0f)
                             : (p.type == ParameterType::Int ? static_cast<float>(p.integer) : p.number);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Any-state transitions come first, then those of the current state without an exit time, then
// those with one; within each group the first added wins. An any-state transition to the current
// state is passed over unless it allows that, or a bool held true would restart the state every
// frame.
const Animator::Transition* Animator::ChooseTransition() {
  for (Transition& t : transitions_)
    if (t.from < 0 && (t.to != current_ || t.canTransitionToSelf) && ConditionsHold(t)) return &t;
  for (Transition& t : transitions_)
    if (t.from == current_ && !t.hasExitTime && ConditionsHold(t)) return &t;
  for (Transition& t : transitions_)
    if (t.from == current_ && t.hasExitTime && ExitTimeReached(t.exitTime) && ConditionsHold(t)) return &t;
  return nullptr;
}

// Expects a valid index. Entering the current state again is a full restart.
void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  passCount_ = 0;
  fresh_ = true;
  nextEvent_ = 0;
  // Lets Advance notice that an event receiver entered a state, even when it is the same state as
  // before.
  ++serial_;
  // The new pass shows its first picture even if it equals what was shown.
  for (Binding& b : states_[static_cast<size_t>(state)].bindings) b.lastSpriteKey = -1;
}

// --- tracks ---

void Animator::ResolveBindings(State& s) {
  const auto& tracks = s.clip->Tracks();
  // Bindings made earlier survive the resize, so when a clip has gained tracks only the new ones
  // are looked up.
  s.bindings.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) {
    Binding& b = s.bindings[i];
    if (b.resolved) continue;
    // Set before the search, so a path that is not found is not searched for again every frame;
    // its track stays without a target.
    b.resolved = true;
    const ClipTrack& track = tracks[i];
    GameObject* target = gameObject();
    if (!track.path.empty()) {
      Transform* t = transform()->Find(track.path);
      target = t ? t->gameObject() : nullptr;
      if (!target) {
        WarnOnce("path:" + track.path, "clip \"" + s.clip->Name() + "\": no child \"" + track.path + "\"");
        continue;
      }
    }
    b.target = target;
    if (track.kind == TrackKind::Sprite || track.kind == TrackKind::Color) {
      // The cast is done once and cached. The reference stored beside each raw Animatable pointer
      // lets ApplyTracks check that the component still exists before using it.
      for (const auto& c : target->Components())
        if (auto* a = dynamic_cast<Animatable*>(c.get())) b.pictures.emplace_back(c.get(), a);
    }
  }
}

void Animator::ApplyTracks(State& s, float t) {
  const auto& tracks = s.clip->Tracks();
  // The sizes differ on the state's first use and whenever tracks were added to the clip since.
  if (s.bindings.size() != tracks.size()) ResolveBindings(s);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const ClipTrack& track = tracks[i];
    Binding& b = s.bindings[i];
    GameObject* target = b.target.Get();
    if (!target) continue;
    Transform& tf = target->transform();
    // Properties are written only when they change, so a held pose does not
    // mark the transform (and any body following it) as moved every frame.
    switch (track.kind) {
      case TrackKind::Sprite: {
        if (track.sprites.Empty()) break;
        long key = static_cast<long>(track.sprites.KeyIndexAt(t));
        // Compares key positions, not sprite names, so a sprite set by other code stays until the
        // clip reaches its next key.
        if (key == b.lastSpriteKey) break;
        b.lastSpriteKey = key;
        const std::string& sprite = track.sprites.Keys()[static_cast<size_t>(key)].value;
        for (auto& [ref, pic] : b.pictures)
          if (ref) pic->AnimateSprite(sprite);
        break;
      }
      case TrackKind::LocalPosition: {
        if (track.vectors.Empty()) break;
        Vector3 v = track.vectors.Sample(t);
        if (!(tf.LocalPosition() == v)) tf.SetLocalPosition(v);
        break;
      }
      case TrackKind::LocalScale: {
        if (track.vectors.Empty()) break;
        Vector3 v = track.vectors.Sample(t);
        if (!(tf.LocalScale() == v)) tf.SetLocalScale(v);
        break;
      }
      case TrackKind::LocalEulerZ: {
        if (track.numbers.Empty()) break;
        Vector3 e = tf.LocalEulerAngles();
        float z = Repeat360(track.numbers.Sample(t));
        if (e.z != z) tf.SetLocalEulerAngles({e.x, e.y, z});
        break;
      }
      case TrackKind::LocalEuler: {
        if (track.vectors.Empty()) break;
        Vector3 v = Repeat360(track.vectors.Sample(t));
        if (!(tf.LocalEulerAngles() == v)) tf.SetLocalEulerAngles(v);
        break;
      }
      case TrackKind::Color: {
        if (track.colors.Empty()) break;
        Color c = track.colors.Sample(t);
        for (auto& [ref, pic] : b.pictures)
          if (ref && !(pic->CurrentColor() == c)) pic->AnimateColor(c);
        break;
      }
      case TrackKind::Active: {
        if (track.flags.Empty()) break;
        bool show = track.flags.Sample(t);
        // Compares the target's own flag rather than its visibility, so a hidden parent does not
        // cause a call every frame.
        if (target->ActiveSelf() != show) target->SetActive(show);
        break;
      }
    }
  }
}

// --- frame ---

bool Animator::CanContinue(uint64_t serial, bool wasShown) const {
  const GameObject* go = gameObject();
  // Asked after each event. If the object was already hidden before the events began, its
  // visibility is not tested, since no receiver caused that.
  return serial == serial_ && !IsDestroying() && !go->IsDestroying() && Enabled() &&
         (!wasShown || go->ActiveInHierarchy());
}

// Tells the picture components every sprite that any state may give them, before the first one is
// shown. It looks up paths itself because bindings exist only for states whose tracks have been
// applied. It runs once, so it covers the states and tracks present at the first active frame.
void Animator::AnnounceSprites() {
  announced_ = true;
  for (const State& s : states_) {
    if (!s.clip) continue;
    for (const ClipTrack& track : s.clip->Tracks()) {
      if (track.kind != TrackKind::Sprite || track.sprites.Empty()) continue;
      GameObject* target = gameObject();
      if (!track.path.empty()) {
        Transform* t = transform()->Find(track.path);
        target = t ? t->gameObject() : nullptr;
      }
      if (!target) continue;
      for (const auto& c : target->Components())
        if (auto* a = dynamic_cast<Animatable*>(c.get()))
          for (const auto& key : track.sprites.Keys()) a->MayShow(key.value);
    }
  }
}

void Animator::Advance(float dt) {
  if (states_.empty() || !IsActiveAndEnabled()) return;
  if (!announced_) AnnounceSprites();
  // A bad dt counts as no time passing; transitions, tracks and events that are due are still
  // handled.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  // Entered this late so that states and the default state can be set up in any order before the
  // first frame.
  if (current_ < 0) Enter(DefaultIndex());

  // One transition per frame at most, so passing through several states takes several frames.
  if (const Transition* t = ChooseTransition()) {
    int to = t->to;
    for (size_t i = 0; i < t->conditions.size(); ++i) {
      int index = t->paramIndex[i];
      // Only triggers tested with If are used up. Bools keep their value, and so do triggers
      // tested only by transitions that were not chosen.
      if (index >= 0 && t->conditions[i].mode == ConditionMode::If &&
          params_[static_cast<size_t>(index)].type == ParameterType::Trigger)
        params_[static_cast<size_t>(index)].flag = false;
    }
    Enter(to);
  }

  State& s = states_[static_cast<size_t>(current_)];
  AnimationClip* clip = s.clip.get();
  // Cleared after the choice above, so a state just entered cannot leave by exit time before it
  // has had a frame. It also precedes the clip test, so that states without a clip can exit.
  fresh_ = false;
  if (!clip) return;
  // Held while events run: they may add states (moving `s`). A clip without
  // events runs no code of others here but shown/hidden callbacks of its
  // tracks, which the tracks already trust to leave the states alone.
  std::shared_ptr<AnimationClip> held;
  if (!clip->Events().empty()) held = s.clip;

  float length = clip->Length();
  float now = time_ + dt * s.speed;
  int wraps = 0;
  if (clip->Loop() && length > 0) {
    // With a length of 0.5, a time of 0.25 and a step of 1.0, now goes from 1.25 to 0.75 to 0.25
    // and wraps is 2. Landing exactly on the end starts the next pass at 0.
    while (now >= length) {
      now -= length;
      if (++wraps >= kMaxPassesPerFrame) {
        // Passes skipped here fire none of their events.
        now = std::fmod(now, length);
        break;
      }
    }
  } else {
    // Holds the last pose. Events placed at the very end still fire, and only once, because
    // nextEvent_ has moved past them.
    now = std::min(now, length);
  }
  const long passesBefore = passCount_;
  // Stored before tracks and events run, so a receiver that asks for NormalizedTime sees this
  // frame's time.
  time_ = now;
  passCount_ += wraps;
  const uint64_t serial = serial_;
  // A receiver may destroy this animator; the reference shows that without touching any member.
  Ref<Animator> self(this);

  // Stopped part-way (an event or a track disabled or hid the animator): the
  // pass stands where its last fired event left it, so the events still due
  // fire once the animator runs again.
  auto frozeInPass = [&](int pass) {
    // Only a stop in an earlier pass needs turning back. With wraps at 2 and a stop in pass 0,
    // time_ goes back to the end of that pass and none of the new passes is counted.
    if (pass < wraps) {
      time_ = length;
      passCount_ = passesBefore + pass;
    }
  };

  // Comes before the events, so receivers find the object in this frame's pose.
  ApplyTracks(s, now);
  // The frame's events fire even if its own tracks hid the object (a clip
  // that hides itself at its end still reports its end); an event that
  // hides the object or disables the animator stops the ones after it.
  const bool wasShown = gameObject()->ActiveInHierarchy();

  const auto& events = clip->Events();
  // Pass 0 finishes the pass already open and the last one runs up to now. With two wraps the
  // limits are length, length and now, so events of a pass crossed in a single frame still fire.
  for (int pass = 0; pass <= wraps; ++pass) {
    const float limit = pass < wraps ? length : now;
    // Index loop re-reading the size: a receiver may add events to the clip.
    while (nextEvent_ < events.size() && events[nextEvent_].time <= limit) {
      // Copies: the receiver may change the clip.
      std::string fn = events[nextEvent_].functionName;
      Value arg = events[nextEvent_].argument;
      // Moved on before sending, so an event whose receiver stops the animator does not fire again
      // on resuming. If the receiver calls Play, Enter has already set this to 0 for the new
      // state.
      ++nextEvent_;
      gameObject()->SendMessage(fn, arg);
      // Has to be the first check, since CanContinue reads members.
      if (!self) return;
      if (!CanContinue(serial, wasShown)) {
        // If a receiver entered another state, time_ and passCount_ already belong to that one and
        // must not be overwritten.
        if (serial == serial_ && !IsDestroying()) frozeInPass(pass);
        return;
      }
    }
    // The next pass begins at its first event. After the last pass the position is kept, so the
    // next frame carries on from there.
    if (pass < wraps) nextEvent_ = 0;
  }
}

}  // namespace eng
