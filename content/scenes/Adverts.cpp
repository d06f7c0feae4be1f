#include "content/scenes/Adverts.h"

#include <memory>

#include "content/scenes/MainMenuScene.h"
#include "content/scenes/UiKit.h"
#include "engine/ads/DemoAdService.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdvertHold.h"
#include "game/ads/DemoAdScreen.h"
#include "game/ads/MissRewardView.h"
#include "game/ads/MyRewardBtnCtrl.h"
#include "game/ads/NoVideoButton.h"
#include "game/ads/OrvixADManager2.h"
#include "game/ads/OrvixAdManager.h"
#include "game/ads/SceneBanner.h"
#include "game/flow/GameManager.h"
#include "game/ui/TapsWhileVisible.h"

using eng::UIFactory;
using namespace uikit;

namespace {

// One copy for the whole process, made with default values on first use and overwritten by
// InstallAdverts.
AdSettings& Settings() {
  static AdSettings settings;
  return settings;
}

// Builds the widgets and hands the ones that change to DemoAdScreen through its fields. A part
// added here does nothing by itself until that component is given it.
void BuildScreen(eng::Scene& scene) {
  GameObject* canvasObj = UIFactory::CreateCanvas(scene, adverts::kScreen, {1280, 720}, 1.0f);
  canvasObj->GetComponent<eng::Canvas>()->sortingOrder = 1000;  // over every scene's interface
  auto* screen = canvasObj->AddComponent<DemoAdScreen>();

  // The banner strip, bottom centre: a standard banner's proportions.
  eng::Image* strip = UIFactory::CreateImage(canvasObj, adverts::kBanner, "ui/toast");
  strip->rectTransform()->Place({0.5f, 0}, {0, 2}, {468, 58});
  Icon(strip->gameObject(), "Gem", "ui/gem", {0, 0.5f}, {14, 0}, {40, 40});
  Label(strip->gameObject(), "Text", "Demo banner advert", 24, kWhite)->rectTransform()->Place({0.5f, 0.5f}, {22, 0}, {380, 40});
  screen->banner = strip->gameObject();

  // The placeholder video: a little scene of its own over everything.
  eng::Image* video = UIFactory::CreateImage(canvasObj, adverts::kVideo, "", {0.06f, 0.05f, 0.1f, 1});
  video->rectTransform()->StretchToParent();  // takes every tap: nothing behind it is reached
  GameObject* v = video->gameObject();
  screen->video = v;
  eng::Image* stage = UIFactory::CreateImage(v, "Stage", "", {0.55f, 0.78f, 0.93f, 1});
  // The decorations take no taps, so a tap on them falls through to the full-screen video image
  // behind.
  stage->raycastTarget = false;
  stage->rectTransform()->Place({0.5f, 0.5f}, {0, 10}, {900, 460});
  GameObject* st = stage->gameObject();
  eng::Image* ground = UIFactory::CreateImage(st, "Ground", "", {0.42f, 0.7f, 0.36f, 1});
  ground->raycastTarget = false;
  ground->rectTransform()->Place({0.5f, 0}, {0, 0}, {900, 120});
  eng::RectTransform* lane = UIFactory::CreateRect(st, "Lane");
  // The offset of 120 equals the height of the ground strip, so the runner, placed at the lane's
  // bottom with its pivot at its feet, stands on top of the ground.
  lane->Place({0.5f, 0}, {0, 120}, {900, 200});
  eng::Image* runner = Icon(lane->gameObject(), "Runner", "player/default/run_0", {0.5f, 0}, {0, 0}, {120, 120});
  runner->rectTransform()->pivot = {0.5f, 0};
  screen->mover = runner->rectTransform();
  Icon(st, "GemA", "ui/gem", {0.5f, 1}, {-250, -90}, {70, 70});
  Icon(st, "GemB", "ui/gem", {0.5f, 1}, {250, -120}, {70, 70});
  eng::Text* logo = Label(st, "Advert", "Quillfen: jump, slide, find the treasure!", 34, kInk);
  logo->rectTransform()->Place({0.5f, 1}, {0, -30}, {860, 50});

  eng::Text* title = Label(v, "Title", "Video", 34, kWhite, true, eng::TextAnchor::MiddleLeft);
  title->rectTransform()->Place({0, 1}, {40, -24}, {400, 50});
  screen->title = title;
  eng::Text* count = Label(v, adverts::kCountdown, "", 30, kWhite);
  count->rectTransform()->Place({0.5f, 1}, {0, -24}, {400, 50});
  screen->countdown = count;
  eng::Button* skip = FaceButton(v, adverts::kSkip, "Skip", "ui/icon_close", {200, 72});
  Rect(skip)->Place({1, 1}, {-24, -14}, {200, 72});
  screen->skip = skip;
  eng::Image* track = UIFactory::CreateImage(v, "Track", "", {1, 1, 1, 0.25f});
  track->raycastTarget = false;
  track->rectTransform()->Place({0.5f, 0}, {0, 36}, {900, 14});
  eng::Image* fill = UIFactory::CreateImage(track->gameObject(), "Progress", "", {1.0f, 0.78f, 0.25f, 1});
  fill->raycastTarget = false;
  // Anchored at the track's left end with width 0, so it starts empty and widens to the right.
  fill->rectTransform()->Place({0, 0.5f}, {0, 0}, {0, 14});
  screen->progress = fill->rectTransform();
  // Repeats the width given to the track above; change the two together, or a full bar will not
  // match its track.
  screen->progressWidth = 900;
  eng::Text* badge = Label(v, "TestMode", "Test advert", 24, {1.0f, 0.78f, 0.25f, 1}, true, eng::TextAnchor::MiddleLeft);
  badge->rectTransform()->Place({0, 0}, {40, 60}, {300, 36});
  screen->testBadge = badge->gameObject();

  // The screen has to outlive the scene it was built in, because AdvertsForScene does not build it
  // again while a manager exists.
  eng::Runtime::Current().DontDestroyOnLoad(canvasObj);
}

}  // namespace

void InstallAdverts(eng::Runtime& runtime) { InstallAdverts(runtime, AdSettings::Load(eng::Files::PersistentDataPath())); }

// The settings are stored first because the service is built from the stored copy. The hold is set
// before the service is moved into the runtime, as the local pointer is empty afterwards.
void InstallAdverts(eng::Runtime& runtime, const AdSettings& settings) {
  Settings() = settings;
  auto service = std::make_unique<eng::ads::DemoAdService>(Settings().demo);
  service->SetHold(AdvertHeld);
  runtime.AddSystem(std::move(service));
}

const AdSettings& AdvertSettings() { return Settings(); }

void RegisterAdverts() {
  GameManager::ensureAdController = AdmobController::CreateInstance;
  GameManager::onGameOver = OrvixADManager2::GameOver1Time;
  // A wrapper is needed because BuildRewardButton returns nothing, while the hook reports with
  // true that a button was built.
  buildRewardButton = [](eng::GameObject& slot) {
    BuildRewardButton(slot);
    return true;
  };
}

void AdvertsForScene(eng::Scene& scene, bool banner) {
  // Without an advert service the scene gets neither a manager nor a banner component.
  if (!eng::ads::AdService::Current()) return;
  // Later scenes find the manager and skip this block, so its ids and test mode are those in the
  // settings when it was made.
  if (!OrvixAdManager::Instance) {
    GameObject* obj = scene.CreateObject(adverts::kManager);
    auto* m = obj->AddComponent<OrvixAdManager>();
    m->googleGameId = Settings().googleGameId;
    m->appleGameId = Settings().appleGameId;
    m->testMode = Settings().testMode;
    obj->AddComponent<OrvixADManager2>();
    // The demo screen is built only when DemoAdScreen finds its service.
    if (DemoAdScreen::Service()) BuildScreen(scene);
  }
  GameObject* b = scene.CreateObject("SceneBanner");
  // Added even to a scene without a banner, with `show` set to false there.
  b->AddComponent<SceneBanner>()->show = banner;
}

// Fills the slot with two buttons of the same size, one for watching a video and one saying there
// is none. The controller and the fallback both sit on the slot and are wired to each other and to
// their buttons here.
void BuildRewardButton(eng::GameObject& slot, const std::string& label) {
  // The stand-in first, so the reward button draws over it in the frame
  // both are up.
  eng::Button* none = FaceButton(&slot, adverts::kNoVideoButton, "No video", "ui/icon_video", {300, 84}, kWhite);
  Rect(none)->StretchToParent();
  auto* ctrl = slot.AddComponent<MyRewardBtnCtrl>();
  eng::Button* watch = FaceButton(&slot, adverts::kRewardButton, label, "ui/icon_video", {300, 84}, kGo);
  Rect(watch)->StretchToParent();
  ctrl->button = watch;
  watch->gameObject()->SetActive(false);  // until a video is ready
  auto* fallback = slot.AddComponent<NoVideoButton>();  // on the slot: it runs while the button is hidden
  fallback->reward = ctrl;
  fallback->button = none;
}

// The dimmed background covers the whole canvas and is itself the button, so a tap anywhere
// reaches it.
MissRewardView* BuildMissRewardView(eng::GameObject* canvas) {
  eng::Image* dim = UIFactory::CreateImage(canvas, adverts::kMissRewardView, "", kDim);
  dim->rectTransform()->StretchToParent();
  GameObject* root = dim->gameObject();
  root->AddComponent<eng::Button>()->targetGraphic = dim;
  eng::Image* panel = UIFactory::CreateImage(root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  // Lets a tap on the panel go through to the background button, as the hint to tap promises.
  panel->raycastTarget = false;
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {620, 320});
  Label(panel->gameObject(), "Title", "Sorry!", 42, kInk)->rectTransform()->Place({0.5f, 1}, {0, -44}, {540, 60});
  Body(panel->gameObject(), "No video is available now.\nPlease try again later.", 10, {560, 110});
  eng::Text* hint = Label(panel->gameObject(), "Hint", "Tap to close", 26, kHint, false);
  hint->rectTransform()->Place({0.5f, 0}, {0, 34}, {400, 40});
  auto* view = root->AddComponent<MissRewardView>();
  // The view is built active but fully transparent, so nothing shows until its alpha is raised.
  root->AddComponent<eng::CanvasGroup>()->alpha = 0;
  root->AddComponent<TapsWhileVisible>();
  return view;
}
