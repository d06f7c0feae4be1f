#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/AttemptTracker.h"
#include "game/flow/Attributes.h"
#include "game/level/LevelHash.h"
#include "game/ui/Dialog.h"
#include "game/ui/LCDialog.h"
#include "game/ui/Toast.h"
#include "tests/content/PlayRig.h"

namespace {

// A flat run from the door (column 1) to the treasure (column 12) with a
// spike at column 6: the character runs into it unless it jumps.
std::string SpikeLevel() { return LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text(); }

std::string KeyOf(const std::string& text) {
  return Attributes::CustomLevelKey(LevelContentHash(*LevelData::Create(text)));
}

AttemptTracker* Tracker(PlayRig& rig) {
  return rig.gm() ? rig.gm()->gameObject()->GetComponent<AttemptTracker>() : nullptr;
}

// Taps to start, then runs until the level has ended (the character died
// and the scene reloaded, or the game-over or complete dialog opened).
void PlayOneAttempt(PlayRig& rig) {
  rig.Tap();
  int loads = rig.runtime().SceneLoadCount();
  rig.RunUntil(
      [&] { return rig.runtime().SceneLoadCount() != loads || rig.gm()->state == GameManager::State::GAMEOVER; }, 1200);
  rig.Frame(2);
}

}  // namespace

TEST(Attempts, CountedOncePerAttemptAndTheBestOnlyRises) {
  PlayRig rig;
  std::string text = SpikeLevel();
  const std::string key = KeyOf(text);
  rig.Play(text);
  rig.Frame(30);
  EXPECT_EQ(Attributes::GetAttempts(key), 0) << "a level waiting for its first tap is no attempt yet";
  PlayOneAttempt(rig);
  EXPECT_EQ(Attributes::GetAttempts(key), 1);
  int best = Attributes::GetBestProgress(key);
  // The spike stands about half way from the door to the treasure.
  EXPECT_GT(best, 25);
  EXPECT_LT(best, 60);
  rig.Frame(60);
  EXPECT_EQ(Attributes::GetAttempts(key), 1) << "the reloaded level waits again";
  PlayOneAttempt(rig);
  EXPECT_EQ(Attributes::GetAttempts(key), 2);
  EXPECT_EQ(Attributes::GetBestProgress(key), best);
  // A stored best beyond this attempt stays.
  ASSERT_TRUE(Attributes::SetBestProgress(key, 90));
  PlayOneAttempt(rig);
  EXPECT_EQ(Attributes::GetAttempts(key), 3);
  EXPECT_EQ(Attributes::GetBestProgress(key), 90);
  // The third death was the last life: the game-over dialog says it.
  ASSERT_NE(rig.hud(), nullptr);
  ASSERT_TRUE(rig.hud()->gameOverDialog->gameObject()->ActiveSelf());
  EXPECT_EQ(rig.hud()->attemptText->GetText(), "Attempt 3 \xC2\xB7 best 90 %");
}

TEST(Attempts, BestIsStoredOnlyWhenBetterAndStaysInRange) {
  PlayRig rig;
  const std::string key = Attributes::CustomLevelKey("0123456789abcdef");
  EXPECT_EQ(Attributes::GetBestProgress(key), 0);
  EXPECT_TRUE(Attributes::SetBestProgress(key, 40));
  EXPECT_FALSE(Attributes::SetBestProgress(key, 40));
  EXPECT_FALSE(Attributes::SetBestProgress(key, 10));
  EXPECT_EQ(Attributes::GetBestProgress(key), 40);
  EXPECT_TRUE(Attributes::SetBestProgress(key, 250));
  EXPECT_EQ(Attributes::GetBestProgress(key), 100);
  eng::Prefs::SetInt(Strings::BEST_PROGRESS + key, -7);
  EXPECT_EQ(Attributes::GetBestProgress(key), 0);
  EXPECT_EQ(Attributes::GetAttempts(Attributes::LevelKey(5)), 0);
  Attributes::AddAttempt(Attributes::LevelKey(5));
  EXPECT_EQ(eng::Prefs::GetInt("attempts_at_level_5", 0), 1);
}

TEST(Attempts, CompletingMakesTheWholeWay) {
  PlayRig rig;
  std::string text = LevelBuilder().Flat().Text();
  rig.Play(text);
  rig.Tap();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.hud()->levelCompleteDialog->gameObject()->ActiveSelf(); }, 1200));
  EXPECT_EQ(Attributes::GetBestProgress(KeyOf(text)), 100);
  EXPECT_EQ(Attributes::GetAttempts(KeyOf(text)), 1);
}

TEST(Attempts, ANewBestShowsAToastOnceAsItIsPassed) {
  PlayRig rig;
  std::string text = SpikeLevel();
  const std::string key = KeyOf(text);
  Attributes::SetBestProgress(key, 10);
  rig.Play(text);
  rig.Tap();
  Toast* toast = rig.hud()->toast.Get();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(rig.RunUntil([&] { return toast->message->GetText() == "New best!"; }, 600));
  EXPECT_GT(Tracker(rig)->Percent(), 10);
  EXPECT_LT(Tracker(rig)->Percent(), 20) << "the toast comes as the old best is passed";
}

TEST(Attempts, BuiltInLevelIsKeyedByItsNumberAndMeasuredAlongItsReplay) {
  PlayRig rig;
  ASSERT_EQ(LevelStart::Start(LevelSource::BuiltIn(2)), StartResult::Started);
  rig.Frame();
  PlayOneAttempt(rig);  // only the door's tap: the character misses the jump
  EXPECT_EQ(Attributes::GetAttempts(Attributes::LevelKey(2)), 1);
  int best = Attributes::GetBestProgress(Attributes::LevelKey(2));
  EXPECT_GT(best, 0);
  EXPECT_LT(best, 100);
  EXPECT_EQ(AttemptTracker::KeyOfCurrentLevel(), Attributes::LevelKey(2));
}
