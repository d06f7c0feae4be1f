#include <gtest/gtest.h>

#include "game/ads/SceneBanner.h"
#include "tests/game/ads/AdsRig.h"

// A scene's banner object shows the banner (once it is ready) or hides it,
// before the scene's first frame; with no manager it does nothing.
TEST_F(AdsTest, SceneBannerShowsOrHidesTheBannerForItsScene) {
  MakeManager();
  ads.ready["banner"] = true;
  rt.CreateObject("SceneBanner")->AddComponent<SceneBanner>()->show = true;
  Frames(1);
  EXPECT_EQ(ads.Count("banner banner"), 1);
  EXPECT_EQ(ads.Count("hide"), 0);

  Load("B");
  rt.CreateObject("SceneBanner")->AddComponent<SceneBanner>()->show = false;
  Frames(1);
  EXPECT_EQ(ads.Count("hide"), 1);
  EXPECT_EQ(ads.Count("banner banner"), 1);
}

TEST_F(AdsTest, SceneBannerWithoutAManagerDoesNothing) {
  rt.CreateObject("SceneBanner")->AddComponent<SceneBanner>()->show = true;
  rt.CreateObject("SceneBanner")->AddComponent<SceneBanner>()->show = false;
  Frames(2);
  EXPECT_TRUE(ads.calls.empty());
}
