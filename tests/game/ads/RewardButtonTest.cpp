/*
 * Follows the reward button from hidden to shown, clicked, paid and shown again, and the panel
 * that appears when no video is ready. The button's controller waits through the ad manager, whose
 * routines and stored callback survive a scene change although the button does not. Several tests
 * therefore leave the scene between two steps, to prove that a late wait touches nothing and a
 * late reward still pays. The fake service never sends a verdict itself; each test delivers it by
 * calling the manager.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/MissRewardView.h"
#include "game/ads/MyRewardBtnCtrl.h"
#include "game/ads/OrvixAdManager.h"
#include "game/flow/Attributes.h"
#include "tests/game/ads/AdsRig.h"

using eng::ads::ShowResult;

namespace {

// Makes the manager before any button, since the controller reaches the video service through it.
class RewardButtonTest : public AdsTest {
 protected:
  OrvixAdManager* manager = nullptr;
  MyRewardBtnCtrl* ctrl = nullptr;
  eng::GameObject* buttonObj = nullptr;

  void SetUp() override {
    AdsTest::SetUp();
    manager = MakeManager();
  }
  // The slot carries the controller; the button below it starts hidden.
  void MakeButton(bool autoShow = true, bool authoredHidden = true) {
    // The controller sits on the parent and not on the button, so it stays active while the button
    // below it is hidden.
    eng::GameObject* slot = rt.CreateObject("Slot");
    buttonObj = rt.CreateObject("Button");
    buttonObj->transform().SetParent(&slot->transform());
    auto* b = buttonObj->AddComponent<eng::Button>();
    ctrl = slot->AddComponent<MyRewardBtnCtrl>();
    ctrl->button = b;
    ctrl->autoShow = autoShow;
    // Set before the first frame, so that the controller starts with the button already in its
    // authored state.
    buttonObj->SetActive(!authoredHidden);
    Frames(1);
  }
  bool Shown() const { return buttonObj->ActiveSelf(); }
  void Click() { ctrl->button->Press(); }
  // A video ready (the button shows itself), clicked, and the service's
  // verdict on it.
  void Watch(ShowResult result) {
    ads.ready["rewardedVideo"] = true;
    // Half a second is one full polling interval, enough for a waiting controller to notice the
    // video and show the button.
    Seconds(0.5f);
    ASSERT_TRUE(Shown());
    Click();
    manager->OnAdsDidFinish("rewardedVideo", result);
  }
};

}  // namespace

TEST_F(RewardButtonTest, AuthoredHiddenItShowsOnlyOnceAVideoIsReady) {
  MakeButton();
  EXPECT_EQ(MyRewardBtnCtrl::Instance.Get(), ctrl);
  Seconds(2);
  EXPECT_FALSE(Shown());
  ads.ready["rewardedVideo"] = true;
  // After 2.25 s in all the next test is still ahead; by 2.55 s the one at 2.5 s has run and found
  // the video.
  Seconds(0.25f);
  EXPECT_FALSE(Shown()) << "tested every 0.5 s, not every frame";
  Seconds(0.3f);
  EXPECT_TRUE(Shown());
}

TEST_F(RewardButtonTest, AFinishedVideoPaysTenGemsOnceAndWaitsForTheNext) {
  MakeButton();
  const int gems = Attributes::gems();
  ads.ready["rewardedVideo"] = true;
  Seconds(0.5f);
  ASSERT_TRUE(Shown());
  Click();
  EXPECT_FALSE(Shown()) << "hidden while the video plays";
  EXPECT_EQ(ads.Count("show rewardedVideo"), 1);
  // Must be cleared before the verdict arrives, because the finish starts a new wait whose first
  // test runs at once and would show the button again immediately.
  ads.ready["rewardedVideo"] = false;  // shown: not ready again yet
  manager->OnAdsDidFinish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(Attributes::gems(), gems + 10);
  EXPECT_TRUE(Logged("try to show rewardBtn"));
  Seconds(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Attributes::gems(), gems + 10) << "paid once";
  ads.ready["rewardedVideo"] = true;
  Seconds(0.5f);
  EXPECT_TRUE(Shown()) << "back as soon as the next video is ready";
}

// Watch leaves the placement ready, so if a new wait had been started the button would reappear
// within these two seconds. Staying hidden proves that only a finished video starts one.
TEST_F(RewardButtonTest, SkippedOrFailedPaysNothingAndTheButtonStaysHidden) {
  for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
    MakeButton();
    const int gems = Attributes::gems();
    Watch(r);
    Seconds(2);
    EXPECT_EQ(Attributes::gems(), gems) << static_cast<int>(r);
    EXPECT_FALSE(Shown()) << static_cast<int>(r);
  }
}

TEST_F(RewardButtonTest, AClickWithNoVideoReadyChangesNothing) {
  // Authored visible, because a hidden button would otherwise need a ready video before it could
  // be clicked.
  MakeButton(true, false);
  Click();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(ads.Count("show rewardedVideo"), 0);
}

// Without autoShow, readiness alone changes nothing, neither at the start nor after a paid video.
// Each appearance takes its own CheckDisplay call.
TEST_F(RewardButtonTest, WithoutAutoShowOnlyCheckDisplayShowsIt) {
  MakeButton(false);
  ads.ready["rewardedVideo"] = true;
  Seconds(2);
  EXPECT_FALSE(Shown());
  ctrl->CheckDisplay();
  EXPECT_TRUE(Shown());
  Click();
  manager->OnAdsDidFinish("rewardedVideo", ShowResult::Finished);
  Seconds(2);
  EXPECT_FALSE(Shown()) << "no new wait without autoShow";
  EXPECT_FALSE(Logged("try to show rewardBtn"));
  ctrl->CheckDisplay();
  EXPECT_TRUE(Shown());
}

TEST_F(RewardButtonTest, AWaitThatEndsAfterTheButtonsSceneWasLeftTouchesNothing) {
  MakeButton();
  const size_t routines = rt.RoutineCount();
  eng::Ref<eng::GameObject> old(buttonObj);
  Load("B");
  // A hidden object in the new scene shows whether the late wait activates something that is not
  // its button.
  eng::GameObject* stranger = rt.CreateObject("Stranger");
  stranger->SetActive(false);
  ads.ready["rewardedVideo"] = true;
  Seconds(0.5f);
  EXPECT_FALSE(old) << "the button went with its scene";
  EXPECT_FALSE(stranger->ActiveSelf());
  EXPECT_LT(rt.RoutineCount(), routines) << "the routine ended after its one action";
}

TEST_F(RewardButtonTest, ARewardFinishedAfterTheButtonsSceneWasLeftStillPays) {
  MakeButton();
  ads.ready["rewardedVideo"] = true;
  Seconds(0.5f);
  Click();
  // Read after the click and before the verdict, so the difference of 10 comes from the finish
  // alone.
  const int gems = Attributes::gems();
  Load("B");
  // Counted after the load, so that only a wait started by the finish could change the number.
  const size_t routines = rt.RoutineCount();
  manager->OnAdsDidFinish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(Attributes::gems(), gems + 10);
  EXPECT_FALSE(Logged("try to show rewardBtn")) << "no button to show again";
  EXPECT_EQ(rt.RoutineCount(), routines) << "no wait started for a button that is gone";
}

// Hiding sets the opacity to 0 and leaves the object active. The group is added on the first Show,
// not at start, and later calls must reuse it rather than stack a second one.
TEST_F(AdsTest, MissRewardViewShowsAndHidesByOpacityAddingAGroupWhenNone) {
  eng::GameObject* panel = rt.CreateObject("Miss");
  auto* button = panel->AddComponent<eng::Button>();
  auto* view = panel->AddComponent<MissRewardView>();
  Frames(1);
  EXPECT_EQ(MissRewardView::Instance.Get(), view);
  ASSERT_EQ(panel->GetComponent<eng::CanvasGroup>(), nullptr);
  view->Show();
  auto* group = panel->GetComponent<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 1.0f);
  button->Press();  // a tap on the panel
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(panel->ActiveSelf()) << "only the opacity changes";
  view->Show();
  EXPECT_EQ(panel->GetComponents<eng::CanvasGroup>().size(), 1u) << "the group is reused";
  view->Hide();
  EXPECT_EQ(group->alpha, 0.0f);
}
