/*
 * Plays a list of parsed commands against a running game by slotting input and checks in between
 * its frames. BeforeFrame is the driver: it first works off frames still owed to an earlier
 * command, then a pending click or until, then hands new commands to Execute until one needs a
 * frame. Problems go through Fail, which counts them, so the verdict Finish prints covers the
 * whole run. Pending commands are held as pointers into commands_, so that vector must not grow or
 * be reordered once the runner exists.
 */
#include "driver/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "driver/FrameClock.h"
#include "driver/UiQuery.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Utf8.h"

using script::Command;
using script::Op;

namespace {

std::string JoinTexts(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    if (!out.empty()) out += " | ";
    out += t;
  }
  return out;
}

// The stored value as text, or false when the key holds nothing.
bool StoredPref(const std::string& key, std::string& out) {
  if (!eng::Prefs::HasKey(key)) return false;
  // A key holds an integer or a text; the text read answers its default for
  // an integer, and no stored text starts with this byte pair.
  static const std::string kNotText = std::string("\x01\x02", 2);
  // An integer 42 reads back as the marker and becomes "42", so expect pref compares plain
  // strings: a script value of "042" would not match it.
  std::string s = eng::Prefs::GetString(key, kNotText);
  out = s == kNotText ? std::to_string(eng::Prefs::GetInt(key, 0)) : s;
  return true;
}

}  // namespace

std::string JsonEscape(const std::string& raw) {
  // Output lines are JSON, which is UTF-8: broken bytes of a script or a
  // label become U+FFFD.
  const std::string text = eng::Utf8::Sanitize(raw);
  std::string out;
  out.reserve(text.size() + 8);
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, ScriptHost host, Print print)
    : commands_(std::move(commands)), host_(std::move(host)), print_(std::move(print)) {
  // The script's clipboard, never the person's: runs stay the same and the
  // desktop's clipboard is left alone.
  eng::Clipboard::SetProvider([this] { return clipboard_; }, [this](const std::string& t) { clipboard_ = t; });
  // A script never opens a browser, a mail program or a store.
  eng::UrlOpener::SetHandler([this](const std::string& url) { links_.push_back(url); });
}

// Both handlers capture this, so they are taken out before the object goes; otherwise a later
// clipboard or link call would reach a dead runner.
ScriptRunner::~ScriptRunner() {
  eng::Clipboard::SetProvider({}, {});
  eng::UrlOpener::SetHandler(nullptr);
}

// The contents land in value, which Execute later puts on the clipboard, so this must run on the
// list before it is handed to the constructor. It stops at the first unreadable file, with earlier
// commands already filled in; error may be null.
bool ScriptRunner::ReadFiles(std::vector<Command>& commands, const std::string& folder, script::ParseError* error) {
  for (Command& c : commands) {
    if (c.op != Op::ClipboardFile) continue;
    const std::string path = folder.empty() ? c.text : eng::Files::JoinPath(folder, c.text);
    if (!eng::Files::FileExists(path) || !eng::Files::ReadAllText(path, c.value)) {
      if (error) *error = {c.line, "cannot read the file \"" + path + "\""};
      return false;
    }
  }
  return true;
}

// With a 1280 pixel window on a 2560 pixel screen the factor is 2, so x = 100 lands at 200. A
// window size of zero or less gives factor 1, which also avoids a division by zero.
eng::Vector2 ScriptRunner::ToScreen(float x, float y) const {
  const float sx = host_.windowWidth > 0 ? static_cast<float>(eng::Screen::Width()) / host_.windowWidth : 1.0f;
  const float sy = host_.windowHeight > 0 ? static_cast<float>(eng::Screen::Height()) / host_.windowHeight : 1.0f;
  return {x * sx, y * sy};
}

void ScriptRunner::Fail(const Command& cmd, const std::string& failed, const std::string& seen) {
  ++failures_;
  print_("{\"line\":" + std::to_string(cmd.line) + ",\"command\":\"" + JsonEscape(cmd.source) + "\",\"failed\":\"" +
         JsonEscape(failed) + "\",\"seen\":\"" + JsonEscape(seen) + "\"}");
}

// The two busy frames let both the press and the release play out before the next command starts.
void ScriptRunner::TapAt(eng::Vector2 screen) {
  host_.input->Tap(host_.input->Frame(), screen, 0);
  busyFrames_ = 2;
}

// The press is at frame f, move k at f + k and the release at f + steps + 1. For 4 steps t runs
// 0.25, 0.5, 0.75, 1, so the last move reaches the end point a frame before the finger lifts. Zero
// steps skip the loop and with it the division.
void ScriptRunner::DragBetween(eng::Vector2 from, eng::Vector2 to, long steps) {
  const int f = host_.input->Frame();
  host_.input->TouchDown(f, 0, from);
  for (long k = 1; k <= steps; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(steps);
    host_.input->TouchMove(f + static_cast<int>(k), 0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  host_.input->TouchUp(f + static_cast<int>(steps) + 1, 0);
  busyFrames_ = steps + 2;
}

// On failure the problem is already reported and the caller schedules no input, so the script
// moves on without spending a frame.
bool ScriptRunner::WorldToScreen(const Command& cmd, float x, float y, eng::Vector2& out) {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) {
    Fail(cmd, "no main camera to convert world points", host_.runtime->ActiveSceneName());
    return false;
  }
  out = cam->WorldToScreenPoint({x, y, 0});
  return true;
}

// BeforeFrame calls this once ahead of each frame while the click is pending. The widgets are
// looked up afresh every time, so one that vanishes or gains a namesake while settling ends the
// click as a failure.
bool ScriptRunner::Click(const Command& cmd) {
  const std::vector<uiquery::Widget> all = uiquery::InteractableWidgets();
  const std::vector<uiquery::Widget> hits = uiquery::Matching(all, cmd.text);
  if (hits.empty()) {
    Fail(cmd, "no visible, interactable widget is labelled or named \"" + cmd.text + "\"", uiquery::Describe(all));
    return true;
  }
  if (hits.size() > 1) {
    Fail(cmd, std::to_string(hits.size()) + " widgets are labelled or named \"" + cmd.text + "\"",
         uiquery::Describe(hits));
    return true;
  }
  // A widget that moves (a dialog opening) would slip from under the finger
  // between press and release: tap once its centre has held still for a
  // frame, as a person would, or after a second at the latest.
  const eng::Vector2 c = hits[0].centre;
  // The first look has no earlier centre to compare with, hence the test on clickFrames_. Less
  // than half a pixel of movement on each axis counts as still.
  const bool still =
      clickFrames_ > 0 && std::fabs(c.x - clickCentre_.x) < 0.5f && std::fabs(c.y - clickCentre_.y) < 0.5f;
  if (still || clickFrames_ >= kClickSettleFrames) {
    TapAt(c);
    return true;
  }
  clickCentre_ = c;
  ++clickFrames_;
  return false;
}

// BeforeFrame calls this with busyFrames_ at zero and no click or until pending. A command that
// needs frames sets busyFrames_; one that leaves it at zero lets the loop go straight on to the
// next command.
void ScriptRunner::Execute(const Command& cmd) {
  eng::ScriptedInput& in = *host_.input;
  active_ = &cmd;
  switch (cmd.op) {
    case Op::Wait:
      busyFrames_ = cmd.count;
      break;
    case Op::Tap:
      TapAt(ToScreen(cmd.x1, cmd.y1));
      break;
    case Op::Press:
      in.TouchDown(in.Frame(), 0, ToScreen(cmd.x1, cmd.y1));
      busyFrames_ = 1;
      break;
    case Op::Move:
      in.TouchMove(in.Frame(), 0, ToScreen(cmd.x1, cmd.y1));
      busyFrames_ = 1;
      break;
    case Op::Release:
      in.TouchUp(in.Frame(), 0);
      busyFrames_ = 1;
      break;
    case Op::Drag:
      DragBetween(ToScreen(cmd.x1, cmd.y1), ToScreen(cmd.x2, cmd.y2), cmd.count);
      break;
    case Op::TapWorld: {
      eng::Vector2 p;
      if (WorldToScreen(cmd, cmd.x1, cmd.y1, p)) TapAt(p);
      break;
    }
    case Op::DragWorld: {
      eng::Vector2 a, b;
      // The && stops at the first failed conversion, so a missing camera is reported once, not
      // twice.
      if (WorldToScreen(cmd, cmd.x1, cmd.y1, a) && WorldToScreen(cmd, cmd.x2, cmd.y2, b)) DragBetween(a, b, cmd.count);
      break;
    }
    case Op::Click:
      // Only noted here, as until is below; BeforeFrame polls it on its next pass, before another
      // frame runs.
      clicking_ = &cmd;
      clickFrames_ = 0;
      break;
    case Op::Key:
      if (cmd.key == script::KeyName::Escape)
        in.Back(in.Frame());
      else
        in.Key(in.Frame(), cmd.key == script::KeyName::Enter ? eng::Key::Return : eng::Key::Backspace);
      busyFrames_ = 2;
      break;
    case Op::Type:
      in.Text(in.Frame(), cmd.text);
      busyFrames_ = 1;
      break;
    case Op::Clipboard:
      eng::Clipboard::SetText(cmd.text);
      break;
    case Op::ClipboardFile:
      eng::Clipboard::SetText(cmd.value);
      break;
    case Op::ClockBy:
      // Without a clock the command does nothing and does not count as a failure.
      if (host_.clock) host_.clock->Advance(cmd.seconds);
      break;
    case Op::ClockAt:
      if (host_.clock) host_.clock->Set(cmd.at);
      break;
    case Op::Until:
      until_ = &cmd;
      untilFrames_ = 0;
      break;
    case Op::ExpectScene: {
      const std::string& scene = host_.runtime->ActiveSceneName();
      if (scene != cmd.text) Fail(cmd, "the active scene is not " + cmd.text, scene);
      break;
    }
    case Op::ExpectText:
      if (!uiquery::TextVisible(cmd.text))
        Fail(cmd, "no visible label shows \"" + cmd.text + "\"", JoinTexts(uiquery::VisibleTexts()));
      break;
    case Op::ExpectNoText:
      if (uiquery::TextVisible(cmd.text))
        Fail(cmd, "a visible label shows \"" + cmd.text + "\"", JoinTexts(uiquery::VisibleTexts()));
      break;
    case Op::ExpectPref: {
      std::string stored;
      if (!StoredPref(cmd.text, stored))
        Fail(cmd, "the profile holds no value under " + cmd.text, "(none)");
      else if (stored != cmd.value)
        Fail(cmd, "the profile's " + cmd.text + " is not " + cmd.value, stored);
      break;
    }
    case Op::ExpectFile:
    case Op::ExpectNoFile: {
      const bool exists = eng::Files::FileExists(eng::Files::JoinPath(host_.dataFolder, cmd.text));
      if (cmd.op == Op::ExpectFile && !exists) Fail(cmd, "no file " + cmd.text + " in the data folder", "absent");
      if (cmd.op == Op::ExpectNoFile && exists) Fail(cmd, "a file " + cmd.text + " is in the data folder", "present");
      break;
    }
    case Op::ExpectUrl:
      // links_ is not cleared between commands, so a link opened at any earlier point of the run
      // satisfies this.
      if (std::find(links_.begin(), links_.end(), cmd.text) == links_.end())
        Fail(cmd, "the game opened no link " + cmd.text, links_.empty() ? "(none)" : JoinTexts(links_));
      break;
    case Op::Screenshot:
      // An unset callback counts as a failure, and testing it first avoids calling an empty
      // std::function, which would throw.
      if (!host_.screenshot || !host_.screenshot(cmd.text)) Fail(cmd, "could not write " + cmd.text, "");
      break;
  }
}

bool ScriptRunner::BeforeFrame() {
  if (finished_) return false;
  while (true) {
    // Owed frames must come first: a click that has just tapped sets busyFrames_ and is cleared,
    // and its press and release have to play before a new command begins.
    if (busyFrames_ > 0) {
      --busyFrames_;
      return true;
    }
    if (clicking_) {
      if (Click(*clicking_)) {
        clicking_ = nullptr;
        continue;
      }
      return true;
    }
    if (until_) {
      // Testing the text before the limit lets a label that appears in the last allowed frame
      // still pass. A count of 3 gives up to four looks around three frames; text already visible
      // costs none.
      if (uiquery::TextVisible(until_->text)) {
        until_ = nullptr;
        continue;
      }
      if (untilFrames_ >= until_->count) {
        Fail(*until_,
             "no visible label showed \"" + until_->text + "\" within " + std::to_string(until_->count) + " frames",
             JoinTexts(uiquery::VisibleTexts()));
        until_ = nullptr;
        continue;
      }
      ++untilFrames_;
      return true;
    }
    if (next_ >= commands_.size()) return false;
    // next_ moves on before the command runs, so Finish can read it as the first command not yet
    // started.
    Execute(commands_[next_++]);
  }
}

// The opening frame counts too: a script holding just "wait 3" reports 4 frames.
void ScriptRunner::AfterFrame() { ++frames_; }

void ScriptRunner::Finish(bool stopped) {
  if (finished_) return;
  finished_ = true;
  if (stopped) {
    // The first match is the command that was cut short. BeforeFrame takes a frame off busyFrames_
    // before that frame runs, so a command whose last frame was under way counts as done and the
    // blame falls on the one after it. active_ is null until a command has run.
    const Command* pending = busyFrames_ > 0 && active_ ? active_
                             : clicking_                ? clicking_
                             : until_                   ? until_
                             : next_ < commands_.size() ? &commands_[next_]
                                                        : nullptr;
    if (pending) Fail(*pending, "the game ended before this command was done", host_.runtime->ActiveSceneName());
  }
  print_(std::string("{\"result\":\"") + (failures_ > 0 ? "fail" : "pass") + "\",\"frames\":" +
         std::to_string(frames_) + ",\"scene\":\"" + JsonEscape(host_.runtime->ActiveSceneName()) + "\"}");
}
