#include "content/scenes/GamePlayHud.h"

#include "content/scenes/Adverts.h"
#include "engine/ads/AdService.h"

#include <string>

#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"
#include "game/ui/HudStart.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/GameManager.h"
#include "game/ui/Alert.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"
#include "game/ui/CentreBetween.h"
#include "game/ui/DialogsAhead.h"
#include "game/ui/ReadyOnPress.h"
#include "game/ui/PauseAvailability.h"
#include "game/ui/StartHint.h"

using eng::GameObject;
using eng::UIFactory;
using namespace uikit;

namespace {

// The top band above the level area is 97 high on every phone aspect (the
// camera fits the height), so the bar's buttons stay inside it; 84 is about
// 8 mm on a phone.
constexpr float kBarButton = 84;
constexpr float kSideInset = 44;  // clear of the screen's rounded corners
constexpr float kTopInset = 6;

}  // namespace

eng::GameObject* hud::FindIn(const std::string& dialog, const std::string& child) {
  GameObject* root = eng::Runtime::Current().ActiveScene().Find(dialog);
  if (!root) return nullptr;
  eng::Transform* t = root->transform().Find(child);
  return t ? t->gameObject() : nullptr;
}

HUDController* BuildGamePlayHud(eng::Scene& scene, GameManager& gmRefIn) {
  eng::Ref<GameManager> gm(&gmRefIn);
  // Match the height: the level area fills the height on every phone, so
  // the interface keeps its size relative to it.
  GameObject* canvas = UIFactory::CreateCanvas(scene, "HUD", {1280, 720}, 1.0f);
  auto* hud = canvas->AddComponent<HUDController>();
  eng::Ref<HUDController> hudRef(hud);
  auto* group = canvas->AddComponent<DialogGroup>();
  auto* click = canvas->AddComponent<eng::AudioSource>();
  click->SetClip(eng::AudioClip::Load("click"));
  hud->buttonSFX = click;
  hud->soundOn = "ui/icon_sound_on";
  hud->soundOff = "ui/icon_sound_off";

  // --- top bar: pause and sound on the left, the level in the middle, lives
  // and gems on the right.
  eng::RectTransform* bar = UIFactory::CreateRect(canvas, "TopBar");
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};
  bar->anchoredPosition = {0, 0};
  bar->sizeDelta = {0, 97};
  GameObject* barObj = bar->gameObject();

  eng::Button* pauseButton = RoundButton(barObj, hud::kPauseButton, "ui/icon_pause", nullptr);
  Rect(pauseButton)->Place({0, 1}, {kSideInset, -kTopInset}, {kBarButton, kBarButton});
  OnClick(pauseButton, [gm] {
    GameManager* g = gm.Get();
    if (!g) return;
    if (g->state == GameManager::State::START || g->state == GameManager::State::PLAYING) g->Pause(true);
  });
  pauseButton->gameObject()->AddComponent<PauseAvailability>()->button = pauseButton;

  eng::Image* soundIcon = nullptr;
  eng::Button* soundButton = RoundButton(barObj, hud::kSoundButton, hud->soundOn, &soundIcon);
  Rect(soundButton)->Place({0, 1}, {kSideInset + kBarButton + 18, -kTopInset},
                                                          {kBarButton, kBarButton});
  hud->sound = soundIcon;
  OnClick(soundButton, [hudRef] {
    if (HUDController* h = hudRef.Get()) h->ToggleSound();
  });

  eng::Image* plate = UIFactory::CreateImage(barObj, hud::kLevelPlate, "ui/toast");
  plate->rectTransform()->Place({0.5f, 1}, {0, -14}, {300, 70});
  eng::Text* caption = Label(plate->gameObject(), "Caption", "Level", 24, kCream, false, eng::TextAnchor::MiddleRight);
  caption->rectTransform()->Place({0, 0.5f}, {20, 0}, {100, 50});
  eng::Text* levelText = Label(plate->gameObject(), "LevelText", "", 38, kWhite, true, eng::TextAnchor::MiddleLeft);
  levelText->rectTransform()->Place({0, 0.5f}, {134, 0}, {150, 56});
  hud->level = levelText;

  eng::Image* counters = UIFactory::CreateImage(barObj, "Counters", "ui/toast");
  counters->rectTransform()->Place({1, 1}, {-kSideInset, -14}, {300, 70});
  GameObject* cObj = counters->gameObject();
  Icon(cObj, "Heart", "ui/heart", {0, 0.5f}, {24, 0}, {48, 48});
  eng::Text* lifeText = Label(cObj, "LifeText", "", 36, kWhite, true, eng::TextAnchor::MiddleLeft);
  lifeText->rectTransform()->Place({0, 0.5f}, {80, 0}, {70, 56});
  Icon(cObj, "Gem", "ui/gem", {0, 0.5f}, {160, 0}, {48, 48});
  eng::Text* gemText = Label(cObj, "GemText", "", 36, kWhite, true, eng::TextAnchor::MiddleLeft);
  gemText->rectTransform()->Place({0, 0.5f}, {216, 0}, {80, 56});
  hud->life = lifeText;
  hud->gemText = gemText;
  // On a narrow screen the centred plate would run into the counters.
  auto* fit = plate->gameObject()->AddComponent<CentreBetween>();
  fit->left = Rect(soundButton);
  fit->right = counters->rectTransform();

  // --- dialogs, each from its own builder (content/scenes/hud/); later
  // ones draw on top of earlier ones.
  HudBuild b{canvas, hud, hudRef, gm, group};
  StartHint* startHint = BuildStartHint(b, plate->gameObject());
  Alert* quit = BuildPauseDialog(b);
  BuildLevelCompleteDialog(b);
  BuildGameOverDialog(b);
  BuildLivesPurchaseDialog(b);
  BuildInfoDialog(b);
  Dialog* welcome = BuildWelcomeDialog(b);
  BuildUnplayableDialog(b);
  startHint->over = {welcome, hud->infoDialog.Get()};
  if (eng::ads::AdService::Current()) BuildMissRewardView(canvas);
  // The quit confirmation draws above the pause dialog it is opened from.
  Rect(quit)->SetAsLastSibling();
  eng::AudioSource* toastSound = BuildToast(b);

  auto* start = canvas->AddComponent<HudStart>();
  start->welcome = welcome;
  start->info = hud->infoDialog.Get();
  start->sources = {toastSound};
  for (Dialog* d : {static_cast<Dialog*>(hud->levelCompleteDialog.Get()), hud->gameOverDialog.Get()})
    if (auto* s = d->gameObject()->GetComponent<eng::AudioSource>()) start->sources.emplace_back(s);
  // What the level's two ends and the pause show, made as they come.
  auto* ahead = canvas->AddComponent<DialogsAhead>();
  for (Dialog* d : {static_cast<Dialog*>(hud->levelCompleteDialog.Get()), hud->gameOverDialog.Get(),
                    hud->pauseDialog.Get()})
    ahead->dialogs.push_back({d->gameObject(), {OpenClip()}});
  hud->ahead = ahead;
  auto* pausePress = pauseButton->gameObject()->AddComponent<ReadyOnPress>();
  pausePress->ahead = ahead;
  pausePress->dialog = hud->pauseDialog.Get()->gameObject();
  return hud;
}

