#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Animatable;
class GameObject;

enum class ParameterType { Trigger, Bool, Float, Int };

// If / IfNot test flags (bools and triggers); Greater, Less, Equals and
// NotEqual compare numbers with the threshold. A flag compared as a number
// reads 0 or 1, a number tested with If reads "not zero".
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  std::string param;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// Plays clips on its object: parameters set by game code, states that each
// play a clip, and transitions between them. AnimatorSystem advances every
// active, enabled animator once per frame (after routines), in creation
// order; a disabled animator, or one on a hidden object, is frozen where it
// was (no time, no tracks, no events, no transitions) and carries on from
// there when enabled again.
//
// Parameters: flags (triggers and bools) and numbers (floats and ints).
// Setting a flag through either setter works on both kinds, so game code may
// SetBool a trigger or SetTrigger a bool; a float parameter takes SetInteger
// and an int parameter SetFloat (truncated). Using an undeclared name, or a
// number setter on a flag, logs one warning per name and changes nothing.
//
// Triggers: a set trigger stays set until a transition whose conditions test
// it with If is taken (that transition consumes it: it is reset once) or
// until ResetTrigger. A trigger no transition uses stays set.
//
// Each frame: (1) at most one transition is taken, checked in this order:
// any-state transitions, then the current state's transitions without exit
// time, then those with exit time once the clip has reached it, each group
// in the order added; a taken transition restarts the target state at time
// 0 (no blending; the duration is accepted and ignored). (2) Time advances
// by dt times the state's speed. (3) Tracks are applied. (4) Events whose
// time lies in (previous time, new time] fire, and in [0, new time] on the
// first frame of a pass, so every event fires exactly once per pass. A
// looping clip wraps (the ending pass's remaining events fire first); a
// non-looping clip stops at its end, firing its end events once. An event
// that disables the animator or hides its object stops the frame's events;
// those still due fire when it runs again (a track hiding the object does
// not: that frame's events still fire). One that changes the state (Play,
// or a transition next frame) ends the pass: its later events never fire.
class Animator : public Component {
 public:
  Animator() = default;
  ~Animator() override;

  // --- parameters ---
  void AddTrigger(const std::string& name);
  void AddBool(const std::string& name, bool initial = false);
  void AddFloat(const std::string& name, float initial = 0);
  void AddInt(const std::string& name, int initial = 0);
  bool HasParameter(const std::string& name) const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // --- states and transitions ---
  // The first state added is the default one unless SetDefaultState names
  // another. A null clip makes an empty state (length 0). Speed below 0 is
  // read as 0.
  void AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, float speed = 1);
  void SetDefaultState(const std::string& name);
  // Both states must have been added already. exitTime is normalized (1 =
  // the clip's end). A transition with neither conditions nor exit time would
  // fire every frame, so it is refused with a warning.
  void AddTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions,
                     bool hasExitTime = false, float exitTime = 1.0f, float duration = 0);
  void AddAnyStateTransition(const std::string& to, std::vector<Condition> conditions,
                             bool canTransitionToSelf = false);

  // Jumps to the state from its start (events at time 0 fire on the next
  // frame). Unknown names log a warning and change nothing.
  void Play(const std::string& stateName);
  // Applies the current state's tracks at its present time now, advancing
  // nothing and firing no events: a state played after this frame's
  // animators have run is then drawn in its first pose, not in the pose it
  // was left in.
  void ShowPose();

  // The state playing, or the one that will play first; "" with no states.
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& stateName) const;
  // Passes completed plus the position in the current one (0..1); a
  // non-looping clip stays at 1 once it has ended.
  float NormalizedTime() const;
  // Seconds into the current pass.
  float StateTime() const { return time_; }
  const AnimationClip* CurrentClip() const;
  size_t StateCount() const { return states_.size(); }
  // The clip of state `i` (in the order added); null for an empty state or
  // past the last one. What the animator can show, so that its pictures can
  // be loaded ahead.
  const AnimationClip* StateClip(size_t i) const { return i < states_.size() ? states_[i].clip.get() : nullptr; }

  // One frame of this animator (called by AnimatorSystem). Tolerates events
  // that destroy the object, disable the animator or change its state.
  void Advance(float dt);

  void Awake() override;

 private:
  struct Parameter {
    std::string name;
    ParameterType type;
    bool flag = false;
    float number = 0;
    int integer = 0;
  };
  struct Binding {
    bool resolved = false;
    Ref<GameObject> target;
    std::vector<std::pair<Ref<Component>, Animatable*>> pictures;
    long lastSpriteKey = -1;
  };
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::vector<Binding> bindings;  // one per clip track, resolved on first use
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    std::vector<int> paramIndex;  // per condition; -1 until found
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
  };

  Parameter* FindParameter(const std::string& name);
  const Parameter* FindParameter(const std::string& name) const;
  void AddParameter(const std::string& name, ParameterType type, bool flag, float number, int integer);
  // The parameter to set or read as a flag / a number, or null (warned once).
  Parameter* Flag(const std::string& name, const char* op);
  const Parameter* Flag(const std::string& name, const char* op) const;
  Parameter* Number(const std::string& name, const char* op);
  const Parameter* Number(const std::string& name, const char* op) const;
  int FindState(const std::string& name) const;
  int DefaultIndex() const;
  void WarnOnce(const std::string& key, const std::string& text) const;

  const Transition* ChooseTransition();
  bool ConditionsHold(Transition& t);
  bool ExitTimeReached(float exitTime) const;
  void Enter(int state);
  void ResolveBindings(State& s);
  // Tells every picture a sprite track drives the sprites it may show.
  void AnnounceSprites();
  void ApplyTracks(State& s, float t);
  bool CanContinue(uint64_t serial, bool wasShown) const;

  std::vector<Parameter> params_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::string defaultState_;
  int current_ = -1;      // -1 until the first frame or Play
  float time_ = 0;        // seconds into the current pass
  long passCount_ = 0;    // completed passes of a looping clip
  bool fresh_ = true;     // entered and not advanced yet
  size_t nextEvent_ = 0;  // first event of the current pass not fired yet
  uint64_t serial_ = 0;   // changes on every state entry
  bool registered_ = false;
  bool announced_ = false;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
