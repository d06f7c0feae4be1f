/*
 * Drives a real Runtime through scene loads and frames and checks which callbacks run, in what
 * order and in which frame. Probe components and a RecordingSystem write short strings through
 * Note into one vector, which RuntimeFixture owns and exposes through a global pointer for the
 * length of a test. Most fixture tests build a scene, run a frame to settle it, clear the record,
 * run one more frame and compare the whole list, so an extra or misplaced callback fails as surely
 * as a missing one. The later tests use no record and look at templates, messages, coroutines and
 * fixed steps through return values, fields and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {

// Points at the running fixture's record and is null outside RuntimeFixture tests, when Note drops
// what it is given.
std::vector<std::string>* g_record = nullptr;
void Note(const std::string& s) {
  if (g_record) g_record->push_back(s);
}

// Writes every callback it receives to the shared record.
class Probe : public Component {
 public:
  // The id becomes the prefix of each entry, so a Probe made with "a" writes "a.Update".
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { Note(id_ + ".Awake"); }
  void OnEnable() override { Note(id_ + ".OnEnable"); }
  void OnDisable() override { Note(id_ + ".OnDisable"); }
  void Start() override { Note(id_ + ".Start"); }
  void FixedUpdate() override { Note(id_ + ".FixedUpdate"); }
  // The note is written before the hook runs, so whatever the hook causes comes after this
  // component's own ".Update" entry in the record.
  void Update() override {
    Note(id_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note(id_ + ".OnDestroy"); }
  // Lets a test act from inside a frame. It is empty by default, and calling an empty
  // std::function throws, hence the check in Update.
  std::function<void()> onUpdate;

 private:
  std::string id_;
};

// Gives Derived a Start to inherit and an Update to replace. The class name is written into the
// entry, so the record tells which body ran.
class Base : public Component {
 public:
  void Start() override { Note("Base.Start"); }
  void Update() override { Note("Base.Update"); }
};
class Derived : public Base {
 public:
  void Update() override { Note("Derived.Update"); }
};

// Marks where the system phases fall between the component callbacks; the frame times passed in
// are ignored.
class RecordingSystem : public System {
 public:
  void BeginFrame(float) override { Note("sys.BeginFrame"); }
  void PhysicsStep(float) override { Note("sys.PhysicsStep"); }
  void Animate(float) override { Note("sys.Animate"); }
  void Render() override { Note("sys.Render"); }
};

// A Runtime is a local of the test body, so callbacks made while it is torn down still find a live
// record. TearDown then clears the pointer before the vector itself is destroyed.
struct RuntimeFixture : ::testing::Test {
  std::vector<std::string> record;
  void SetUp() override { g_record = &record; }
  void TearDown() override { g_record = nullptr; }
};

}  // namespace

TEST_F(RuntimeFixture, FrameOrderOfCallbacks) {
  Runtime rt;
  rt.AddSystem(std::make_unique<RecordingSystem>());
  rt.RegisterScene("S", [](Scene& s) {
    s.CreateObject("a")->AddComponent<Probe>("a");
  });
  rt.LoadScene("S");
  // LoadScene only files a request. Applying it here builds the scene without running a frame,
  // which lets creation steps be checked apart from frame steps.
  rt.ApplyPendingLoad();
  // Creation steps run when the scene's build ends, before any frame.
  EXPECT_EQ(record, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  record.clear();
  rt.Frame(1.0f / 60);
  // A frame of 1/60 s holds exactly one fixed step, so FixedUpdate and PhysicsStep appear once
  // each, and components take the fixed step before the system does.
  EXPECT_EQ(record, (std::vector<std::string>{"sys.BeginFrame", "a.Start", "a.FixedUpdate", "sys.PhysicsStep",
                                              "a.Update", "sys.Animate", "sys.Render"}));
}

TEST_F(RuntimeFixture, ObjectCreatedDuringFrameStartsNextFrame) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) { s.CreateObject("a")->AddComponent<Probe>("a"); });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  auto* a = rt.ActiveScene().Find("a")->GetComponent<Probe>();
  // Update runs in both recorded frames. Without this flag the second frame would create another
  // "b" and add its Awake and OnEnable to the expected list.
  bool made = false;
  a->onUpdate = [&] {
    if (made) return;
    made = true;
    Runtime::Current().CreateObject("b")->AddComponent<Probe>("b");
  };
  record.clear();
  rt.Frame(1.0f / 60);
  // b wakes at once, but its first frame step is the next frame, after Start.
  EXPECT_EQ(record, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable"}));
  record.clear();
  rt.Frame(1.0f / 60);
  // Start of the newcomer comes ahead of the fixed steps of all components, yet within each step
  // "b" follows "a" because it was created later.
  EXPECT_EQ(record, (std::vector<std::string>{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update"}));
}

// An object whose OnDestroy destroys another object (a part it made that
// lives on its own): the other object is told and goes too, and the frame
// after runs over a clean component list.
class DestroysCompanion : public Component {
 public:
  // Held as a Ref, which reads as absent once its object has been destroyed, instead of a raw
  // pointer that would dangle.
  Ref<GameObject> companion;
  void OnDestroy() override {
    Note("owner.OnDestroy");
    Runtime::Current().Destroy(companion.Get());
  }
};

// The owner is destroyed between frames, and its OnDestroy asks for the part's destruction while
// the next frame is already removing objects. Both must be gone when that frame returns.
TEST_F(RuntimeFixture, AnObjectDestroyedFromOnDestroyIsToldAndGoes) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    GameObject* owner = s.CreateObject("owner");
    GameObject* part = s.CreateObject("part");
    part->AddComponent<Probe>("part");
    owner->AddComponent<DestroysCompanion>()->companion = part;
  });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  rt.Destroy(rt.ActiveScene().Find("owner"));
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(rt.ActiveScene().Find("part"), nullptr);
  // Only the presence of the entry is checked, not its place in the frame.
  EXPECT_NE(std::find(record.begin(), record.end(), "part.OnDestroy"), record.end());
  record.clear();
  rt.Frame(1.0f / 60);
  // The part's Probe would write FixedUpdate and Update in a live frame and the owner writes only
  // from OnDestroy, so an empty record shows that the part is no longer stepped.
  EXPECT_TRUE(record.empty());
}

TEST_F(RuntimeFixture, DestroyIsDeferredAndHandlesReadAsAbsent) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    s.CreateObject("a")->AddComponent<Probe>("a");
    s.CreateObject("b")->AddComponent<Probe>("b");
  });
  rt.RegisterScene("T", nullptr);
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  GameObject* b = rt.ActiveScene().Find("b");
  // Handles to the object and to its component are both taken while "b" is alive, since each has
  // to turn absent by itself when the object goes.
  Ref<GameObject> bRef = b;
  Ref<Probe> bProbe = b->GetComponent<Probe>();
  auto* a = rt.ActiveScene().Find("a")->GetComponent<Probe>();
  a->onUpdate = [&] { Runtime::Current().Destroy(b); };
  record.clear();
  rt.Frame(1.0f / 60);
  // b still ran this frame (destruction is at the end of the frame), then went.
  EXPECT_EQ(record, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "b.OnDisable",
                                              "b.OnDestroy"}));
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(bProbe);
  EXPECT_EQ(rt.ActiveScene().Find("b"), nullptr);

  Ref<Probe> aRef = a;
  // By now "b" is a dangling pointer. The hook that hands it to Destroy is removed before another
  // frame could run it.
  a->onUpdate = nullptr;
  rt.LoadScene("T");
  rt.Frame(1.0f / 60);
  EXPECT_FALSE(aRef) << "an object of an unloaded scene must read as absent";
}

TEST_F(RuntimeFixture, SubclassStepReplacesInheritedOne) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) { s.CreateObject("d")->AddComponent<Derived>(); });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  // Start is inherited from Base, while Update comes from Derived alone: an overridden step does
  // not also run the base version.
  EXPECT_EQ(record, (std::vector<std::string>{"Base.Start", "Derived.Update"}));
}

// Has no steps of its own.
class Quiet : public Component {};

// Updates twice, then says it has nothing more to do.
class Fading : public Component {
 public:
  void FixedUpdate() override { Note("fading.FixedUpdate"); }
  void Update() override {
    Note("fading.Update");
    // The entry is written before the count is tested, so the second update is still recorded. The
    // first frame brings the count to 1, the second to 2, and the third has no "fading.Update".
    if (++updates == 2) NoMoreUpdates();
  }
  int updates = 0;
};

// Components without a step drop out of it after its first call; the others
// keep their creation order through drop-outs, additions and destruction.
TEST_F(RuntimeFixture, ComponentsWithoutAStepDropOutOfIt) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    s.CreateObject("a")->AddComponent<Probe>("a");
    s.CreateObject("quiet")->AddComponent<Quiet>();
    s.CreateObject("fading")->AddComponent<Fading>();
    s.CreateObject("b")->AddComponent<Probe>("b");
  });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  GameObject* quiet = rt.ActiveScene().Find("quiet");
  // Quiet was called once in the first frame and its inherited empty Update dropped it from the
  // step. A Probe overrides Update, so it stays in.
  EXPECT_TRUE(quiet->GetComponent<Quiet>()->UpdatesDropped());
  EXPECT_FALSE(rt.ActiveScene().Find("a")->GetComponent<Probe>()->UpdatesDropped());
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(record, (std::vector<std::string>{"a.FixedUpdate", "fading.FixedUpdate", "b.FixedUpdate", "a.Update",
                                              "fading.Update", "b.Update"}));
  // Fading has dropped out of Update, not of FixedUpdate.
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(record, (std::vector<std::string>{"a.FixedUpdate", "fading.FixedUpdate", "b.FixedUpdate", "a.Update",
                                              "b.Update"}));
  // A component added to an object whose other one dropped out is called.
  quiet->AddComponent<Probe>("late");
  rt.Destroy(rt.ActiveScene().Find("a"));
  // Settles both changes: "late" gets its Start and "a" is removed. The record is cleared
  // afterwards so that the next frame shows only the steady order.
  rt.Frame(1.0f / 60);
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(record, (std::vector<std::string>{"fading.FixedUpdate", "b.FixedUpdate", "late.FixedUpdate", "b.Update",
                                              "late.Update"}));
  // Hidden and shown again: still called, in the same place.
  rt.ActiveScene().Find("b")->SetActive(false);
  // Runs a whole frame with "b" hidden, so the check below covers a real absence from the steps
  // and not merely two flag changes between frames.
  rt.Frame(1.0f / 60);
  rt.ActiveScene().Find("b")->SetActive(true);
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(record, (std::vector<std::string>{"fading.FixedUpdate", "b.FixedUpdate", "late.FixedUpdate", "b.Update",
                                              "late.Update"}));
}

TEST_F(RuntimeFixture, ReloadDiscardsObjectsExceptSurvivors) {
  Runtime rt;
  int builds = 0;
  rt.RegisterScene("S", [&](Scene& s) {
    ++builds;
    s.CreateObject("level");
    // Only the first build makes a keeper. A second one made by the reload would leave two objects
    // of that name, and the lookup by name at the end could not tell survival from replacement.
    if (builds == 1) Runtime::Current().DontDestroyOnLoad(s.CreateObject("keeper"));
  });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  Runtime::Current().CreateObject("made-at-runtime");
  // The lookup goes through the runtime because a survivor lives outside the active scene.
  Ref<GameObject> keeper = rt.Find("keeper");
  Ref<GameObject> level = rt.ActiveScene().Find("level");
  rt.ReloadScene();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(level);
  EXPECT_EQ(rt.ActiveScene().Find("made-at-runtime"), nullptr);
  // One object remains in the active scene, the newly built "level". The keeper is not counted, as
  // it belongs to the surviving scene.
  EXPECT_EQ(rt.ActiveScene().Objects().size(), 1u);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper.Get(), rt.Find("keeper"));
}

TEST_F(RuntimeFixture, LoadingUnknownSceneLogsAndChangesNothing) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) { s.CreateObject("x"); });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  // Capturing starts after the good load, so the error found below comes from the request for
  // "Nowhere".
  LogCapture log;
  rt.LoadScene("Nowhere");
  rt.Frame(1.0f / 60);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Nowhere"));
  EXPECT_EQ(rt.ActiveSceneName(), "S");
  EXPECT_NE(rt.ActiveScene().Find("x"), nullptr);
  // Only the load of "S" is counted; a refused request leaves the count alone.
  EXPECT_EQ(rt.SceneLoadCount(), 1);
}

TEST_F(RuntimeFixture, LoadRequestedDuringFrameTakesEffectBetweenFrames) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) { s.CreateObject("a")->AddComponent<Probe>("a"); });
  rt.RegisterScene("T", [](Scene& s) { s.CreateObject("t"); });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  auto* a = rt.ActiveScene().Find("a")->GetComponent<Probe>();
  // The name is noted straight after the request, from within the same callback. Recording "S"
  // shows that the active scene does not change under code that is still running.
  a->onUpdate = [&] {
    Runtime::Current().LoadScene("T");
    Note(Runtime::Current().ActiveSceneName());
  };
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(rt.ActiveSceneName(), "S");
  EXPECT_NE(std::find(record.begin(), record.end(), "S"), record.end());
  // The pending request is applied by this frame, which leaves "T" active when it returns.
  rt.Frame(1.0f / 60);
  EXPECT_EQ(rt.ActiveSceneName(), "T");
}

TEST_F(RuntimeFixture, ShownAndHiddenCallbacksFollowTheHierarchy) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    GameObject* p = s.CreateObject("p");
    GameObject* c = s.CreateObject("c");
    c->transform().SetParent(&p->transform());
    c->AddComponent<Probe>("c");
  });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  GameObject* p = rt.ActiveScene().Find("p");
  GameObject* c = rt.ActiveScene().Find("c");
  record.clear();
  // Of the four changes that follow, two alter whether "c" is visible. Hiding "p" gives OnDisable,
  // hiding "c" itself changes nothing, showing "p" leaves "c" hidden by its own flag, and showing
  // "c" gives OnEnable.
  p->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  c->SetActive(false);  // already hidden through the parent: no second callback
  p->SetActive(true);   // child still hidden itself
  c->SetActive(true);
  EXPECT_EQ(record, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(record, (std::vector<std::string>{"c.FixedUpdate", "c.Update"}));
}

TEST_F(RuntimeFixture, HiddenComponentStartsOnlyWhenShown) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    GameObject* o = s.CreateObject("o");
    o->AddComponent<Probe>("o");
    // The object is hidden during the build, before the creation steps run. Awake therefore still
    // comes, but OnEnable and Start wait until the object is shown.
    o->SetActive(false);
  });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  EXPECT_EQ(record, (std::vector<std::string>{"o.Awake"}));
  record.clear();
  rt.ActiveScene().Find("o")->SetActive(true);
  rt.Frame(1.0f / 60);
  // OnEnable is caused by SetActive, ahead of the frame; the other three entries come from the
  // frame itself, which starts the component and steps it at once.
  EXPECT_EQ(record, (std::vector<std::string>{"o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update"}));
}

// A component that waited for several frames starts on the frame after it
// becomes active and enabled, whichever way that happens.
// A component joins the frame steps only when it starts; then it takes its
// place in creation order, however late it starts (shown after the others,
// moved to the surviving scene), and one made during a frame waits for its
// Start in the next.
TEST_F(RuntimeFixture, LateStartersStepInCreationOrder) {
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    GameObject* a = s.CreateObject("a");
    a->AddComponent<Probe>("a");
    a->SetActive(false);
    s.CreateObject("b")->AddComponent<Probe>("b");
    GameObject* c = s.CreateObject("c");
    c->AddComponent<Probe>("c");
    c->SetActive(false);
    s.CreateObject("d")->AddComponent<Probe>("d");
  });
  rt.LoadScene("S");
  rt.Frame(1.0f / 60);
  Scene& scene = rt.ActiveScene();
  // Reduces the record to Update entries. The suffix has seven characters including the dot, so
  // "b.FixedUpdate", which ends in "dUpdate", does not match. The size test comes first because
  // the unsigned subtraction would wrap for shorter entries.
  auto steps = [&] {
    std::vector<std::string> out;
    for (const std::string& r : record)
      if (r.size() > 7 && r.compare(r.size() - 7, 7, ".Update") == 0) out.push_back(r);
    return out;
  };
  record.clear();
  rt.Frame(1.0f / 60);
  // Only "b" and "d" have started; "a" and "c" were hidden while the scene was being built.
  EXPECT_EQ(steps(), (std::vector<std::string>{"b.Update", "d.Update"}));
  scene.Find("c")->SetActive(true);
  record.clear();
  rt.Frame(1.0f / 60);
  // Although "c" started a frame after "d", it was created before it and so steps between "b" and
  // "d".
  EXPECT_EQ(steps(), (std::vector<std::string>{"b.Update", "c.Update", "d.Update"}));
  EXPECT_EQ(record.front(), "c.Start");
  // Shown during a frame step: its Start waits for the next frame.
  scene.Find("b")->GetComponent<Probe>()->onUpdate = [&] { scene.Find("a")->SetActive(true); };
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(steps(), (std::vector<std::string>{"b.Update", "c.Update", "d.Update"}));
  scene.Find("b")->GetComponent<Probe>()->onUpdate = nullptr;
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(steps(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
  // A survivor steps with the surviving scene, before the active one.
  rt.DontDestroyOnLoad(scene.Find("d"));
  // Created after the move, so it joins the active scene at the end: "d" leads from the surviving
  // scene, then "a", "b", "c" and "e" follow in creation order.
  GameObject* e = rt.CreateObject("e");
  e->AddComponent<Probe>("e");
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(steps(), (std::vector<std::string>{"d.Update", "a.Update", "b.Update", "c.Update", "e.Update"}));
  // A component destroyed is out of the steps from the next frame.
  rt.Destroy(scene.Find("b")->GetComponent<Probe>());
  // Lets the destruction of the component take effect. Only the Probe goes; the object "b" itself
  // was not asked to be destroyed.
  rt.Frame(1.0f / 60);
  record.clear();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(steps(), (std::vector<std::string>{"d.Update", "a.Update", "c.Update", "e.Update"}));
}

TEST_F(RuntimeFixture, WaitingComponentStartsOnceReadyWhicheverWay) {
  struct Case {
    const char* name;
    // One case is a pair: hide is called while the scene is being built, and show undoes the block
    // between two frames. Both take the same arguments so that the loop can treat all cases alike.
    std::function<void(GameObject& parent, GameObject& child, Probe& probe)> hide, show;
  };
  const std::vector<Case> cases = {
      {"own object shown", [](GameObject&, GameObject& c, Probe&) { c.SetActive(false); },
       [](GameObject&, GameObject& c, Probe&) { c.SetActive(true); }},
      {"parent shown", [](GameObject& p, GameObject&, Probe&) { p.SetActive(false); },
       [](GameObject& p, GameObject&, Probe&) { p.SetActive(true); }},
      {"component enabled", [](GameObject&, GameObject&, Probe& probe) { probe.SetEnabled(false); },
       [](GameObject&, GameObject&, Probe& probe) { probe.SetEnabled(true); }},
      {"moved out of a hidden parent", [](GameObject& p, GameObject&, Probe&) { p.SetActive(false); },
       [](GameObject&, GameObject& c, Probe&) { c.transform().SetParent(nullptr); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The record belongs to the fixture and is shared by all cases, so entries from the previous
    // case, its teardown included, are dropped here.
    record.clear();
    Runtime rt;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Probe* probe = nullptr;
    // The builder runs only when the load is applied, in the first of the three frames below. It
    // captures by reference to fill in the pointers that the rest of the case uses.
    rt.RegisterScene("S", [&](Scene& s) {
      parent = s.CreateObject("parent");
      child = s.CreateObject("child");
      child->transform().SetParent(&parent->transform());
      probe = child->AddComponent<Probe>("c");
      k.hide(*parent, *child, *probe);
    });
    rt.LoadScene("S");
    rt.RunFrames(3);
    // Something else joining the list on the way must not start it early.
    rt.ActiveScene().CreateObject("other")->AddComponent<Probe>("x");
    rt.Frame(1.0f / 60);
    EXPECT_EQ(std::count(record.begin(), record.end(), "c.Start"), 0) << ::testing::PrintToString(record);
    // The newcomer's Start proves that this frame did start waiting components, so the zero count
    // for "c" is not just a frame in which nothing was started.
    EXPECT_EQ(std::count(record.begin(), record.end(), "x.Start"), 1);
    record.clear();
    k.show(*parent, *child, *probe);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(std::count(record.begin(), record.end(), "c.Start"), 1);
  }
}

TEST(Templates, InstantiateRunsBuilderThenCreationSteps) {
  Runtime rt;
  rt.RegisterScene("S", nullptr);
  rt.LoadScene("S");
  rt.ApplyPendingLoad();
  // The field defaults tell the failures apart: seenInAwake stays -1 if Awake never ran and would
  // be 10 if Awake ran before the builder set the speed. The expected 4 means that it ran after.
  struct Speed : Component {
    float speed = 10;
    float seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  Templates::Register("Test/Thing", [](GameObject& root) {
    root.transform().SetPosition({1, 2, 0});
    root.AddComponent<Speed>()->speed = 4;  // set before Awake runs
  });
  GameObject* o = rt.Instantiate("Test/Thing");
  ASSERT_NE(o, nullptr);
  // The object is named after the part of the template path behind the slash.
  EXPECT_EQ(o->name, "Thing");
  EXPECT_EQ(o->transform().Position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(o->GetComponent<Speed>()->seenInAwake, 4);
  LogCapture log;
  EXPECT_EQ(rt.Instantiate("Test/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Test/Missing"));
  // Templates are registered through the class and not through rt, so the entry is removed here to
  // keep it from later tests.
  Templates::Clear();
}

TEST(Messages, OptionalDropsSilentlyRequiredLogs) {
  Runtime rt;
  rt.RegisterScene("S", nullptr);
  rt.LoadScene("S");
  rt.ApplyPendingLoad();
  GameObject* o = rt.CreateObject("target");
  struct Receiver : Component {
    int got = -1;
    Receiver() {
      // Binding in the constructor makes the component able to receive as soon as AddComponent
      // returns, with no frame run in this test.
      BindOperation("Dead", [this](const Value& v) { got = AsInt(v); });
    }
  };
  auto* r1 = o->AddComponent<Receiver>();
  auto* r2 = o->AddComponent<Receiver>();
  // The result is the number of receivers reached. Both components on the object get the message,
  // not just the first.
  EXPECT_EQ(o->SendMessage("Dead", 2, SendMessageOptions::RequireReceiver), 2);
  EXPECT_EQ(r1->got, 2);
  EXPECT_EQ(r2->got, 2);

  GameObject* empty = rt.CreateObject("wall");
  LogCapture log;
  // With default options a message nobody takes returns 0 and logs nothing. The required form
  // below also returns 0, but reports the name of the message as an error.
  EXPECT_EQ(empty->SendMessage("Dead", 1), 0);
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(empty->SendMessage("Dead", 1, SendMessageOptions::RequireReceiver), 0);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Dead"));
}

namespace {
// Notes the game time at its start and after each wait. It writes through a pointer across several
// frames, so the vector must stay alive as long as the routine can be resumed.
Routine WaitTwice(std::vector<double>* times) {
  times->push_back(Runtime::Current().Time());
  co_await WaitForSeconds{0.5f};
  times->push_back(Runtime::Current().Time());
  co_await WaitForSeconds{0.5f};
  times->push_back(Runtime::Current().Time());
}
}  // namespace

TEST(Routines, WaitSecondsOfGameTimeAndStopWithOwner) {
  Runtime rt;
  rt.RegisterScene("S", nullptr);
  rt.LoadScene("S");
  rt.ApplyPendingLoad();
  GameObject* o = rt.CreateObject("o");
  // A plain Component is enough here, as it serves only as the routine's owner.
  auto* c = o->AddComponent<Component>();
  std::vector<double> times;
  c->StartCoroutine(WaitTwice(&times));
  ASSERT_EQ(times.size(), 1u);  // runs up to its first wait at once
  // 29 frames make about 0.483 s, still short of the 0.5 s wait; the next frame completes it.
  rt.RunFrames(29, 1.0f / 60);
  EXPECT_EQ(times.size(), 1u);
  rt.RunFrames(1, 1.0f / 60);  // 30 frames = 0.5 s
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1], 0.5, 1e-6);
  rt.RunFrames(30, 1.0f / 60);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[2], 1.0, 1e-6);
  // A routine that has run to its end is no longer counted.
  EXPECT_EQ(rt.RoutineCount(), 0u);

  std::vector<double> other;
  c->StartCoroutine(WaitTwice(&other));
  rt.Destroy(o);
  // One second of frames would be enough for both waits, so the single entry, written when the
  // routine was started, shows that destroying the owner's object stopped it.
  rt.RunFrames(60, 1.0f / 60);
  EXPECT_EQ(other.size(), 1u);
  EXPECT_EQ(rt.RoutineCount(), 0u);
}

TEST(FixedStep, AccumulatesFrameTime) {
  Runtime rt;
  struct Counter : System {
    int steps = 0;
    void PhysicsStep(float) override { ++steps; }
  };
  auto* counter = rt.AddSystem(std::make_unique<Counter>());
  rt.RegisterScene("S", nullptr);
  rt.LoadScene("S");
  rt.RunFrames(60, 1.0f / 60);
  // The counts are exact, so summing frame times must not lose or add a step through rounding: one
  // second gives 60 steps of 1/60 s.
  EXPECT_EQ(counter->steps, 60);
  rt.RunFrames(60, 1.0f / 120);  // half-length frames: a step every other frame
  // 60 frames of 1/120 s add half a second, or 30 steps, which takes the total from 60 to 90.
  EXPECT_EQ(counter->steps, 90);
  rt.RunFrames(1, 1.0f / 20);  // a long frame catches up with several steps
  // 1/20 s is three steps of 1/60 s, all run within the one frame, so the total goes from 90 to
  // 93.
  EXPECT_EQ(counter->steps, 93);
}
