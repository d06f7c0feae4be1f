// Level texts travel between players: whatever record the reader accepts is
// built and played without a crash or a stall, or refused with a message.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/platform/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/editor/ImportDialog.h"
#include "game/editor/LevelEditor.h"
#include "game/flow/LevelStart.h"
#include "game/level/LevelLimits.h"
#include "game/objects/Item.h"
#include "tests/content/EditorRig.h"
#include "tests/content/PlayRig.h"
#include "tests/support/TempDir.h"

namespace {

LevelObjectData Entry(const std::string& path, eng::Vector3 pos, eng::Vector3 scale = {1, 1, 1}) {
  LevelObjectData o;
  o.path = path;
  o.pos = pos;
  o.scale = scale;
  return o;
}

// A floor with the door and the treasure, and `extra` after them.
LevelData FlatWith(const std::vector<LevelObjectData>& extra) {
  auto flat = LevelData::Create(LevelBuilder().Flat().Text());
  LevelData data = *flat;
  for (const LevelObjectData& o : extra) data.objects.push_back(o);
  return data;
}

int Items(PlayRig& rig) { return static_cast<int>(rig.runtime().FindObjectsOfType<Item>().size()); }

// Each of these aborted the game on a Box2D assertion, or could have: the
// entry is skipped with a warning naming it, and the rest of the level plays.
TEST(HostileLevel, EntriesOutsideEveryLevelAreSkippedWithAWarningAndTheRestPlays) {
  struct Case {
    const char* name;
    LevelObjectData entry;
    std::string warning;
  };
  LevelObjectData farTarget = Entry("Traps/SpikeBall", {0, 0, 0});
  farTarget.target = {0, 3.0e38f, 0};
  LevelObjectData spun = Entry("Bricks/Block", {0, 0, 0});
  spun.rot = {0, 0, 1.0e20f};
  const std::vector<Case> cases = {
      {"patrol at 2^24", Entry("Traps/Patrol", {16777216.0f, -1.8f, 0}), "pos.x = 16777216, beyond +-1000"},
      {"brick scaled 1e10", Entry("Bricks/Block", {0, 0, 0}, {1e10f, 1e10f, 1e10f}), "scale.x = 1e+10"},
      {"brick scaled -1e30", Entry("Bricks/Block", {0, 0, 0}, {-1e30f, -1e30f, -1e30f}), "scale.x = -1e+30"},
      {"brick scaled 3.4e38", Entry("Bricks/Block", {0, 0, 0}, {3.4e38f, 1, 1}), "scale.x = 3.4e+38"},
      {"flying hazard sent to 3e38", farTarget, "target.y = 3e+38"},
      {"brick turned 1e20 degrees", spun, "rot.z = 1e+20"},
      {"deep in the screen", Entry("Traps/Saw", {0, 0, -5000}), "pos.z = -5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    PlayRig rig;
    const LevelData data = FlatWith({c.entry});
    rig.Play(data.ToJsonString());
    EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "Level object skipped: entry " +
                                                           std::to_string(data.objects.size() - 1) + " \"" +
                                                           c.entry.path + "\" has " + c.warning))
        << (log.Lines().empty() ? std::string("no log") : log.Lines().back().text);
    EXPECT_EQ(Items(rig), static_cast<int>(data.objects.size()) - 1);
    rig.Tap();
    rig.Frame(240);
    EXPECT_EQ(log.Count(eng::Log::Level::Error), 0);
  }
}

TEST(HostileLevel, TheLargestSensiblePlacementsAreBuilt) {
  LevelObjectData big = Entry("Bricks/Block", {-999, 999, 999}, {-100, 100, 100});
  big.rot = {3600, -3600, 3600};
  LevelObjectData patrol = Entry("Traps/Patrol", {1000, -1000, 0});
  patrol.target = {-1000, 0, 0};
  eng::LogCapture log;
  PlayRig rig;
  const LevelData data = FlatWith({big, patrol});
  rig.Play(data.ToJsonString());
  EXPECT_FALSE(log.Contains("skipped"));
  EXPECT_EQ(Items(rig), static_cast<int>(data.objects.size()));
  rig.Tap();
  rig.Frame(120);
}

// Refused in place of the level: nothing is built, the play scene says why
// and nothing starts.
TEST(HostileLevel, ALevelWithTooManyObjectsIsRefusedWhole) {
  for (const size_t count : {level_limits::kMaxObjects, level_limits::kMaxObjects + 1, size_t{5000}}) {
    SCOPED_TRACE(count);
    auto data = std::make_shared<LevelData>(FlatWith({}));
    while (data->objects.size() < count) data->objects.push_back(Entry("Traps/Spike", {0, 5, 0}));
    const bool refused = count > level_limits::kMaxObjects;
    const std::string message = "This level has " + std::to_string(count) + " objects; a level may hold at most 300.";
    eng::LogCapture log;
    PlayRig rig;
    std::string error;
    ASSERT_EQ(LevelStart::Start(LevelSource::Record(data), &error), StartResult::Started) << error;
    rig.Frame();
    EXPECT_EQ(Items(rig), refused ? 0 : static_cast<int>(count));
    EXPECT_EQ(log.Contains(eng::Log::Level::Warning, "Level refused: " + message), refused);
    ASSERT_NE(rig.gm(), nullptr);
    EXPECT_EQ(rig.gm()->unplayable, refused);
    EXPECT_EQ(LevelManager::instance->unplayable, refused ? "The level was refused: " + message : "");
    rig.Tap();
    rig.Frame(10);
    EXPECT_EQ(GameManager::GetState() == GameManager::State::PLAYING, !refused);
  }
}

// Hazards that need not touch one another make no contacts with one another:
// a pile of them costs what the same hazards cost apart. (Before, 400
// walkers on one point took most of a second a frame.)
TEST(HostileLevel, APileOfHazardsOnOnePointMakesNoContactsAmongThem) {
  const char* kinds[] = {"Traps/Patrol", "Traps/PatrolFree", "Traps/Walker",  "Traps/Flyer", "Traps/SpikeBall",
                         "Traps/RotatingSaw", "Traps/Saw", "Traps/Spike", "Traps/Barrel", "Traps/BlowGun"};
  std::vector<LevelObjectData> pile;
  for (int i = 0; i < 28; ++i)
    for (const char* k : kinds) pile.push_back(Entry(k, {0.36f, 0.36f, 0}));
  eng::LogCapture log;
  PlayRig rig;
  const LevelData data = FlatWith(pile);
  rig.Play(data.ToJsonString());
  ASSERT_EQ(Items(rig), static_cast<int>(data.objects.size()));
  rig.Tap();
  int most = 0;
  for (int f = 0; f < 240; ++f) {
    rig.Frame();
    most = std::max(most, eng::PhysicsWorld2D::Find()->ContactCount());
  }
  // The character with the floor and the pile, the walkers with the floor.
  EXPECT_LT(most, 100);
  EXPECT_EQ(log.Count(eng::Log::Level::Error), 0);
}

TEST(HostileLevel, ThePlayCommandRefusesOversizedFilesUnreadAndCrowdedLevelsAsUnplayable) {
  test::TempDir dir;
  eng::LogCapture quiet;
  PlayOptions o;
  PlayResult r;
  std::string error;

  // A sparse file: its size alone refuses it, nothing is read.
  const std::string huge = dir / "huge.json";
  ASSERT_TRUE(eng::Files::WriteAllText(huge, "{}"));
  ASSERT_EQ(::truncate(huge.c_str(), 1L << 30), 0);
  o.levelFile = huge;
  EXPECT_FALSE(RunHeadlessPlay(o, r, error));
  EXPECT_EQ(error, level_limits::TooLargeMessage());

  LevelData crowded = FlatWith({});
  while (crowded.objects.size() <= level_limits::kMaxObjects) crowded.objects.push_back(Entry("Traps/Spike", {0, 5, 0}));
  const std::string many = dir / "many.json";
  ASSERT_TRUE(eng::Files::WriteAllText(many, crowded.ToJsonString() + "\n"));
  o.levelFile = many;
  ASSERT_TRUE(RunHeadlessPlay(o, r, error)) << error;
  EXPECT_EQ(r.outcome, "unplayable");
  EXPECT_EQ(r.reason, "The level was refused: " + level_limits::RecordProblem(crowded));

  // At the limit exactly, the file is read (it then holds no level).
  const std::string edge = dir / "edge.json";
  ASSERT_TRUE(eng::Files::WriteAllText(edge, std::string(level_limits::kMaxTextBytes, ' ')));
  o.levelFile = edge;
  o.maxFrames = 5;
  EXPECT_TRUE(RunHeadlessPlay(o, r, error)) << error;
}

// The editor's import holds pasted text to the same limits: too long, too
// many objects or an entry outside every level leaves the editor as it was
// and says why.
TEST(HostileLevel, TheEditorsImportRefusesWhatPlayWouldRefuse) {
  EditorRig rig;
  rig.Open();
  eng::GameObject* dialogObject = rig.runtime().ActiveScene().Find(editor_ui::kImportDialog);
  ASSERT_NE(dialogObject, nullptr);
  auto* import = dialogObject->GetComponent<ImportDialog>();
  ASSERT_NE(import, nullptr);
  const std::string before = rig.editor()->BuildRecord()->ToJsonString();

  LevelData crowded = FlatWith({});
  while (crowded.objects.size() <= level_limits::kMaxObjects) crowded.objects.push_back(Entry("Traps/Spike", {0, 0, 0}));
  const LevelData far = FlatWith({Entry("Traps/Patrol", {16777216.0f, 0, 0})});
  struct Case {
    const char* name;
    std::string text;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"longer than a level may be", LevelBuilder().Flat().Text() + std::string(level_limits::kMaxTextBytes, ' '),
       "Not imported: " + level_limits::TooLargeMessage()},
      {"too many objects", crowded.ToJsonString(), "Not imported: " + level_limits::RecordProblem(crowded)},
      {"an entry out of bounds", far.ToJsonString(),
       "entry " + std::to_string(far.objects.size()) + ": \"Traps/Patrol\": pos.x = 16777216, beyond +-1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    import->Open();
    rig.Frame();
    import->input->SetText(c.text);
    import->Import();
    rig.Frame();
    EXPECT_TRUE(import->IsShown());
    EXPECT_NE(import->report->GetText().find(c.report), std::string::npos) << import->report->GetText();
    EXPECT_EQ(rig.editor()->BuildRecord()->ToJsonString(), before);
  }
}

}  // namespace
