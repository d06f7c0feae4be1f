#include "content/LiveReplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "content/LevelSearch.h"
#include "content/PlayRunner.h"
#include "engine/core/Log.h"
#include "game/flow/RunState.h"
#include "game/level/LevelData.h"

namespace {

LevelObjectData Entry(const std::string& path, float x, float y) {
  LevelObjectData o;
  o.path = path;
  o.pos = {x, y, 0};
  o.scale = {1, 1, 1};
  return o;
}

LevelData Level(std::vector<LevelObjectData> objects) {
  LevelData d;
  d.objects = std::move(objects);
  return d;
}

}  // namespace

// Entries are matched by their place; a kind changed in place is one taken
// away and one added.
TEST(LiveReplayDiff, TellsChangedRemovedAndAddedEntriesApart) {
  const LevelData base = Level({Entry("Bricks/Block", 0, 0), Entry("Bricks/Block", 1, 0), Entry("Traps/Spike", 2, 0)});
  struct Case {
    const char* what;
    LevelData edited;
    std::vector<size_t> changed, removed, added;
  };
  LevelData moved = base, turned = base, kind = base, removed = base, added = base, two = base;
  moved.objects[1].pos.x = 5;
  turned.objects[0].rot.z = 90;
  kind.objects[2].path = "Traps/Saw";
  removed.objects.erase(removed.objects.begin() + 1);
  added.objects.push_back(Entry("Bricks/Wall", 3, 0));
  two.objects[0].scale.x = 2;
  two.objects[2].pos.y = 1;
  const Case cases[] = {
      {"the same", base, {}, {}, {}},
      {"one moved", moved, {1}, {}, {}},
      {"one turned", turned, {0}, {}, {}},
      {"one changed kind", kind, {}, {2}, {2}},
      {"the middle one taken out", removed, {}, {1}, {}},
      {"one added at the end", added, {}, {}, {3}},
      {"two changed", two, {0, 2}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelEdit e = DiffLevels(base, c.edited);
    EXPECT_EQ(e.changed, c.changed);
    EXPECT_EQ(e.removed, c.removed);
    EXPECT_EQ(e.added, c.added);
    EXPECT_EQ(e.Empty(), c.changed.empty() && c.removed.empty() && c.added.empty());
  }
}

// The first frame at which a moving shape, grown by the margin, meets an
// edited place; -1 when none ever does.
TEST(LiveReplayDiff, FirstFrameInReachOfAMovingShape) {
  const std::vector<std::vector<eng::Rect>> movers = {
      {{0, 0, 1, 1}},
      {{2, 0, 1, 1}},
      {{4, 0, 1, 1}, {10, 10, 1, 1}},
      {},
  };
  struct Case {
    const char* what;
    eng::Rect region;
    float margin;
    int first;
  };
  const Case cases[] = {
      {"overlapping at once", {0.5f, 0.5f, 0.1f, 0.1f}, 0, 0},
      {"reached on the third frame", {5.2f, 0, 1, 1}, 0.5f, 2},
      {"just out of the margin", {5.6f, 0, 1, 1}, 0.5f, -1},
      {"the second shape", {11.2f, 10, 1, 1}, 0.5f, 2},
      {"never", {-10, -10, 1, 1}, 1.5f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FirstFrameInReach(movers, {c.region}, c.margin), c.first);
  }
}

namespace {

std::filesystem::path Root() { return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path(); }

std::shared_ptr<LevelData> BuiltIn(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.json", level);
  std::ifstream in(Root() / "assets" / "levels" / name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LevelData::Create(text);
}

// The stored replay of a built-in level.
std::vector<int> StoredTaps(int level) {
  std::ifstream in(Root() / "tests" / "replays" / "replays.txt");
  std::string line;
  char key[8];
  std::snprintf(key, sizeof key, "%03d:", level);
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) {
      std::vector<int> taps;
      ParseTapList(line.substr(5), taps);
      return taps;
    }
  return {};
}

bool Moving(const std::string& path) {
  return path == "Traps/Walker" || path == "Traps/Flyer" || path == "Traps/SpikeBall" || path == "Traps/Gun" ||
         path == "Traps/Turret" || path == "Traps/BlowGun";
}

// The built-in level, among those with (or without) moving hazards, whose
// stored replay runs longest.
int LongestLevel(bool withMovingHazards) {
  int best = 0, frames = 0;
  for (int n = 1; n <= 90; ++n) {
    auto record = BuiltIn(n);
    if (!record) continue;
    bool moving = false;
    for (const LevelObjectData& o : record->objects) moving = moving || Moving(o.path);
    if (moving != withMovingHazards) continue;
    std::vector<int> taps = StoredTaps(n);
    if (taps.empty()) continue;
    ReplayTrace t = TraceReplay(record, taps);
    if (t.frame > frames) {
      frames = t.frame;
      best = n;
    }
  }
  return best;
}

float Distance2(eng::Vector2 a, eng::Vector3 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The brick nearest to the character's way at `share` of it (0..1).
size_t BrickNearTheWay(const LevelData& level, const LevelPath& way, float share) {
  eng::Vector2 at = way.points[static_cast<size_t>(share * static_cast<float>(way.points.size() - 1))];
  size_t best = 0;
  float d = 1e9f;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObjectData& o = level.objects[i];
    if (o.path.rfind("Bricks/", 0) != 0) continue;
    if (float e = Distance2(at, o.pos); e < d) {
      d = e;
      best = i;
    }
  }
  return best;
}

// The brick farthest from every point of the way.
size_t BrickFarFromTheWay(const LevelData& level, const LevelPath& way) {
  size_t best = 0;
  float d = -1;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObjectData& o = level.objects[i];
    if (o.path.rfind("Bricks/", 0) != 0) continue;
    float nearest = 1e9f;
    for (eng::Vector2 p : way.points) nearest = std::min(nearest, Distance2(p, o.pos));
    if (nearest > d) {
      d = nearest;
      best = i;
    }
  }
  return best;
}

CheckReport Answer(LiveReplay& live) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  CheckReport r;
  while (!(r = live.Poll()).Finished() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return r;
}

}  // namespace

// The heart of the live path: an edit re-simulated from a snapshot of the
// proven run (or not at all, when nothing that moves comes near it) gives
// the very run a replay from frame 0 of the edited level gives: the same
// outcome, path and tap points, and the character's last place and speed to
// the last bit. Each row is an edit of one of two built-in levels (the one
// with the longest replay among those without moving hazards, and among
// those with them), picked by where the proven way goes, and where the
// answer may come from (a snapshot after frame 0, the run as it was, or a
// run from frame 0).
TEST(LiveReplay, EditsFromSnapshotsGiveTheRunFromFrameZero) {
  eng::LogCapture quiet;
  RunState::Reset();
  enum From { kSnapshot, kAsItWas, kFrameZero, kAny };
  struct Case {
    const char* what;
    bool moving;  // on the level with moving hazards
    // Makes the edit; `way` is the base run's path.
    std::function<void(LevelData&, const LevelPath& way)> edit;
    From from;
    int changesTheWay;  // 1 it does, 0 it does not, -1 either
  };
  const Case cases[] = {
      {"a brick dragged onto the way late on, blocking it", false,
       [](LevelData& l, const LevelPath& way) {
         eng::Vector2 at = way.points[way.points.size() * 4 / 5];
         l.objects[BrickNearTheWay(l, way, 0.5f)].pos = {at.x, at.y, 0};
       },
       kSnapshot, 1},
      {"a brick far from the way dragged a cell", false,
       [](LevelData& l, const LevelPath& way) { l.objects[BrickFarFromTheWay(l, way)].pos.x += 0.72f; }, kAny, -1},
      {"a block added far below the level", false,
       [](LevelData& l, const LevelPath&) { l.objects.push_back(Entry("Bricks/Block", 0, -12)); }, kAsItWas, 0},
      {"a brick under the way taken out", false,
       [](LevelData& l, const LevelPath& way) {
         l.objects.erase(l.objects.begin() + static_cast<long>(BrickNearTheWay(l, way, 0.9f)));
       },
       kAny, -1},
      {"a block added on the way", false,
       [](LevelData& l, const LevelPath& way) {
         eng::Vector2 at = way.points[way.points.size() * 3 / 4];
         LevelObjectData o = Entry("Bricks/Block", at.x, at.y);
         l.objects.push_back(o);
       },
       kSnapshot, 1},
      {"a brick near the end of the way turned", false,
       [](LevelData& l, const LevelPath& way) { l.objects[BrickNearTheWay(l, way, 0.85f)].rot.z = 45; }, kAny,
       -1},
      {"a brick near the end of the way made larger", false,
       [](LevelData& l, const LevelPath& way) { l.objects[BrickNearTheWay(l, way, 0.85f)].scale = {2.5f, 2.5f, 1}; },
       kAny, -1},
      {"the door moved", false,
       [](LevelData& l, const LevelPath&) {
         for (LevelObjectData& o : l.objects)
           if (o.path == "Objects/Door") o.pos.x += 0.36f;
       },
       kFrameZero, 1},
      {"moving hazards: a brick far from the way dragged", true,
       [](LevelData& l, const LevelPath& way) { l.objects[BrickFarFromTheWay(l, way)].pos.y -= 0.72f; }, kAny,
       -1},
      {"moving hazards: a block added on the way", true,
       [](LevelData& l, const LevelPath& way) {
         eng::Vector2 at = way.points[way.points.size() * 3 / 4];
         l.objects.push_back(Entry("Bricks/Block", at.x, at.y));
       },
       kAny, 1},
      {"moving hazards: a moving hazard moved", true,
       [](LevelData& l, const LevelPath&) {
         for (LevelObjectData& o : l.objects)
           if (Moving(o.path)) {
             o.pos.x += 0.36f;
             break;
           }
       },
       kFrameZero, -1},
  };
  for (bool moving : {false, true}) {
    const int n = LongestLevel(moving);
    ASSERT_GT(n, 0);
    SCOPED_TRACE("level " + std::to_string(n));
    auto base = BuiltIn(n);
    const std::vector<int> taps = StoredTaps(n);
    const ReplayTrace baseRun = TraceReplay(base, taps);
    ASSERT_GT(baseRun.path.points.size(), 20u);
    LiveReplay live;
    live.Replay(*base, taps);
    CheckReport first = Answer(live);
    EXPECT_EQ(first.kind, baseRun.outcome == "completed" ? CheckReport::Kind::Won : CheckReport::Kind::NoWay);
    EXPECT_EQ(live.FinalState(), baseRun.finalState);
    bool fromSnapshot = false;
    for (const Case& c : cases) {
      if (c.moving != moving) continue;
      SCOPED_TRACE(c.what);
      LevelData edited = *base;
      c.edit(edited, baseRun.path);
      const ReplayTrace fresh = TraceReplay(std::make_shared<LevelData>(edited), taps);
      live.Replay(edited, taps);
      CheckReport r = Answer(live);
      EXPECT_EQ(r.kind, fresh.outcome == "completed" ? CheckReport::Kind::Won : CheckReport::Kind::NoWay);
      EXPECT_EQ(r.taps, taps);
      EXPECT_EQ(r.path.ToString(), fresh.path.ToString());
      EXPECT_EQ(LevelPath{r.tapPoints}.ToString(), LevelPath{fresh.tapPoints}.ToString());
      EXPECT_EQ(live.FinalState(), fresh.finalState) << "the same run to the last bit";
      const int from = live.AnsweredFrom();
      switch (c.from) {
        case kSnapshot: EXPECT_GT(from, 0) << "re-simulated from a snapshot"; break;
        case kAsItWas: EXPECT_EQ(from, -1) << "nothing that moves comes near it"; break;
        case kFrameZero: EXPECT_EQ(from, 0) << "played from frame 0"; break;
        case kAny: EXPECT_GE(from, -1); break;
      }
      fromSnapshot = fromSnapshot || from > 0;
      if (c.changesTheWay >= 0) {
        EXPECT_EQ(fresh.path.ToString() != baseRun.path.ToString() || fresh.outcome != baseRun.outcome,
                  c.changesTheWay == 1);
      }
    }
    EXPECT_TRUE(fromSnapshot || moving) << "some edit came from a snapshot";
  }
}
