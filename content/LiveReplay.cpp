#include "content/LiveReplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "content/CheckAnswer.h"
#include "content/LevelSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/LevelItem.h"
#include "game/level/LevelLimits.h"
#include "game/objects/Item.h"
#include "game/objects/MovingTrap.h"

LevelEdit DiffLevels(const LevelData& base, const LevelData& edited) {
  LevelEdit e;
  const auto& a = base.objects;
  const auto& b = edited.objects;
  auto differ = [&](size_t i, size_t j) {
    if (a[i].path != b[j].path) {
      e.removed.push_back(i);
      e.added.push_back(j);
    } else if (!(a[i] == b[j])) {
      e.changed.push_back(i);
    }
  };
  if (a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i) differ(i, i);
    return e;
  }
  // One run of entries taken out or put in: what comes before it and what
  // comes after it are matched where they stand.
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  for (size_t i = head; i < a.size() - tail; ++i) e.removed.push_back(i);
  for (size_t j = head; j < b.size() - tail; ++j) e.added.push_back(j);
  return e;
}

bool EditableInPlace(const std::string& path) { return path.rfind("Bricks/", 0) == 0 || path == "Traps/Spike"; }

eng::Rect EntryReach(const LevelObjectData& entry) {
  // The largest of those kinds is two cells by one: within a unit of its
  // place however it is turned.
  float s = std::max({std::abs(entry.scale.x), std::abs(entry.scale.y), 0.05f});
  if (!std::isfinite(s)) s = 1e4f;
  const float h = 1.0f * s;
  return {entry.pos.x - h, entry.pos.y - h, 2 * h, 2 * h};
}

int FirstFrameInReach(const std::vector<std::vector<eng::Rect>>& movers, const std::vector<eng::Rect>& regions,
                      float margin) {
  for (size_t f = 0; f < movers.size(); ++f)
    for (const eng::Rect& m : movers[f])
      for (const eng::Rect& r : regions)
        if (m.x - margin < r.x + r.width && r.x < m.x + m.width + margin && m.y - margin < r.y + r.height &&
            r.y < m.y + m.height + margin)
          return static_cast<int>(f);
  return -1;
}

namespace {

using check_answer::WriteAll;

// One line from `fd` into `line`, waiting for it; false at the end of the
// stream. `buf` keeps what came after it.
bool ReadLine(int fd, std::string& buf, std::string& line) {
  for (;;) {
    size_t nl = buf.find('\n');
    if (nl != std::string::npos) {
      line = buf.substr(0, nl);
      buf.erase(0, nl + 1);
      return true;
    }
    char chunk[65536];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buf.append(chunk, static_cast<size_t>(n));
  }
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

// "W taps|path|tap points" when the taps win, "N taps|end|path|tap points"
// with where the character died or stopped when not.
std::string Answer(const ReplayTrace& t, const std::vector<int>& taps) {
  if (t.outcome == "completed") return check_answer::Won(taps, t.path, t.tapPoints) + "\t" + t.finalState;
  eng::Vector2 end = t.path.points.empty() ? eng::Vector2{} : t.path.points.back();
  return check_answer::NoWay(taps, end, t.path, t.tapPoints) + "\t" + t.finalState;
}

void ReadAnswer(std::string line, CheckReport& report, std::string& finalState) {
  finalState.clear();
  if (size_t tab = line.find('\t'); tab != std::string::npos) {
    finalState = line.substr(tab + 1);
    line.erase(tab);
  }
  if (line.size() < 2) return;
  std::string body = line.substr(2);
  if (line[0] == 'F') {
    report.kind = CheckReport::Kind::Failed;
    report.message = body;
    return;
  }
  if (!check_answer::Read(line[0], body, report)) {
    report.kind = CheckReport::Kind::Failed;
    report.message = "the replay's answer could not be read";
  }
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
  if (a.width <= 0 && a.height <= 0 && a.x == 0 && a.y == 0) return b;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where everything that moves or can move was during each frame: shapes on
// bodies that are not static, and any shape that has left the place it had
// when the level was built (or was not there then), each as the box it
// swept since the frame before, grown by what it can reach beyond itself.
class MoverLog {
 public:
  void Record(bool building) {
    std::vector<eng::Rect> now;
    std::unordered_map<const eng::Collider2D*, eng::Rect> seen;
    for (eng::Collider2D* c : eng::Runtime::Current().FindObjectsOfType<eng::Collider2D>()) {
      if (!c->IsActiveAndEnabled()) continue;
      eng::Rect b = c->Bounds();
      eng::Rigidbody2D* rb = c->AttachedRigidbody();
      bool moves = rb && rb->GetBodyType() != eng::Rigidbody2D::BodyType::Static;
      if (!moves) {
        auto it = initial_.find(c);
        if (building) {
          initial_[c] = b;
          continue;
        }
        moves = it == initial_.end() || !(it->second == b);
      }
      if (!moves) continue;
      seen[c] = b;
      eng::Rect swept = b;
      if (auto was = last_.find(c); was != last_.end()) swept = Union(was->second, b);
      // A moving hazard looks a unit ahead of its place for the ground;
      // the character's probes and everything else stay near their shapes.
      const bool looksAhead = c->gameObject()->GetComponentInParent<MovingTrap>() != nullptr;
      const float m = looksAhead ? LiveReplay::kLookAhead : LiveReplay::kNear;
      now.push_back({swept.x - m, swept.y - m, swept.width + 2 * m, swept.height + 2 * m});
    }
    last_ = std::move(seen);
    frames.push_back(std::move(now));
  }
  std::vector<std::vector<eng::Rect>> frames;

 private:
  std::unordered_map<const eng::Collider2D*, eng::Rect> initial_;
  std::unordered_map<const eng::Collider2D*, eng::Rect> last_;
};

// The run's level objects in the order of the record's entries, or none
// when they cannot be told apart that way (an entry was skipped).
std::vector<eng::Ref<Item>> ObjectsOfEntries(const LevelData& level) {
  std::vector<eng::Ref<Item>> out;
  std::vector<Item*> items = eng::Runtime::Current().FindObjectsOfType<Item>(true);
  for (size_t i = 0; i < items.size() && i < 5; ++i)  if (items.size() < level.objects.size()) return {};
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (items[i]->path != level.objects[i].path) return {};
    out.emplace_back(items[i]);
  }
  return out;
}


// The space each entry's object takes up in the run (its shapes and its
// children's), or its place where it has none.
std::vector<eng::Rect> BoundsOfEntries(const std::vector<eng::Ref<Item>>& objects, const LevelData& level) {
  std::vector<eng::Rect> out;
  for (size_t i = 0; i < objects.size(); ++i) {
    const eng::Vector3 p = level.objects[i].pos;
    eng::Rect b{p.x, p.y, 0, 0};
    if (Item* it = objects[i].Get())
      for (eng::Collider2D* c : it->gameObject()->GetComponentsInChildren<eng::Collider2D>(true))
        b = Union(b, c->Bounds());
    out.push_back(b);
  }
  return out;
}

// Where an object that takes up `bounds` placed as `from` is placed as
// `to`: moved along when only its place changes, else within the circle
// its shapes sweep about its place, grown with its scale.
eng::Rect Replaced(const eng::Rect& bounds, const LevelObjectData& from, const LevelObjectData& to) {
  if (from.rot == to.rot && from.scale == to.scale)
    return {bounds.x + to.pos.x - from.pos.x, bounds.y + to.pos.y - from.pos.y, bounds.width, bounds.height};
  float r = 0;
  for (float x : {bounds.x, bounds.x + bounds.width})
    for (float y : {bounds.y, bounds.y + bounds.height})
      r = std::max(r, std::hypot(x - from.pos.x, y - from.pos.y));
  const float was = std::max(std::min(std::abs(from.scale.x), std::abs(from.scale.y)), 1e-3f);
  const float h = r * std::max(std::abs(to.scale.x), std::abs(to.scale.y)) / was;
  if (!std::isfinite(h)) return EntryReach(to);
  return {to.pos.x - h, to.pos.y - h, 2 * h, 2 * h};
}

// Makes the edit in the held run, as the level assembly would have built
// the edited level's objects.
void MakeEdit(const std::vector<eng::Ref<Item>>& objects, const LevelData& edited, const LevelEdit& e) {
  eng::Runtime& rt = eng::Runtime::Current();
  auto remove = [&](size_t i) {
    if (Item* it = objects[i].Get()) {
      it->gameObject()->SetActive(false);
      rt.Destroy(it->gameObject());
    }
  };
  for (size_t i : e.removed) remove(i);
  for (size_t i : e.changed) {
    const LevelObjectData& entry = edited.objects[i];
    // The assembly skips an entry out of every level's bounds.
    if (!level_limits::EntryProblem(entry).empty()) {
      remove(i);
      continue;
    }
    if (Item* it = objects[i].Get()) {
      it->LoadAditionalData(entry);
      it->LoadData(entry);
    }
  }
  for (size_t j : e.added) {
    const LevelObjectData& entry = edited.objects[j];
    if (!level_limits::EntryProblem(entry).empty() || !eng::Templates::Exists(entry.path)) continue;
    eng::GameObject* obj = rt.Instantiate(entry.path);
    if (!obj) continue;
    LevelItem* item = obj->GetComponent<LevelItem>();
    if (!item) {
      rt.Destroy(obj);
      continue;
    }
    item->LoadAditionalData(entry);
    item->LoadData(entry);
  }
}

struct Held {
  int frame = 0;
  int to = -1;
};

// A snapshot: holds the run at its frame and, for each edit sent, plays the
// edited level on from there in a process of its own, which answers.
[[noreturn]] void Hold(ReplayTracer& tracer, const std::vector<eng::Ref<Item>>& objects, const LevelData& base,
                       const std::vector<int>& taps, int from, int answers) {
  std::string buf, line;
  while (ReadLine(from, buf, line)) {
    auto edited = LevelData::Create(line);
    if (!edited) {
      WriteAll(answers, "F the edited level could not be read\n");
      continue;
    }
    LevelEdit e = DiffLevels(base, *edited);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      MakeEdit(objects, *edited, e);
      while (!tracer.Step()) {
      }
      WriteAll(answers, Answer(tracer.Result(), taps) + "\n");
      _exit(0);
    }
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      WriteAll(answers, "F the replay from a snapshot failed\n");
  }
  _exit(0);
}

// Plays `level` with `taps` from frame 0 in a process of its own; its answer.
std::string FreshRun(const std::shared_ptr<LevelData>& level, const std::vector<int>& taps, int answers) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    WriteAll(answers, Answer(TraceReplay(level, taps), taps) + "\n");
    _exit(0);
  }
  return pid < 0 ? "F cannot start the replay" : "";
}

[[noreturn]] void Serve(const std::shared_ptr<LevelData>& base, const std::vector<int>& taps, int in, int out) {
  setpgid(0, 0);
  // As the check's process: the editor's interface came along with the fork.
  for (eng::Canvas* c : eng::Canvas::ActiveRootCanvases()) c->gameObject()->SetActive(false);
  for (int i = 0; i < 64 && eng::EventSystem::Current(); ++i) eng::EventSystem::Current()->SetEnabled(false);
  eng::LogCapture quiet;
  int answers[2];
  if (pipe(answers) != 0) {
    WriteAll(out, "#0 -2 F cannot make a pipe\n");
    _exit(0);
  }
  // The level's content is the same whatever the background.
  std::vector<Held> held;
  MoverLog movers;
  std::vector<eng::Ref<Item>> objects;
  std::vector<eng::Rect> bounds;
  std::string baseAnswer;
  {
    auto tracer = std::make_unique<ReplayTracer>();
    if (tracer->Start(base, taps)) {
      while (!tracer->Done()) {
        const int f = tracer->Frame();
        if (f > 0 && f % LiveReplay::kSnapshotEvery == 0 && !objects.empty()) {
          int to[2];
          if (pipe(to) == 0) {
            std::fflush(nullptr);
            pid_t pid = fork();
            if (pid == 0) {
              close(to[1]);
              close(in);
              close(out);
              close(answers[0]);
              for (const Held& h : held) close(h.to);
              Hold(*tracer, objects, *base, taps, to[0], answers[1]);
            }
            close(to[0]);
            if (pid > 0)
              held.push_back({f, to[1]});
            else
              close(to[1]);
          }
        }
        tracer->Step();
        movers.Record(f == 0);
        if (f == 0) {
          objects = ObjectsOfEntries(*base);
          bounds = BoundsOfEntries(objects, *base);
        }
      }
    }
    baseAnswer = Answer(tracer->Result(), taps);
    // Its session ends here, so that a run from frame 0 can start its own.
  }
  WriteAll(out, "#0 -2 " + baseAnswer + "\n");

  std::string buf, line;
  for (;;) {
    if (!ReadLine(in, buf, line)) break;
    // Only the newest of the edits waiting is played.
    while (buf.find('\n') != std::string::npos || Readable(in)) {
      std::string newer;
      if (!ReadLine(in, buf, newer)) break;
      line = newer;
    }
    // "E seq level"
    size_t sp = line.find(' ', 2);
    if (line.size() < 3 || line[0] != 'E' || sp == std::string::npos) continue;
    const std::string seq = line.substr(2, sp - 2);
    const std::string text = line.substr(sp + 1);
    auto edited = LevelData::Create(text);
    int from = 0;
    std::string answer;
    if (!edited) {
      answer = "F the edited level could not be read";
    } else {
      LevelEdit e = DiffLevels(*base, *edited);
      bool inPlace = !objects.empty() && level_limits::RecordProblem(*edited).empty();
      std::vector<eng::Rect> regions;
      for (size_t i : e.changed) {
        inPlace = inPlace && EditableInPlace(base->objects[i].path);
        if (!inPlace) break;
        regions.push_back(bounds[i]);
        regions.push_back(Replaced(bounds[i], base->objects[i], edited->objects[i]));
      }
      for (size_t i : e.removed) {
        inPlace = inPlace && EditableInPlace(base->objects[i].path);
        if (!inPlace) break;
        regions.push_back(bounds[i]);
      }
      for (size_t j : e.added) {
        const LevelObjectData& to = edited->objects[j];
        inPlace = inPlace && EditableInPlace(to.path);
        if (!inPlace) break;
        // Shaped as an object of its kind in the level, if there is one.
        eng::Rect r = EntryReach(to);
        for (size_t k = 0; k < base->objects.size(); ++k)
          if (base->objects[k].path == to.path) {
            r = Replaced(bounds[k], base->objects[k], to);
            break;
          }
        regions.push_back(r);
      }
      const int first = e.Empty() ? -1 : inPlace ? FirstFrameInReach(movers.frames, regions, 0) : 0;
      if (first < 0) {
        from = -1;
        answer = baseAnswer;
      } else {
        // The last snapshot at least two frames before anything can reach
        // the edit.
        const Held* from_held = nullptr;
        for (const Held& h : held)
          if (h.frame <= first - 2) from_held = &h;
        if (from_held) {
          from = from_held->frame;
          WriteAll(from_held->to, text + "\n");
        } else {
          answer = FreshRun(edited, taps, answers[1]);
        }
        if (answer.empty()) {
          std::string abuf;
          if (!ReadLine(answers[0], abuf, answer)) answer = "F the replay ended without an answer";
        }
        // A run from frame 0 is the server's own child.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
      }
    }
    WriteAll(out, "#" + seq + " " + std::to_string(from) + " " + answer + "\n");
  }
  kill(0, SIGKILL);
  _exit(0);
}

}  // namespace

LiveReplay::~LiveReplay() { Cancel(); }

void LiveReplay::Start(const LevelData&) {
  report_ = CheckReport{};
  report_.kind = CheckReport::Kind::Failed;
  report_.message = "a live replay does not search";
}

void LiveReplay::Replay(const LevelData& level, const std::vector<int>& taps) {
  report_ = CheckReport{};
  report_.kind = CheckReport::Kind::Running;
  if (server_ > 0 && taps == taps_) {
    ++seq_;
    Send(level);
    return;
  }
  Cancel();
  report_.kind = CheckReport::Kind::Running;
  taps_ = taps;
  seq_ = 0;
  from_ = -2;
  int up[2], down[2];
  if (pipe(up) != 0) {
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "cannot make a pipe";
    return;
  }
  if (pipe(down) != 0) {
    close(up[0]);
    close(up[1]);
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "cannot make a pipe";
    return;
  }
  auto copy = std::make_shared<LevelData>(level);
  const std::vector<int> tapsCopy = taps;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(up[0]);
    close(down[1]);
    Serve(copy, tapsCopy, down[0], up[1]);
  }
  close(up[1]);
  close(down[0]);
  if (pid < 0) {
    close(up[0]);
    close(down[1]);
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "cannot start the replay";
    return;
  }
  setpgid(pid, pid);
  server_ = pid;
  fromServer_ = up[0];
  toServer_ = down[1];
  fcntl(fromServer_, F_SETFL, fcntl(fromServer_, F_GETFL) | O_NONBLOCK);
  fcntl(toServer_, F_SETFL, fcntl(toServer_, F_GETFL) | O_NONBLOCK);
}

void LiveReplay::Send(const LevelData& level) {
  // Never waits on the server: what the pipe cannot take now waits here,
  // and a request not begun yet gives way to a newer one (the server plays
  // only the newest anyway).
  if (partial_)
    outbox_.erase(outbox_.find('\n') + 1);
  else
    outbox_.clear();
  outbox_ += "E " + std::to_string(seq_) + " " + level.ToJsonString() + "\n";
  Flush();
}

void LiveReplay::Flush() {
  while (!outbox_.empty() && toServer_ >= 0) {
    ssize_t w = write(toServer_, outbox_.data(), outbox_.size());
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    partial_ = outbox_[static_cast<size_t>(w) - 1] != '\n';
    outbox_.erase(0, static_cast<size_t>(w));
  }
}

CheckReport LiveReplay::Poll() {
  if (fromServer_ < 0) return report_;
  Flush();
  for (;;) {
    bool ended = false;
    for (;;) {
      char buf[65536];
      ssize_t n = read(fromServer_, buf, sizeof buf);
      if (n > 0) {
        pending_.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      ended = n == 0;
      break;
    }
    size_t nl;
    while ((nl = pending_.find('\n')) != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      // "#seq from answer": answers to older requests are passed by.
      long seq = -1;
      int from = 0, used = 0;
      if (std::sscanf(line.c_str(), "#%ld %d %n", &seq, &from, &used) < 2 || seq != seq_) continue;
      report_ = CheckReport{};
      ReadAnswer(line.substr(static_cast<size_t>(used)), report_, finalState_);
      from_ = from;
    }
    if (ended) {
      if (report_.kind == CheckReport::Kind::Running) {
        report_.kind = CheckReport::Kind::Failed;
        report_.message = "the replay ended without an answer";
      }
      CheckReport r = report_;
      Cancel();
      report_ = r;
      return report_;
    }
    // Scripted runs wait for the answer, so it comes at the same frame.
    if (lockstep && report_.kind == CheckReport::Kind::Running) {
      Flush();
      pollfd p{fromServer_, POLLIN, 0};
      if (::poll(&p, 1, 60000) > 0) continue;
    }
    return report_;
  }
}

void LiveReplay::Cancel() {
  if (server_ > 0) {
    kill(-server_, SIGKILL);
    kill(server_, SIGKILL);
    while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  server_ = -1;
  if (fromServer_ >= 0) close(fromServer_);
  if (toServer_ >= 0) close(toServer_);
  fromServer_ = toServer_ = -1;
  pending_.clear();
  outbox_.clear();
  partial_ = false;
  if (report_.kind == CheckReport::Kind::Running) report_.kind = CheckReport::Kind::Cancelled;
}
