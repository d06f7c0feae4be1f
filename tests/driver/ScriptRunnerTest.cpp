/*
 * Runs small command scripts against a live game session and checks what the game received, what
 * it did and which JSON lines came out. Driven owns the session, a clock with a fixed start and a
 * scene of widgets at known places; its Run parses a script, steps runner and runtime together
 * frame by frame, and keeps the output. Recorder logs input from inside the scene, and the buttons
 * count their clicks. A scene or level has to be opened before a script runs. Input log, click
 * counts and runtime frames carry on from one Run to the next in the same Driven, while the output
 * starts afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/PlaySession.h"
#include "driver/FrameClock.h"
#include "driver/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Vector2;

// What finger 0, the back key and the keys did in each frame.
struct Seen {
  std::string what;  // "down", "move", "held", "up", "back", "enter", "backspace", "text:..."
  // In screen pixels with y growing downwards; stays zero for keys and text, which have no place.
  Vector2 at;
  // The runtime's frame number, not the runner's count.
  long frame;
};

// The log belongs to Driven and must outlive this component. One frame can add several entries, in
// the order touches, back, enter, backspace, text.
class Recorder : public eng::Component {
 public:
  std::vector<Seen>* log = nullptr;
  void Update() override {
    const long f = eng::Runtime::Current().FrameCount();
    for (int i = 0; i < eng::Input::TouchCount(); ++i) {
      eng::Touch t = eng::Input::GetTouch(i);
      if (t.fingerId != 0) continue;
      // Phases other than began, moved and ended are logged as "held", such as a finger that rests
      // between two commands.
      const char* phase = t.phase == eng::TouchPhase::Began   ? "down"
                          : t.phase == eng::TouchPhase::Moved ? "move"
                          : t.phase == eng::TouchPhase::Ended ? "up"
                                                              : "held";
      log->push_back({phase, t.position, f});
    }
    if (eng::Input::GetBackDown()) log->push_back({"back", {}, f});
    if (eng::Input::GetKeyDown(eng::Key::Return)) log->push_back({"enter", {}, f});
    if (eng::Input::GetKeyDown(eng::Key::Backspace)) log->push_back({"backspace", {}, f});
    if (!eng::Input::TextInputThisFrame().empty()) log->push_back({"text:" + eng::Input::TextInputThisFrame(), {}, f});
  }
};

// Shows "Ready" 30 frames after the scene starts.
class LateLabel : public eng::Component {
 public:
  eng::Ref<eng::Text> text;
  int frames = 0;
  void Update() override {
    // Equality makes this fire once, in the 30th update, and the label is left alone afterwards.
    if (++frames == 30)
      if (eng::Text* t = text.Get()) t->SetText("Ready");
  }
};

// Slides its widget 40 px a frame to the right for 20 frames.
class Slide : public eng::Component {
 public:
  int frames = 0;
  void Update() override {
    // The old count is compared, so exactly 20 steps are made: 20 * 40 = 800 px, which takes the
    // Moving button from x 20 to x 820.
    if (frames++ < 20) eng::RectTransform::Of(gameObject())->anchoredPosition.x += 40;
  }
};

// Opens two links when it starts, as the game's mail and store buttons do.
class OpensLinkOnStart : public eng::Component {
 public:
  void Start() override {
    eng::UrlOpener::OpenURL("mailto:a@b.c");
    eng::UrlOpener::OpenURL("https://example.org/x");
  }
};

// Button listeners hold pointers to these counters, so the struct has to stay where it is while
// the scene lives.
struct Clicks {
  int go = 0, left = 0, right = 0, covered = 0, moving = 0;
};

// A session on the game's content plus a small scene of widgets with known
// places, and a camera whose world centre is the screen's centre.
class Driven {
 public:
  // Registers the scene without opening it. The scene builder captures `this`, so a Driven must
  // not be copied or moved. Time starts at noon on 1 January 2027, which the clock test counts
  // from.
  explicit Driven(bool pictures = false) : session_(Options(pictures)) {
    clock = FrameClock::Install(session_.runtime(), eng::DateTime(2027, 1, 1, 12, 0, 0));
    session_.runtime().RegisterScene("DriverTest", [this](eng::Scene& scene) { Build(scene); });
  }

  eng::Runtime& runtime() { return session_.runtime(); }
  PlaySession& session() { return session_; }

  // LoadScene leaves a pending load; applying it here spends no frame, so frame counting begins
  // with the first Run.
  void OpenTestScene() {
    runtime().LoadScene("DriverTest");
    runtime().ApplyPendingLoad();
  }

  // Runs a script to its end; the output lines land in `out`.
  int Run(const std::string& text, const std::string& dataFolder = "") {
    const script::Script s = script::ParseScript(text);
    // The message is read only when parsing failed, as there is no error to read otherwise. A bad
    // script is reported but does not stop the run.
    EXPECT_TRUE(s.Ok()) << (s.Ok() ? "" : s.error->message);
    ScriptHost host;
    host.runtime = &runtime();
    host.input = &session_.input();
    host.clock = clock;
    host.dataFolder = dataFolder;
    // A session without pictures may have no render system; the screenshot hook then stays empty.
    if (eng::RenderSystem* r = session_.render())
      host.screenshot = [r](const std::string& path) { return r->SaveScreenshot(path); };
    // Makes out[0] the first line of this run, whatever earlier runs printed.
    out.clear();
    ScriptRunner runner(s.commands, host, [this](const std::string& line) { out.push_back(line); });
    // The order matters: BeforeFrame decides whether another frame is due and prepares it, the
    // game runs that frame, and AfterFrame looks at its outcome.
    while (runner.BeforeFrame()) {
      // A fixed step keeps game time tied to the frame count and not to the speed of the machine.
      runtime().Frame(1.0f / 60.0f);
      runner.AfterFrame();
    }
    // Comes before the exit code and the frame count are read, and closes the output with the
    // result line.
    runner.Finish();
    frames = runner.Frames();
    // Read while the runner still exists, so this is the clipboard as the script left it, whatever
    // the runner's end does to it.
    clipboardAtEnd = eng::Clipboard::GetText();
    return runner.ExitCode();
  }

  std::vector<Seen> seen;
  Clicks clicks;
  std::vector<std::string> out;
  // Frames of the latest run alone, including the one that runs before its first command.
  long frames = 0;
  std::string clipboardAtEnd;
  FrameClock* clock = nullptr;
  eng::Ref<eng::InputField> field;

 private:
  static PlaySession::Options Options(bool pictures) {
    PlaySession::Options o;
    o.pictures = pictures;
    return o;
  }

  // The anchor {0, 1} is the parent's top-left corner, so {20, -20} with a size of 160 x 60 covers
  // x 20 to 180 and 20 to 80 px below the top. A null counter leaves the button without a
  // listener.
  eng::Button* ButtonAt(eng::GameObject* parent, const std::string& name, const std::string& label, Vector2 pos,
                        int* counter) {
    eng::Button* b = eng::UIFactory::CreateButton(parent, name, label);
    eng::RectTransform::Of(b->gameObject())->Place({0, 1}, pos, {160, 60});
    if (counter) b->onClick.AddListener([counter] { ++*counter; });
    return b;
  }

  void Build(eng::Scene& scene) {
    eng::GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = eng::Camera::MainCameraTag;
    cam->transform().SetPosition({0, 0, -10});
    // Half the view's height is 3.6 units, so 720 px / 7.2 = 100 px a unit.
    cam->AddComponent<eng::Camera>()->SetOrthographicSize(3.6f);  // 100 px a unit on 1280 x 720
    scene.CreateObject("Recorder")->AddComponent<Recorder>()->log = &seen;

    eng::GameObject* canvas = eng::UIFactory::CreateCanvas(scene, "Canvas", {1280, 720}, 0.5f);
    // Positions: top-left corners, y down from the top (pivot at the top-left).
    ButtonAt(canvas, "GoButton", "Go", {20, -20}, &clicks.go);
    // Two parents let two buttons share the name and label "Twice", so that a path such as
    // Left/Twice is needed to tell them apart. Both parents fill the canvas, which keeps the
    // buttons' positions measured from the screen's corner.
    eng::GameObject* left = eng::UIFactory::CreateRect(canvas, "Left")->gameObject();
    eng::GameObject* right = eng::UIFactory::CreateRect(canvas, "Right")->gameObject();
    eng::RectTransform::Of(left)->StretchToParent();
    eng::RectTransform::Of(right)->StretchToParent();
    ButtonAt(left, "Twice", "Twice", {200, -20}, &clicks.left);
    ButtonAt(right, "Twice", "Twice", {380, -20}, &clicks.right);
    // This and the next two buttons are unclickable for different reasons: Off is shown but
    // disabled, Gone is inactive, and Faded is active but has a group alpha of 0.
    ButtonAt(canvas, "Off", "Off", {560, -20}, nullptr)->SetInteractable(false);
    ButtonAt(canvas, "Gone", "Gone", {740, -20}, nullptr)->gameObject()->SetActive(false);
    eng::Button* faded = ButtonAt(canvas, "Faded", "Faded", {920, -20}, nullptr);
    faded->gameObject()->AddComponent<eng::CanvasGroup>()->alpha = 0;
    ButtonAt(canvas, "Moving", "Moving", {20, -300}, &clicks.moving)->gameObject()->AddComponent<Slide>();

    eng::InputField* f = eng::UIFactory::CreateInputField(canvas, "NameField", "Name");
    eng::RectTransform::Of(f->gameObject())->Place({0, 1}, {20, -120}, {400, 60});
    field = f;

    eng::Text* hello = eng::UIFactory::CreateText(canvas, "Hello", "Hello there", 24);
    eng::RectTransform::Of(hello->gameObject())->Place({0, 1}, {20, -200}, {300, 40});
    eng::Text* ghost = eng::UIFactory::CreateText(canvas, "Ghost", "Ghost", 24);
    // Active and in place but fully transparent, so its text must not count as shown.
    ghost->color.a = 0;
    eng::RectTransform::Of(ghost->gameObject())->Place({0, 1}, {340, -200}, {300, 40});
    eng::Text* off = eng::UIFactory::CreateText(canvas, "Offscreen", "Offscreen", 24);
    // Starts at x 2000, past the right edge of the 1280 px wide screen.
    eng::RectTransform::Of(off->gameObject())->Place({0, 1}, {2000, -200}, {300, 40});
    // A viewport that shows only its top 40 px: the second line is clipped.
    eng::RectTransform* port = eng::UIFactory::CreateRect(canvas, "Viewport");
    port->Place({0, 1}, {20, -600}, {300, 40});
    port->gameObject()->AddComponent<eng::Mask>();
    eng::Text* inside = eng::UIFactory::CreateText(port->gameObject(), "Inside", "Inside", 24);
    eng::RectTransform::Of(inside->gameObject())->Place({0, 1}, {0, 0}, {300, 40});
    eng::Text* clipped = eng::UIFactory::CreateText(port->gameObject(), "Clipped", "Clipped", 24);
    // Begins 50 px down in a viewport 40 px high, so no part of it is left by the mask.
    eng::RectTransform::Of(clipped->gameObject())->Place({0, 1}, {0, -50}, {300, 40});
    eng::Text* late = eng::UIFactory::CreateText(canvas, "Late", "", 24);
    eng::RectTransform::Of(late->gameObject())->Place({0, 1}, {660, -200}, {300, 40});
    // The label starts empty, and so is missing from the list of shown labels until it is set.
    late->gameObject()->AddComponent<LateLabel>()->text = late;

    // The covered button sits under a sheet that takes the taps.
    ButtonAt(canvas, "Covered", "Covered", {800, -400}, &clicks.covered);
    // Created after the button, so it lies on top. It spans x 780 to 1080 and y 380 to 580, around
    // the button's 800 to 960 and 400 to 460; being translucent, it leaves the button's label
    // visible.
    eng::Image* sheet = eng::UIFactory::CreateImage(canvas, "Sheet", "", {0, 0, 0, 0.3f});
    eng::RectTransform::Of(sheet->gameObject())->Place({0, 1}, {780, -380}, {300, 200});
  }

  // As the last member it is destroyed first, while the log and counters that its scene's
  // components and listeners point to still exist.
  PlaySession session_;
};

// Builds the closing line, for example {"result":"pass","frames":16,"scene":"DriverTest"}. Its
// arguments go in unescaped, so pass plain words.
std::string Result(const std::string& result, long frames, const std::string& scene) {
  return "{\"result\":\"" + result + "\",\"frames\":" + std::to_string(frames) + ",\"scene\":\"" + scene + "\"}";
}

}  // namespace

TEST(ScriptRunner, PointerCommandsDeliverFingerZeroFrameByFrame) {
  Driven d;
  d.OpenTestScene();
  // The first frame builds the scene; frame numbers below are the runtime's.
  EXPECT_EQ(d.Run("tap 100 200\n"
                  "press 10 20\n"
                  "move 30 40\n"
                  "release\n"
                  "drag 0 0 100 50 2\n"
                  "tapw 1 -1\n"
                  "dragw 0 0 2 0 2\n"),
            0);
  struct Want {
    const char* what;
    Vector2 at;
  };
  // A drag of n steps gives one down, n evenly spaced moves and one up at the end point, each in
  // its own frame: 0,0 to 100,50 in 2 steps passes 50,25. World y points up, so -1 lands 100 px
  // below the centre, at 360 + 100 = 460.
  const Want want[] = {
      {"down", {100, 200}}, {"up", {100, 200}},                                             // tap
      {"down", {10, 20}},   {"move", {30, 40}},   {"up", {30, 40}},                         // press, move, release
      {"down", {0, 0}},     {"move", {50, 25}},   {"move", {100, 50}},  {"up", {100, 50}},  // drag in 2 steps
      {"down", {740, 460}}, {"up", {740, 460}},  // world (1, -1), 100 px a unit
      {"down", {640, 360}}, {"move", {740, 360}}, {"move", {840, 360}}, {"up", {840, 360}},
  };
  // Asserted first because the loop indexes both lists by the same number.
  ASSERT_EQ(d.seen.size(), std::size(want));
  for (size_t i = 0; i < d.seen.size(); ++i) {
    EXPECT_EQ(d.seen[i].what, want[i].what) << i;
    EXPECT_NEAR(d.seen[i].at.x, want[i].at.x, 0.01f) << i;
    EXPECT_NEAR(d.seen[i].at.y, want[i].at.y, 0.01f) << i;
    if (i > 0) {
      EXPECT_EQ(d.seen[i].frame, d.seen[i - 1].frame + 1) << "one event a frame, none skipped: " << i;
    }
  }
  EXPECT_EQ(d.seen.front().frame, 1) << "the script starts after the first frame";
  // 1 + tap 2 + press/move/release 3 + drag 4 + tapw 2 + dragw 4.
  EXPECT_EQ(d.frames, 16);
  EXPECT_EQ(d.out.back(), Result("pass", 16, "DriverTest"));
}

// The host is filled in by hand here because Run does not set a window size.
TEST(ScriptRunner, ScriptPixelsAreWindowPixelsScaledToTheScreen) {
  Driven d;
  d.OpenTestScene();
  const script::Script s = script::ParseScript("tap 640 360\n");
  ScriptHost host;
  host.runtime = &d.runtime();
  host.input = &d.session().input();
  // The screen is 1280 x 720, so each script pixel counts double: 640, 360 arrives as 1280, 720.
  host.windowWidth = 640;  // a window of half the screen's pixels
  host.windowHeight = 360;
  ScriptRunner runner(s.commands, host, [](const std::string&) {});
  while (runner.BeforeFrame()) {
    d.runtime().Frame(1.0f / 60.0f);
    runner.AfterFrame();
  }
  ASSERT_FALSE(d.seen.empty());
  EXPECT_NEAR(d.seen[0].at.x, 1280, 0.01f);
  EXPECT_NEAR(d.seen[0].at.y, 720, 0.01f);
}

TEST(ScriptRunner, ClickFindsOneShownInteractableWidgetByLabelOrName) {
  struct Case {
    const char* script;
    int exit;
    // A passing command prints nothing, so for a passing script the first line is already the
    // result; otherwise it is the failure.
    const char* fragment;  // of the output's first line
  };
  // Go is a label and GoButton a name, and either will do. A text that fits two widgets fails and
  // lists both with their paths, where clicking the first would hide the mistake.
  const Case cases[] = {
      {"click Go\n", 0, "\"result\":\"pass\""},
      {"click GoButton\n", 0, "\"result\":\"pass\""},
      {"click Left/Twice\n", 0, "\"result\":\"pass\""},
      {"click Twice\n", 1,
       "\"failed\":\"2 widgets are labelled or named \\\"Twice\\\"\",\"seen\":\"Left/Twice \\\"Twice\\\", Right/Twice "
       "\\\"Twice\\\"\""},
      {"click Nothing\n", 1, "\"failed\":\"no visible, interactable widget is labelled or named \\\"Nothing\\\"\""},
      {"click Off\n", 1, "no visible, interactable widget"},
      {"click Gone\n", 1, "no visible, interactable widget"},
      {"click Faded\n", 1, "no visible, interactable widget"},
      {"click Covered\n", 1, "Covered \\\"Covered\\\" (covered)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new session for each case, so that clicks and output start from nothing.
    Driven d;
    d.OpenTestScene();
    EXPECT_EQ(d.Run(c.script), c.exit);
    ASSERT_FALSE(d.out.empty());
    EXPECT_NE(d.out[0].find(c.fragment), std::string::npos) << d.out[0];
    // Checked in each case: the covered button must not get a click, not even when the script asks
    // for it.
    EXPECT_EQ(d.clicks.covered, 0);
  }
  Driven d;
  d.OpenTestScene();
  EXPECT_EQ(d.Run("click Go\nclick Left/Twice\nclick Right/Twice\nclick Go\n"), 0);
  EXPECT_EQ(d.clicks.go, 2);
  EXPECT_EQ(d.clicks.left, 1);
  EXPECT_EQ(d.clicks.right, 1);
}

TEST(ScriptRunner, ClickWaitsForAMovingWidgetToHoldStill) {
  Driven d;
  d.OpenTestScene();
  EXPECT_EQ(d.Run("click Moving\n"), 0);
  EXPECT_EQ(d.clicks.moving, 1) << "a tap while it slides would have missed";
  // The slide lasts 20 frames, so a shorter run would mean that the tap did not wait for it.
  EXPECT_GE(d.frames, 20);
}

TEST(ScriptRunner, KeysAndTypingReachTheFocusedField) {
  Driven d;
  d.OpenTestScene();
  // The click comes first to give the field the focus. Then "abc" loses its last letter to
  // Backspace, and "ab" plus "d e" makes "abd e".
  EXPECT_EQ(d.Run("click NameField\n"
                  "type \"abc\"\n"
                  "key Backspace\n"
                  "type \"d e\"\n"
                  "key Enter\n"
                  "key Escape\n"),
            0);
  eng::InputField* f = d.field.Get();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetText(), "abd e");
  std::vector<std::string> keys;
  // Leaves out what the opening click produces. A "move" is kept on purpose in the comparison, as
  // a click should not drag.
  for (const Seen& s : d.seen)
    if (s.what != "down" && s.what != "up" && s.what != "held") keys.push_back(s.what);
  // Escape reaches the game as the back key.
  EXPECT_EQ(keys, (std::vector<std::string>{"text:abc", "backspace", "text:d e", "enter", "back"}));
}

TEST(ScriptRunner, ClipboardHoldsTheScriptsTextOrFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "level.json", "{\"objects\":[]}\n");
  Driven d;
  d.OpenTestScene();
  EXPECT_EQ(d.Run("clipboard \"first\"\n"), 0);
  EXPECT_EQ(d.clipboardAtEnd, "first");

  script::Script s = script::ParseScript("clipboard-file level.json\nclick NameField\nwait 2\n");
  ASSERT_TRUE(s.Ok());
  // Files are looked up in the given folder before the runner is made, so a missing one is found
  // before any frame runs. The error pointer may be null when the caller does not want the
  // details.
  ASSERT_TRUE(ScriptRunner::ReadFiles(s.commands, dir.Path(), nullptr));
  ScriptHost host;
  host.runtime = &d.runtime();
  host.input = &d.session().input();
  std::string inField;
  {
    // The runner lives in this inner block, and the paste below happens before it ends, while the
    // script's clipboard text is still in place.
    ScriptRunner runner(s.commands, host, [](const std::string&) {});
    while (runner.BeforeFrame()) {
      d.runtime().Frame(1.0f / 60.0f);
      runner.AfterFrame();
    }
    d.field.Get()->Paste();  // what the editor's import button does
    inField = d.field.Get()->GetText();
  }
  EXPECT_EQ(inField, "{\"objects\":[]} ") << "the file's text, its line break a space in a one-line field";

  script::ParseError error;
  script::Script missing = script::ParseScript("wait 1\nclipboard-file nothing.json\n");
  EXPECT_FALSE(ScriptRunner::ReadFiles(missing.commands, dir.Path(), &error));
  // The line number is the command's place in the script, not in the file it names.
  EXPECT_EQ(error.line, 2);
  EXPECT_NE(error.message.find("nothing.json"), std::string::npos);
}

TEST(ScriptRunner, TheWallClockMovesWithFramesAndJumps) {
  Driven d;
  d.OpenTestScene();
  // The frame before the first command plus 59 waited ones make 60, one second exactly.
  EXPECT_EQ(d.Run("wait 59\n"), 0);
  // 60 frames of 1/60 s, summed without rounding each one.
  EXPECT_EQ(eng::Clock::Now(), eng::DateTime(2027, 1, 1, 12, 0, 1));
  // Each run starts with one frame: 61 frames so far.
  EXPECT_EQ(d.Run("clock +1h\nclock -2d\n"), 0);
  // 61 frames are 61/60 s, or 1.017 s to the millisecond. One hour on and two days back from
  // 12:00:01.017 gives 13:00:01.017 on 30 December, and the jumps themselves cost no frame.
  EXPECT_EQ(eng::Clock::Now(), eng::DateTime(2026, 12, 30, 13, 0, 1, 17));
  EXPECT_EQ(d.Run("clock 2027-05-01T08:00:00\nwait 120\n"), 0);
  // An absolute time drops the earlier fraction. The run's first frame comes before the jump, so
  // just the 120 waited frames count, which is 2 s.
  EXPECT_EQ(eng::Clock::Now(), eng::DateTime(2027, 5, 1, 8, 0, 2));
}

TEST(ScriptRunner, UntilRunsFramesUntilALabelShowsOrFailsAfterItsLimit) {
  {
    // The inner block ends this session before the next one starts.
    Driven d;
    d.OpenTestScene();
    EXPECT_EQ(d.Run("until Ready 100\n"), 0);
    EXPECT_EQ(d.frames, 30) << "the label reads Ready after the 30th frame";
  }
  Driven e;
  e.OpenTestScene();
  EXPECT_EQ(e.Run("until Ready 10\nexpect text Ready\n"), 1);
  // Two failures and the result line.
  ASSERT_EQ(e.out.size(), 3u);
  // The list holds the labels in view, clickable or not: Off and Covered are in it, and so is
  // Name, the field's prompt. Gone, Faded, Ghost, Offscreen, Clipped and the still empty Late are
  // not.
  EXPECT_EQ(e.out[0],
            "{\"line\":1,\"command\":\"until Ready 10\",\"failed\":\"no visible label showed \\\"Ready\\\" within 10 "
            "frames\",\"seen\":\"Go | Twice | Twice | Off | Moving | Name | Hello there | Inside | Covered\"}");
  EXPECT_NE(e.out[1].find("\"line\":2"), std::string::npos) << "the script goes on after a failure";
  // One frame before the first command plus the limit of 10; the failed expect adds none.
  EXPECT_EQ(e.out[2], Result("fail", 11, "DriverTest"));
}

TEST(ScriptRunner, ExpectTextSeesOnlyShownLabels) {
  struct Case {
    const char* line;
    int exit;
  };
  // The whole label has to match, so "Hello" does not find "Hello there". Each no-text case is the
  // reverse of its text case.
  const Case cases[] = {
      {"expect text \"Hello there\"", 0},    {"expect text Hello", 1},     {"expect no-text Hello", 0},
      {"expect no-text \"Hello there\"", 1}, {"expect text Ghost", 1},     {"expect no-text Ghost", 0},
      {"expect text Offscreen", 1},          {"expect text Gone", 1},      {"expect text Go", 0},
      {"expect scene DriverTest", 0},        {"expect scene GamePlay", 1},
  };
  for (const Case& c : cases) {
    Driven d;
    d.OpenTestScene();
    EXPECT_EQ(d.Run(c.line), c.exit) << c.line;
  }
  // One session at a time: the widgets of a live one would count.
  Driven d;
  d.OpenTestScene();
  d.Run("expect scene GamePlay\n");
  EXPECT_EQ(d.out[0],
            "{\"line\":1,\"command\":\"expect scene GamePlay\",\"failed\":\"the active scene is not GamePlay\","
            "\"seen\":\"DriverTest\"}");
}

TEST(ScriptRunner, ExpectPrefReadsTheStoredValueAsText) {
  Driven d;
  d.OpenTestScene();
  eng::Prefs::SetInt("Diamonds", 7);
  eng::Prefs::SetString("TargetTime", "2027-01-01T13:00:00");
  EXPECT_EQ(d.Run("expect pref Diamonds 7\nexpect pref TargetTime 2027-01-01T13:00:00\n"), 0);
  // A key that was never stored does not pass for 0: it fails and is reported as "(none)".
  EXPECT_EQ(d.Run("expect pref Diamonds 8\nexpect pref Nothing 0\n"), 1);
  ASSERT_EQ(d.out.size(), 3u);
  EXPECT_EQ(d.out[0],
            "{\"line\":1,\"command\":\"expect pref Diamonds 8\",\"failed\":\"the profile's Diamonds is not 8\","
            "\"seen\":\"7\"}");
  EXPECT_NE(d.out[1].find("\"seen\":\"(none)\""), std::string::npos);
}

TEST(ScriptRunner, LinksTheGameOpensAreRecordedNotOpened) {
  Driven d;
  d.OpenTestScene();
  // The game opens links in the middle of the script, between its frames.
  d.runtime().RegisterScene("Opener",
                            [](eng::Scene& scene) { scene.CreateObject("opener")->AddComponent<OpensLinkOnStart>(); });
  // Nothing has opened a link yet, so the expectation fails with an empty record.
  EXPECT_EQ(d.Run("expect url mailto:a@b.c\n"), 1);
  EXPECT_NE(d.out[0].find("\"seen\":\"(none)\""), std::string::npos) << d.out[0];
  // The load is left pending on purpose: it then takes place in the frames of the next run, where
  // the runner is there to record the links.
  d.runtime().LoadScene("Opener");
  EXPECT_EQ(d.Run("wait 2\nexpect url mailto:a@b.c\nexpect url https://example.org/x\n"), 0);
  // Loaded again so that the links are opened during this run too.
  d.runtime().LoadScene("Opener");
  EXPECT_EQ(d.Run("wait 2\nexpect url mailto:x@y.z\n"), 1);
  EXPECT_NE(d.out[0].find("mailto:a@b.c"), std::string::npos) << "the failure lists what was opened: " << d.out[0];
}

TEST(ScriptRunner, ExpectFileLooksInTheDataFolder) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "Data");
  test::WriteBytes(dir / "Data/mine.json", "{}");
  Driven d;
  d.OpenTestScene();
  EXPECT_EQ(d.Run("expect file Data/mine.json\nexpect no-file Data/other.json\n", dir.Path()), 0);
  // Each of the three expectations fails, which with the result line gives four lines of output.
  // The last one names a folder that does exist.
  EXPECT_EQ(d.Run("expect file Data/other.json\nexpect no-file Data/mine.json\nexpect file Data\n", dir.Path()), 1);
  ASSERT_EQ(d.out.size(), 4u);
  EXPECT_NE(d.out[0].find("\"seen\":\"absent\""), std::string::npos);
  EXPECT_NE(d.out[1].find("\"seen\":\"present\""), std::string::npos);
  EXPECT_NE(d.out[2].find("\"line\":3"), std::string::npos) << "a folder is no file";
}

TEST(ScriptRunner, ScreenshotWritesThePngOrFails) {
  test::TempDir dir;
  // Pictures are needed for a render system to take the screenshot from.
  Driven d(/*pictures=*/true);
  d.OpenTestScene();
  const std::string png = dir / "shot.png";
  EXPECT_EQ(d.Run("screenshot " + png + "\n"), 0);
  // A PNG file begins with the byte 0x89 followed by the letters PNG, hence the start at 1.
  EXPECT_EQ(test::ReadBytes(png).substr(1, 3), "PNG");
  // The folders do not exist and are not created, so the write fails and the script with it.
  EXPECT_EQ(d.Run("screenshot " + dir.Path() + "/no/such/folder/shot.png\n"), 1);
  EXPECT_NE(d.out[0].find("could not write"), std::string::npos);
}

TEST(ScriptRunner, AGameThatEndsFirstFailsTheCommandInHand) {
  Driven d;
  d.OpenTestScene();
  const script::Script s = script::ParseScript("wait 5\nwait 100\nexpect text Go\n");
  ScriptHost host;
  host.runtime = &d.runtime();
  host.input = &d.session().input();
  std::vector<std::string> out;
  ScriptRunner runner(s.commands, host, [&](const std::string& l) { out.push_back(l); });
  for (int i = 0; i < 20 && runner.BeforeFrame(); ++i) {
    d.runtime().Frame(1.0f / 60.0f);
    runner.AfterFrame();
  }
  runner.Finish(/*stopped=*/true);
  // The failure and the result; the third command was not reached and gets no line of its own.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].find("\"line\":2"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("the game ended before this command was done"), std::string::npos);
  EXPECT_EQ(runner.ExitCode(), 1);
}

// The play scene through the driver: the same script prints the same twice.
TEST(ScriptRunner, SameScriptSameOutputOnThePlayScene) {
  // No label reads "?", so that expect fails on purpose and puts the pause screen's labels into
  // the output for comparison.
  const std::string text =
      "wait 9\ntap 640 432\nwait 40\nclick PauseButton\nuntil Paused\nexpect text \"?\"\nclick Resume\n"
      "until \"Level 1 - 1 completed!\" 600\nexpect pref star_at_level_1 3\n";
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    Driven d;
    ASSERT_EQ(d.session().Start(LevelSource::BuiltIn(1)), StartResult::Started);
    EXPECT_EQ(d.Run(text), 1) << "the one failed expect lists the labels";
    // The failed expect and the result line, so the rest of the script, up to the three stars, has
    // passed.
    ASSERT_EQ(d.out.size(), 2u);
    EXPECT_NE(d.out[0].find("\"seen\":\"Level | 1 - 1 | 3 | 10 | Paused | The level waits for you. | Menu | Resume\""),
              std::string::npos)
        << d.out[0];
    if (run == 0) {
      first = d.out;
    } else {
      // The result line carries the frame count, so the second run has to take exactly as many
      // frames as the first.
      EXPECT_EQ(d.out, first);
    }
  }
}

TEST(JsonEscape, OutputLinesStayValidJson) {
  struct Case {
    std::string in, out;
  };
  // Quotes, backslashes and control characters are escaped. Valid UTF-8 such as the two bytes of
  // an accented e passes unchanged, while a stray 0xff, which cannot occur in UTF-8, becomes the
  // replacement character U+FFFD.
  const Case cases[] = {
      {"plain", "plain"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"back\\slash", "back\\\\slash"},
      {"two\nlines\ttab", "two\\nlines\\ttab"},
      {std::string("\x01", 1), "\\u0001"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonEscape(c.in), c.out) << c.in;
}
