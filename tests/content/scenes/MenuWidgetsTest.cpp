/*
 * Checks the smaller menu widgets: tab pages, the bar that pops out, store links and the banner
 * dialog. Some tests run the whole menu scene through MenuRig, while most bar tests build a bare
 * scene holding just a bar, so that its width can be followed frame by frame. Where a button opens
 * a link, UrlRecorder stands in as the platform's handler, so it has to exist before the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Attributes.h"
#include "game/menu/BannerDialog.h"
#include "game/menu/HorizontalPopoutMenu.h"
#include "game/menu/StoreLinks.h"
#include "game/menu/Tab.h"
#include "game/menu/TabGroup.h"
#include "tests/content/MenuRig.h"

namespace {

// Records every link the game asks the platform to open.
class UrlRecorder {
 public:
  UrlRecorder() {
    eng::UrlOpener::SetHandler([this](const std::string& url) { links.push_back(url); });
  }
  // The handler holds a pointer to this recorder, so it must be cleared before the recorder goes.
  // An earlier handler is not put back.
  ~UrlRecorder() { eng::UrlOpener::SetHandler(nullptr); }
  std::vector<std::string> links;
};

// A bare scene with one pop-out bar of the given size.
struct BarRig {
  PlayRig rig;
  HorizontalPopoutMenu* bar = nullptr;
  eng::RectTransform* rect = nullptr;
  BarRig(float width, float height, bool open) {
    // The builder refers to the constructor's own parameters, so the scene may be loaded only
    // while the constructor runs, as it is below.
    rig.runtime().RegisterScene("BarTest", [&](eng::Scene& scene) {
      eng::GameObject* canvas = eng::UIFactory::CreateCanvas(scene, "C", {1280, 720}, 1.0f);
      eng::Image* img = eng::UIFactory::CreateImage(canvas, "Bar", "");
      img->rectTransform()->Place({0, 0}, {0, 0}, {width, height});
      rect = img->rectTransform();
      bar = img->gameObject()->AddComponent<HorizontalPopoutMenu>();
      bar->content = rect;
      bar->isOn = open;
    });
    rig.runtime().LoadScene("BarTest");
    rig.Frame();
  }
  float Width() { return rect->Size().x; }
};

}  // namespace

TEST(Tabs, ActivatingLogsTwiceAndTheActiveTabAgainChangesNothingElse) {
  MenuRig rig;
  rig.TargetIn(5 * 3600);
  rig.Open();
  rig.menu()->OpenShop();
  rig.Frame();
  Tab* gems = rig.Object(menu::kGemsTab)->GetComponent<Tab>();
  // The second round activates a tab that is already active: the two log lines come again, while
  // pages, highlights and icons stay as they are.
  for (int round = 0; round < 2; ++round) {
    eng::LogCapture log;
    gems->Active();
    int lines = 0;
    for (const auto& l : log.Lines()) lines += l.text == "Active tab GemsTab";
    EXPECT_EQ(lines, 2) << "round " << round;
    EXPECT_TRUE(rig.Shown(menu::kGemsPage));
    EXPECT_FALSE(rig.Shown(menu::kCharactersPage));
    EXPECT_TRUE(rig.Under(menu::kGemsTab, "Highlight")->GetComponent<eng::Image>()->Enabled());
    EXPECT_FALSE(rig.Under(menu::kCharactersTab, "Highlight")->GetComponent<eng::Image>()->Enabled());
    EXPECT_EQ(rig.Under(menu::kGemsTab, "Icon")->GetComponent<eng::Image>()->GetSprite(), "ui/gem");
    EXPECT_EQ(rig.Under(menu::kCharactersTab, "Icon")->GetComponent<eng::Image>()->GetSprite(),
              "ui/icon_character_off");
  }
}

TEST(PopoutBar, AnOpenBarClickedNarrowsToItsHeightAndStops) {
  BarRig b(200, 60, /*open=*/false);
  b.bar->ToggleMenu();  // open
  b.rig.Frame(60);
  ASSERT_FLOAT_EQ(b.Width(), 200);
  b.bar->width = 200;
  b.bar->ToggleMenu();  // close
  float last = b.Width();
  bool stopped = false;
  for (int i = 0; i < 60 && !stopped; ++i) {
    b.rig.Frame();
    float w = b.Width();
    // Looks at the gap before the frame: at 200 - 60 = 140 the bar takes an eased step and stays
    // above 60, but from 10 or less the next frame sets exactly 60 and ends the toggle.
    if (last - 60 > 10) {
      // Still more than 10 away: one eased step toward 60.
      EXPECT_LT(w, last);
      EXPECT_GT(w, 60);
      EXPECT_TRUE(b.bar->isToggling);
    } else {
      EXPECT_FLOAT_EQ(w, 60);
      EXPECT_FALSE(b.bar->isToggling);
      stopped = true;
    }
    last = w;
  }
  // Fails when the sixty frames ran out before the final step, a case in which the loop alone
  // would pass.
  EXPECT_TRUE(stopped);
  EXPECT_FLOAT_EQ(b.rect->Size().y, 60);
}

// The bar takes its authored width, 300, as the open width and begins by closing to its height,
// 80. A later toggle goes back to 300, not to the width it has at that moment.
TEST(PopoutBar, AuthoredOpenStartsClosingAndKeepsItsOpenWidth) {
  BarRig b(300, 80, /*open=*/true);
  EXPECT_FALSE(b.bar->isOn);
  EXPECT_FLOAT_EQ(b.bar->width, 300);
  b.rig.Frame(90);
  EXPECT_FLOAT_EQ(b.Width(), 80);
  b.bar->ToggleMenu();
  b.rig.Frame(90);
  EXPECT_FLOAT_EQ(b.Width(), 300);
}

TEST(PopoutBar, FastEnoughReachesTheTargetInOneFrame) {
  BarRig b(200, 60, /*open=*/false);
  b.rig.Frame(60);
  b.bar->speed = 60;  // frame time 1/60 s: factor 1
  b.bar->ToggleMenu();
  // With a factor of 1 the step covers the whole gap: from a width of 60 it gives 60 + (200 - 60)
  // * 1 = 200. The toggle itself ends one frame later.
  b.rig.Frame();
  EXPECT_FLOAT_EQ(b.Width(), 200) << "one step lands within 10, the next sets it";
  b.rig.Frame();
  EXPECT_FALSE(b.bar->isToggling);
}

TEST(PopoutBar, TheMenusBarOpensOnTheCogAndItsButtonsWork) {
  MenuRig rig;
  rig.TargetIn(5 * 3600);
  rig.Open();
  rig.Frame(90);
  auto* bar = rig.Object(menu::kSettingsBar)->GetComponent<HorizontalPopoutMenu>();
  float closed = eng::RectTransform::Of(rig.Object(menu::kSettingsBar))->Size().x;
  EXPECT_FALSE(bar->isOn);
  rig.Press(menu::kSettingsToggle, 60);
  EXPECT_TRUE(bar->isOn);
  EXPECT_GT(eng::RectTransform::Of(rig.Object(menu::kSettingsBar))->Size().x, closed * 3);

  UrlRecorder urls;
  eng::LogCapture log;
  rig.Press(menu::kLikeButton);
  rig.Press(menu::kMoreGamesButton);
  ASSERT_EQ(urls.links.size(), 2u);
  EXPECT_EQ(urls.links[0], StoreLinks::detailsPrefix + eng::Platform::PackageIdentifier());
  // The space in the publisher's name is escaped, while the & before c=apps separates two
  // parameters and stays as it is.
  EXPECT_EQ(urls.links[1], StoreLinks::searchPrefix + "Quillfen%20Games&c=apps");
  EXPECT_TRUE(log.Contains("packname:" + eng::Platform::PackageIdentifier()));

  // The switch flips the stored setting, so the test needs a known start; setting, music and icon
  // have to change together.
  ASSERT_TRUE(Attributes::soundOn());
  rig.Press(menu::kSoundSwitch);
  EXPECT_FALSE(Attributes::soundOn());
  EXPECT_TRUE(rig.menu()->bgm->Mute());
  EXPECT_EQ(rig.Under(menu::kSoundSwitch, "Icon")->GetComponent<eng::Image>()->GetSprite(), "ui/icon_sound_off");
  rig.Press(menu::kSoundSwitch);
  EXPECT_TRUE(Attributes::soundOn());
  EXPECT_FALSE(rig.menu()->bgm->Mute());
}

TEST(StoreLinks, LinksByPlatformFormAndEscapedPublisher) {
  struct Row {
    const char* details;
    const char* search;
  } rows[] = {{"market://details?id=", "market://search?q=pub%3A"},
              {"https://play.google.com/store/apps/details?id=", "https://play.google.com/store/search?q=pub%3A"}};
  // These are static and shared with other tests. They are put back at the end, which is reached
  // even after a failed check because EXPECT does not leave the test.
  const std::string savedD = StoreLinks::detailsPrefix, savedS = StoreLinks::searchPrefix,
                    savedP = StoreLinks::publisherName;
  for (const Row& r : rows) {
    StoreLinks::detailsPrefix = r.details;
    StoreLinks::searchPrefix = r.search;
    // An & inside the name has to become %26, or it would start a new query parameter and cut the
    // name off.
    StoreLinks::publisherName = "Fen & Quill";
    EXPECT_EQ(StoreLinks::Details("com.quillfen.game"), std::string(r.details) + "com.quillfen.game");
    EXPECT_EQ(StoreLinks::PublisherSearch(), std::string(r.search) + "Fen%20%26%20Quill&c=apps");
  }
  StoreLinks::detailsPrefix = savedD;
  StoreLinks::searchPrefix = savedS;
  StoreLinks::publisherName = savedP;
}

TEST(BannerDialog, LoadShowsThePictureOpensAndTheTapOpensTheLink) {
  MenuRig rig;
  rig.TargetIn(5 * 3600);
  rig.Open();
  auto* banner = rig.Object(menu::kBannerDialog)->GetComponent<BannerDialog>();
  ASSERT_FALSE(banner->IsShown());
  banner->Load("https://example.org/quillfen", "ui/logo");
  EXPECT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->image->GetSprite(), "ui/logo");
  UrlRecorder urls;
  rig.Press(rig.Under(menu::kBannerDialog, "Picture"));
  ASSERT_EQ(urls.links.size(), 1u);
  EXPECT_EQ(urls.links[0], "https://example.org/quillfen");
}
