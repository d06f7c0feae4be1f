#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "content/BranchRunner.h"
#include "content/LevelSearch.h"
#include "content/PlayRunner.h"
#include "content/scenes/EditorCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/editor/FileEntry.h"
#include "game/editor/ImportDialog.h"
#include "game/editor/LevelCheck.h"
#include "game/editor/LevelProof.h"
#include "game/editor/PathOverlay.h"
#include "game/flow/RunState.h"
#include "game/level/LevelHash.h"
#include "tests/content/EditorRig.h"

namespace {

// The editor on a level, its Check pressed.
class CheckRig : public EditorRig {
 public:
  explicit CheckRig(const std::string& text) {
    Open();
    record = LevelData::Create(text);
    EXPECT_TRUE(LevelEditor::LoadLevel(record));
    Frame();
  }
  LevelCheck* check() {
    eng::GameObject* c = runtime().ActiveScene().Find(editor_ui::kCanvas);
    return c ? c->GetComponent<LevelCheck>() : nullptr;
  }
  PathOverlay* overlay() { return check()->overlay.Get(); }
  // Frames until the check has answered. The search runs in a process of
  // its own at its own pace, so the editor's frames wait a little each; the
  // bound is only there so that a lost answer fails instead of hanging.
  void RunToAnswer() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!check()->Report().Finished() && std::chrono::steady_clock::now() < until) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void RunToLiveAnswer() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (!check()->Live().Finished() && std::chrono::steady_clock::now() < until);
  }
  std::shared_ptr<LevelData> record;
};

// The treasure in a box of blocks on the floor.
std::string WalledIn() {
  LevelBuilder b;
  b.Flat();
  for (int r = 4; r <= 6; ++r) {
    b.Add("Bricks/Block", 11, r);
    b.Add("Bricks/Block", 13, r);
  }
  b.Add("Bricks/Block", 12, 4);
  b.Add("Bricks/Block", 12, 5);
  return b.Text();
}

}  // namespace

// Each row: a level, what the check answers, and whether a path is drawn.
TEST(LevelCheck, AnswersForWinnableImpossibleAndUnstartableLevels) {
  struct Case {
    const char* what;
    std::string text;
    CheckReport::Kind kind;
    std::string answer;
  };
  LevelBuilder noDoor;
  for (int c = 0; c < 14; ++c) noDoor.Add("Bricks/Ground", c, 7);
  noDoor.Add("Objects/Treasure", 12, 6);
  LevelBuilder noTreasure;
  noTreasure.Corridor();
  LevelBuilder targetOnly;
  for (int c = 0; c < 14; ++c) targetOnly.Add("Bricks/Ground", c, 7);
  targetOnly.Add("Objects/Door", 1, 6).Add("Objects/Target", 10, 6);
  const Case cases[] = {
      {"a jump over a spike", LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text(), CheckReport::Kind::Won,
       "Can be won: 2 taps"},
      {"a target for its goal", targetOnly.Text(), CheckReport::Kind::Won, "Can be won: 1 tap"},
      {"the treasure walled in", WalledIn(), CheckReport::Kind::NoWay, "No way found"},
      {"no door", noDoor.Text(), CheckReport::Kind::NoDoor, "Cannot start: no door"},
      {"no treasure", noTreasure.Text(), CheckReport::Kind::NoTreasure, "Cannot start: no treasure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckRig rig(c.text);
    ASSERT_NE(rig.check(), nullptr);
    rig.TapWidget(editor_ui::kCheck);
    rig.RunToAnswer();
    const CheckReport& r = rig.check()->Report();
    EXPECT_EQ(r.kind, c.kind) << r.Text();
    EXPECT_EQ(r.Text(), c.answer);
    EXPECT_TRUE(rig.check()->strip->ActiveSelf());
    bool drawn = c.kind == CheckReport::Kind::Won || c.kind == CheckReport::Kind::NoWay;
    EXPECT_EQ(rig.overlay()->IsShown(), drawn);
    if (c.kind == CheckReport::Kind::Won) {
      EXPECT_TRUE(rig.overlay()->Won());
      EXPECT_EQ(rig.overlay()->TapCount(), static_cast<int>(r.taps.size()));
      // The run now measures attempts along the proven path, and the taps
      // win on a fresh play scene of the level (a session of its own, so
      // this comes last: it ends the rig's).
      EXPECT_TRUE(RunState::Current().provenPaths.count(LevelContentHash(*rig.editor()->BuildRecord())));
      EXPECT_EQ(TraceReplay(rig.record, r.taps).outcome, "completed");
    }
    if (c.kind == CheckReport::Kind::NoWay) {
      EXPECT_FALSE(rig.overlay()->Won());
    }
  }
}

TEST(LevelCheck, TheEditorKeepsItsFramesWhileTheCheckRunsAndCancelStopsIt) {
  CheckRig rig(WalledIn());
  rig.TapWidget(editor_ui::kCheck);
  ASSERT_EQ(rig.check()->Report().kind, CheckReport::Kind::Running);
  // Frames go on while the search runs elsewhere; the strip says so.
  rig.Frame(3);
  EXPECT_EQ(rig.check()->Report().kind, CheckReport::Kind::Running);
  EXPECT_EQ(rig.check()->status->GetText().rfind("Checking", 0), 0u) << rig.check()->status->GetText();
  rig.TapWidget(editor_ui::kCheckAction);
  EXPECT_EQ(rig.check()->Report().kind, CheckReport::Kind::Cancelled);
  EXPECT_EQ(rig.check()->status->GetText(), "Check cancelled");
  EXPECT_FALSE(rig.overlay()->IsShown());
  rig.Frame(30);
  EXPECT_EQ(rig.check()->Report().kind, CheckReport::Kind::Cancelled) << "nothing comes back from a cancelled check";
  // OK closes the strip.
  rig.TapWidget(editor_ui::kCheckAction);
  EXPECT_FALSE(rig.check()->strip->ActiveSelf());
}

// After a check has won, moving an object replays the proven taps on the
// edited level: a block moved into the only way turns the path red from
// where the character now dies; one moved elsewhere keeps it green; moving
// it back shows the proven path again at once.
TEST(LevelCheck, LivePathFollowsEdits) {
  CheckRig rig(LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Add("Bricks/Block", 9, 1).Text());
  rig.TapWidget(editor_ui::kCheck);
  rig.RunToAnswer();
  ASSERT_EQ(rig.check()->Report().kind, CheckReport::Kind::Won) << rig.check()->Report().Text();
  LevelObjectController* block = rig.Find("Bricks/Block");
  ASSERT_NE(block, nullptr);
  // The object panel open in the middle of the screen, where the runs tap:
  // the runs of a check play on a level of their own, the editor's
  // interface not in the way.
  rig.panel()->Select(block);
  rig.Frame();
  struct Case {
    const char* what;
    int col, row;
    CheckReport::Kind live;
  };
  const Case cases[] = {
      {"into the way after the spike", 9, 6, CheckReport::Kind::NoWay},
      {"up in the air", 4, 2, CheckReport::Kind::Won},
      {"into the way again", 10, 6, CheckReport::Kind::NoWay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    block->gameObject()->transform().SetPosition(LevelBuilder::Cell(c.col, c.row));
    rig.RunToLiveAnswer();
    EXPECT_EQ(rig.check()->Live().kind, c.live);
    EXPECT_GT(rig.check()->Live().path.points.size(), 10u) << "the character came out of its door and ran";
    EXPECT_EQ(rig.overlay()->Won(), c.live == CheckReport::Kind::Won);
    EXPECT_EQ(rig.overlay()->RedCount() > 0, c.live != CheckReport::Kind::Won);
  }
  block->gameObject()->transform().SetPosition(LevelBuilder::Cell(9, 1));
  rig.Frame();
  EXPECT_EQ(rig.check()->Live().kind, CheckReport::Kind::Won) << "the proven content needs no replay";
  EXPECT_TRUE(rig.overlay()->Won());
}

// A level saved after a won check carries its proof beside the file, and
// the files panel marks it; content that is not the proven one (a brick
// moved in the editor before saving, or in the file afterwards) has no
// mark, and its proof is dropped when saved over.
TEST(LevelCheck, SavedProvenLevelIsVerifiedUntilItChanges) {
  CheckRig rig(LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Add("Bricks/Block", 9, 1).Text());
  rig.TapWidget(editor_ui::kCheck);
  rig.RunToAnswer();
  ASSERT_EQ(rig.check()->Report().kind, CheckReport::Kind::Won);
  ASSERT_TRUE(rig.editor()->Save("proved"));
  const std::string file = eng::Files::JoinPath(rig.editor()->GetPath(), "proved.json");
  auto proof = LevelProof::ReadFor(file);
  ASSERT_TRUE(proof.has_value());
  EXPECT_EQ(proof->taps, rig.check()->Report().taps);
  EXPECT_TRUE(LevelProof::IsVerified(file));
  std::string text;
  ASSERT_TRUE(eng::Files::ReadAllText(file, text));
  EXPECT_EQ(text, rig.editor()->BuildRecord()->ToJsonString() + "\n") << "the level text is as it always was";

  // The panel's row for it shows the mark.
  eng::GameObject* row = rig.runtime().Instantiate(eng::Prefab{"Editor/FileRow"});
  ASSERT_NE(row, nullptr);
  FileEntry* entry = row->GetComponent<FileEntry>();
  entry->Load(file);
  EXPECT_TRUE(entry->verified);
  EXPECT_TRUE(entry->verifiedMark->ActiveSelf());

  // One brick moved in the file: the proof no longer fits it.
  auto moved = LevelData::Create(text);
  for (LevelObjectData& o : moved->objects)
    if (o.path == "Bricks/Block") o.pos.x += 0.72f;
  ASSERT_TRUE(eng::Files::WriteAllText(file, moved->ToJsonString() + "\n"));
  EXPECT_FALSE(LevelProof::IsVerified(file));
  entry->Load(file);
  EXPECT_FALSE(entry->verifiedMark->ActiveSelf());

  // Saved over from the editor with a brick moved: no proof is kept.
  LevelObjectController* block = rig.Find("Bricks/Block");
  block->gameObject()->transform().SetPosition(LevelBuilder::Cell(3, 1));
  ASSERT_TRUE(rig.editor()->Save("proved"));
  EXPECT_FALSE(LevelProof::ReadFor(file).has_value());
  EXPECT_FALSE(LevelProof::IsVerified(file));
}

TEST(LevelProof, TextFormReadsBackAndRefusesAnythingElse) {
  LevelProof p{"0123456789abcdef", {10, 95, 160}};
  auto back = LevelProof::Parse(p.ToText());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->hash, p.hash);
  EXPECT_EQ(back->taps, p.taps);
  for (const char* bad :
       {"", "quillfen-proof 2\nhash 0123456789abcdef\ntaps 10\n", "quillfen-proof 1\nhash 0123\ntaps 10\n",
        "quillfen-proof 1\nhash 0123456789ABCDEF\ntaps 10\n", "quillfen-proof 1\nhash 0123456789abcdef\ntaps \n",
        "quillfen-proof 1\nhash 0123456789abcdef\ntaps 10,9\n", "quillfen-proof 1\nhash 0123456789abcdef\ntaps 10,x\n"})
    EXPECT_FALSE(LevelProof::Parse(bad).has_value()) << bad;
}

// A level pasted with a proof after its text is imported whatever the
// proof says; the proof is replayed on it and then accepted or refused.
TEST(LevelCheck, ImportedProofIsCheckedAgainAndAForgedOrStaleOneRefused) {
  const std::string level = LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text();
  struct Case {
    const char* what;
    std::vector<int> taps;
    bool otherContent;
    std::string status;
  };
  const Case cases[] = {
      {"the proof of a check", {}, false, "Proof checked: Can be won: 2 taps"},
      {"forged: taps that run into the spike", {10}, false, "Proof refused: its taps do not win"},
      {"stale: made for the level before a brick moved", {}, true, "Proof refused: it is not this level's"},
  };
  // The taps a check finds for the level, as a maker's proof would hold them.
  std::vector<int> proven;
  {
    CheckRig rig(level);
    rig.TapWidget(editor_ui::kCheck);
    rig.RunToAnswer();
    ASSERT_EQ(rig.check()->Report().kind, CheckReport::Kind::Won);
    proven = rig.check()->Report().taps;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckRig rig(LevelBuilder().Flat().Text());
    auto record = LevelData::Create(level);
    LevelProof proof{LevelContentHash(*rig.editor()->BuildRecord()), c.taps.empty() ? proven : c.taps};
    // The hash of the level as the editor holds it once imported.
    ASSERT_TRUE(LevelEditor::LoadLevel(record));
    proof.hash = LevelContentHash(*rig.editor()->BuildRecord());
    if (c.otherContent) {
      auto other = LevelData::Create(level);
      other->objects.back().pos.x += 0.72f;
      proof.hash = LevelContentHash(*other);
    }
    ASSERT_TRUE(LevelEditor::LoadLevel(LevelData::Create(LevelBuilder().Flat().Text())));
    rig.TapWidget(editor_ui::kImportButton);
    rig.Frame(2);
    eng::GameObject* dialog = rig.runtime().ActiveScene().Find(editor_ui::kImportDialog);
    ASSERT_NE(dialog, nullptr);
    ImportDialog* import = dialog->GetComponent<ImportDialog>();
    import->input->SetText(level + "\n" + proof.ToText());
    import->Import();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rig.check()->status->GetText().rfind("Proof ", 0) != 0 && std::chrono::steady_clock::now() < until) {
      rig.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(rig.Count("Traps/Spike"), 1) << "the level is imported whatever its proof";
    EXPECT_EQ(rig.check()->status->GetText(), c.status);
    EXPECT_EQ(RunState::Current().provenTaps.count(proof.hash) == 1, c.status.rfind("Proof checked", 0) == 0);
  }
}

// Back from a test play, the editor draws the way the character went: green
// to the treasure, red to where it died.
TEST(LevelCheck, TheWayOfATestPlayIsDrawnBackInTheEditor) {
  struct Case {
    const char* what;
    std::string text;
    bool won;
  };
  const Case cases[] = {
      {"won", LevelBuilder().Flat().Text(), true},
      {"died on the spike", LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckRig rig(c.text);
    rig.editor()->Play();
    rig.Frame(2);
    ASSERT_NE(rig.gm(), nullptr);
    rig.Tap();
    ASSERT_TRUE(rig.RunUntil([&] { return RunState::Current().lastAttempt.path != nullptr; }, 1200));
    rig.gm()->BackToLevelEditor();
    rig.Frame(3);
    ASSERT_NE(rig.check(), nullptr);
    EXPECT_TRUE(rig.overlay()->IsShown());
    EXPECT_EQ(rig.overlay()->Won(), c.won);
    EXPECT_GT(rig.overlay()->DotCount(), 10);
  }
}

// A test play that reaches the treasure proves the level: its taps, played
// again from frame 0 on a level of their own, win again, and the level saved
// then carries them as its proof. A test play that dies proves nothing; nor
// does a won one whose taps do not win again (as if the play had begun
// through a dialog), which leaves the level unproven.
TEST(LevelCheck, AWonTestPlayProvesTheLevel) {
  struct Case {
    const char* what;
    std::string text;
    bool forgeTaps;  // the recorded taps replaced by ones that do not win
    bool proven;
  };
  const Case cases[] = {
      {"won", LevelBuilder().Flat().Text(), false, true},
      {"died on the spike", LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text(), false, false},
      {"won, but its taps do not win again", LevelBuilder().Flat().Text(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckRig rig(c.text);
    const std::string hash = LevelContentHash(*rig.editor()->BuildRecord());
    rig.editor()->Play();
    rig.Frame(2);
    ASSERT_NE(rig.gm(), nullptr);
    rig.Frame(7);
    const int tapFrame = rig.input().Frame();
    rig.Tap();
    ASSERT_TRUE(rig.RunUntil([&] { return RunState::Current().lastAttempt.path != nullptr; }, 1200));
    RunState::Attempt& last = RunState::Current().lastAttempt;
    ASSERT_EQ(last.taps.size(), 1u) << "one tap off the interface";
    EXPECT_GT(last.taps[0], 0);
    EXPECT_LE(last.taps[0], tapFrame) << "counted from the play scene's first frame";
    // Past the end of every replay: the door never opens.
    if (c.forgeTaps) last.taps = {last.taps[0] + 3000};
    rig.gm()->BackToLevelEditor();
    rig.Frame(3);
    ASSERT_NE(rig.check(), nullptr);
    EXPECT_EQ(rig.check()->Verifying(), c.text == LevelBuilder().Flat().Text()) << "only a won play is replayed";
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rig.check()->Verifying() && std::chrono::steady_clock::now() < until) {
      rig.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(rig.check()->HasProof(), c.proven);
    EXPECT_EQ(RunState::Current().provenTaps.count(hash) == 1, c.proven);
    EXPECT_TRUE(rig.overlay()->IsShown()) << "the way of the test play, or the proven path, is drawn";
    EXPECT_EQ(rig.overlay()->Won(), c.text == LevelBuilder().Flat().Text());
    if (c.proven) {
      EXPECT_EQ(rig.check()->status->GetText(), "Can be won: 1 tap");
      EXPECT_EQ(RunState::Current().provenTaps[hash], last.taps);
    }
    ASSERT_TRUE(rig.editor()->Save("played"));
    const std::string file = eng::Files::JoinPath(rig.editor()->GetPath(), "played.json");
    EXPECT_EQ(LevelProof::IsVerified(file), c.proven);
  }
}

// A win is reported with the taps it takes: a jump on the flat road before
// the one over the spike is dropped, the door's tap and the needed jump stay.
TEST(LevelSearch, AWinKeepsOnlyTheTapsItNeeds) {
  eng::LogCapture quiet;
  auto level = LevelData::Create(LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text());
  ASSERT_TRUE(level);
  LevelSearchResult found = SearchLevel(level, LevelSearchLimits{});
  ASSERT_EQ(found.kind, LevelSearchResult::Kind::Won);
  ASSERT_EQ(found.taps.size(), 2u);
  const int door = found.taps[0], jump = found.taps[1];
  // An early hop that lands in time for the jump over the spike and does
  // not clear the spike by itself.
  std::vector<int> padded;
  for (int hop = door + 10; hop + 50 < jump && padded.empty(); hop += 5)
    if (TraceReplay(level, {door, hop, jump}).outcome == "completed" && TraceReplay(level, {door, hop}).outcome != "completed")
      padded = {door, hop, jump};
  ASSERT_FALSE(padded.empty()) << "no hop before " << jump << " wins with it";

  BranchRunner runner;
  PlayOptions o;
  o.record = level;
  std::string error;
  ASSERT_TRUE(runner.Open(o, 4, error)) << error;
  const std::vector<std::vector<int>> given = {padded, found.taps, {door}};
  const std::vector<std::vector<int>> kept = {found.taps, found.taps, {door}};
  for (size_t k = 0; k < given.size(); ++k) EXPECT_EQ(WithoutNeedlessTaps(runner, given[k]), kept[k]) << "case " << k;
}

// Content proven before a test play is still proven after it: back in the
// editor its path follows the edits again.
TEST(LevelCheck, AfterATestPlayTheProvenPathStillFollowsEdits) {
  CheckRig rig(LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Add("Bricks/Block", 9, 1).Text());
  rig.TapWidget(editor_ui::kCheck);
  rig.RunToAnswer();
  ASSERT_EQ(rig.check()->Report().kind, CheckReport::Kind::Won) << rig.check()->Report().Text();
  rig.editor()->Play();
  rig.Frame(5);
  ASSERT_NE(rig.gm(), nullptr);
  rig.gm()->BackToLevelEditor();
  rig.Frame(3);
  ASSERT_NE(rig.check(), nullptr);
  EXPECT_TRUE(rig.check()->HasProof());
  LevelObjectController* block = rig.Find("Bricks/Block");
  ASSERT_NE(block, nullptr);
  block->gameObject()->transform().SetPosition(LevelBuilder::Cell(9, 6));
  rig.RunToLiveAnswer();
  EXPECT_EQ(rig.check()->Live().kind, CheckReport::Kind::NoWay) << "the block now stands in the only way";
  EXPECT_GT(rig.overlay()->RedCount(), 0);
}
