#include "content/scenes/GamePlayHud.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/level/Catalogue.h"
#include "game/level/LevelData.h"
#include "game/objects/Trap.h"
#include "game/player/PlayerController.h"
#include "game/ui/Alert.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/GUIAnimationEvent.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"
#include "game/ui/TutorialDialog.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Toast.h"

using eng::Color;
using eng::GameObject;
using eng::UIFactory;
using eng::Vector2;
using eng::Vector3;

namespace {

// The interface palette: dark ink on cream panels, as the art guide has it.
constexpr Color kInk{0.169f, 0.133f, 0.2f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGo{0.74f, 1.0f, 0.62f, 1};  // tint of a dialog's main action
constexpr Color kDim{0.05f, 0.04f, 0.09f, 0.55f};
constexpr Color kClear{0.05f, 0.04f, 0.09f, 0};

// Sizes in reference pixels of a 720-high canvas. The top band above the
// level area is 97 high on every phone aspect (the camera fits the height),
// so the bar's buttons stay inside it; 84 is about 8 mm on a phone.
constexpr float kBarButton = 84;
constexpr float kSideInset = 44;  // clear of the screen's rounded corners
constexpr float kTopInset = 6;
constexpr Vector2 kDialogButton{250, 92};

// ---------------------------------------------------------------------------
// Small components of the display.

// Pops a panel in each time it is shown, and lets a button leave through
// the close animation: the action runs when the animation ends (through the
// panel's GUIAnimationEvent), after the dialog has been closed.
class DialogMotion : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  eng::Ref<Dialog> dialog;
  std::string openState = "Open";

  void OnEnable() override {
    busy_ = false;
    pending_ = nullptr;
    if (eng::Animator* a = anim.Get()) a->Play(openState);
  }
  void OnDisable() override {
    busy_ = false;
    pending_ = nullptr;
  }

  // A second press while the panel is leaving is ignored, so an action
  // never runs twice.
  void Leave(std::function<void()> then) {
    if (busy_) return;
    busy_ = true;
    pending_ = std::move(then);
    eng::Animator* a = anim.Get();
    if (a && eng::Runtime::Current().GetSystem<eng::AnimatorSystem>()) {
      a->Play("Close");
    } else {
      Closed();  // nothing animates here (a tool without animators)
    }
  }

  void Closed() {
    auto action = std::move(pending_);
    pending_ = nullptr;
    busy_ = false;
    if (Dialog* d = dialog.Get())
      if (d->IsShown()) d->Close();
    if (action) action();
  }

  bool Leaving() const { return busy_; }

 private:
  bool busy_ = false;
  std::function<void()> pending_;
};

// Mutes the object's audio source by the sound setting whenever it is shown;
// added before the source, so a source that plays on showing is muted first.
class FollowSoundSetting : public eng::Component {
 public:
  void OnEnable() override {
    if (auto* s = gameObject()->GetComponent<eng::AudioSource>()) s->SetMute(!Attributes::soundOn());
  }
};

// The pause button works only while a level waits or runs: pausing a level
// that has ended would let "resume" restart it.
class PauseAvailability : public eng::Component {
 public:
  eng::Ref<eng::Button> button;
  void Update() override {
    GameManager::State s = GameManager::GetState();
    if (eng::Button* b = button.Get()) b->SetInteractable(s == GameManager::State::START || s == GameManager::State::PLAYING);
  }
};

// One source for sounds that must outlive the scene: the character's death
// sound plays on while the level reloads.
eng::AudioSource* LingeringSource() {
  static eng::Ref<eng::AudioSource> source;
  if (eng::AudioSource* s = source.Get()) return s;
  eng::Runtime& rt = eng::Runtime::Current();
  GameObject* obj = rt.CreateObject("LingeringSounds");
  rt.DontDestroyOnLoad(obj);
  eng::AudioSource* s = obj->AddComponent<eng::AudioSource>();
  source = s;
  return s;
}

// Added to the character in play: the death or burn sound when a hazard's
// "Dead" message reaches it (once per life; the level reloads after it).
class CharacterSounds : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> death = eng::AudioClip::Load("death");
  std::shared_ptr<eng::AudioClip> burn = eng::AudioClip::Load("burn");

  CharacterSounds() {
    BindOperation("Dead", [this](const eng::Value& v) { OnDead(eng::AsInt(v)); });
  }

 private:
  void OnDead(int effect) {
    if (played_) return;
    std::shared_ptr<eng::AudioClip> clip;
    if (effect == static_cast<int>(Trap::Effect::BURN))
      clip = burn;
    else if (effect == static_cast<int>(Trap::Effect::DEAD))
      clip = death;
    if (!clip) return;
    played_ = true;
    if (!Attributes::soundOn()) return;
    eng::AudioSource* s = LingeringSource();
    s->SetMute(false);
    s->PlayOneShot(clip);
  }
  bool played_ = false;
};

// Before the first frame, after the display's own start step: hands the
// display's sources to the sound manager, gives the character its death
// sounds, and, in the first play scene ever, opens the welcome panel whose
// button leads to the tutorial (unless the paid-lives notice, which leads
// there too, is already open).
class HudStart : public eng::Component {
 public:
  eng::Ref<Dialog> welcome;
  eng::Ref<Dialog> info;
  std::vector<eng::Ref<eng::AudioSource>> sources;

  void Start() override {
    if (SoundManager* sm = SoundManager::instance.Get())
      for (auto& r : sources)
        if (eng::AudioSource* s = r.Get()) {
          s->SetMute(!Attributes::soundOn());
          sm->AddSource(s);
        }
    if (PlayerController* p = GameManager::GetPlayer())
      if (!p->gameObject()->GetComponent<CharacterSounds>()) p->gameObject()->AddComponent<CharacterSounds>();
    Dialog* infoDialog = info.Get();
    bool infoShown = infoDialog && infoDialog->IsShown();
    if (GameManager::isShowTutorial && !infoShown && GameManager::GetState() == GameManager::State::START)
      if (Dialog* w = welcome.Get()) w->Open();
  }
};

// ---------------------------------------------------------------------------
// Widget builders.

eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
                 bool bold = true, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  eng::Text* t = UIFactory::CreateText(parent, name, text, size, align, color);
  t->SetBold(bold);
  return t;
}

eng::Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                 Vector2 size) {
  eng::Image* img = UIFactory::CreateImage(parent, name, sprite);
  img->preserveAspect = true;
  img->raycastTarget = false;
  img->rectTransform()->Place(anchor, pos, size);
  return img;
}

// A cream button face with an icon on the left and a label.
eng::Button* FaceButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        Vector2 size, Color tint = kWhite) {
  eng::Image* face = UIFactory::CreateImage(parent, name, "ui/button", tint);
  face->border = {30, 30, 30, 30};
  face->rectTransform()->sizeDelta = size;
  GameObject* go = face->gameObject();
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = face;
  b->transition = eng::Selectable::Transition::ColorTint;
  float left = 16;
  if (!icon.empty()) {
    Icon(go, "Icon", icon, {0, 0.5f}, {18, 3}, {58, 58});
    left = 80;
  }
  eng::Text* t = Label(go, "Text", label, 32, kInk);
  t->rectTransform()->StretchToParent(left, 6, 16, 10);
  return b;
}

eng::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, eng::Image** iconOut) {
  eng::Image* face = UIFactory::CreateImage(parent, name, "ui/button_round");
  face->preserveAspect = true;
  GameObject* go = face->gameObject();
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = face;
  eng::Image* img = Icon(go, "Icon", icon, {0.5f, 0.5f}, {0, 3}, {56, 56});
  if (iconOut) *iconOut = img;
  return b;
}

std::shared_ptr<eng::AnimationClip> OpenClip() {
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("Open", 0.24f, false);
    c->LocalScale("Panel", {{0, {0.6f, 0.6f, 1}}, {0.15f, {1.06f, 1.06f, 1}}, {0.24f, {1, 1, 1}}});
    c->ColorCurve("Backdrop", {{0, kClear}, {0.16f, kDim}});
    c->AddEvent(0.24f, "OnOpen");
    return c;
  }();
  return clip;
}

std::shared_ptr<eng::AnimationClip> CloseClip() {
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("Close", 0.14f, false);
    c->LocalScale("Panel", {{0, {1, 1, 1}}, {0.14f, {0.7f, 0.7f, 1}}});
    c->ColorCurve("Backdrop", {{0, kDim}, {0.14f, kClear}});
    c->AddEvent(0.14f, "OnClose");
    return c;
  }();
  return clip;
}

struct DialogParts {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  eng::Text* title = nullptr;
  DialogMotion* motion = nullptr;
};

// A modal dialog: a dimmed backdrop over the whole screen (it takes every
// tap, so nothing behind it starts the level) and a panel in the middle.
template <class D>
D* MakeDialog(GameObject* canvas, const std::string& name, Vector2 panelSize, const std::string& title,
              DialogParts& parts, bool withSound = false, const std::string& jingle = "") {
  eng::RectTransform* rootRect = UIFactory::CreateRect(canvas, name);
  rootRect->StretchToParent();
  GameObject* root = rootRect->gameObject();
  eng::Image* backdrop = UIFactory::CreateImage(root, "Backdrop", "", kDim);
  backdrop->rectTransform()->StretchToParent();
  eng::Image* panel = UIFactory::CreateImage(root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, panelSize);
  eng::Text* t = Label(panel->gameObject(), "Title", title, 42, kInk);
  t->rectTransform()->Place({0.5f, 1}, {0, -44}, {panelSize.x - 80, 60});

  D* dialog = root->AddComponent<D>();
  if (withSound) {
    // The play controller mutes this source by the setting before opening.
    auto* src = root->AddComponent<eng::AudioSource>();
    src->SetClip(eng::AudioClip::Load(jingle));
    src->playOnAwake = true;
  }
  auto* anim = root->AddComponent<eng::Animator>();
  anim->AddState("Open", OpenClip());
  anim->AddState("Close", CloseClip());
  anim->SetDefaultState("Open");
  auto* events = root->AddComponent<GUIAnimationEvent>();
  auto* motion = root->AddComponent<DialogMotion>();
  motion->anim = anim;
  motion->dialog = dialog;
  events->onCloseEvt = [m = eng::Ref<DialogMotion>(motion)] {
    if (DialogMotion* p = m.Get()) p->Closed();
  };
  root->SetActive(false);

  parts = {root, panel->gameObject(), t, motion};
  return dialog;
}

eng::Text* Body(GameObject* panel, const std::string& text, float y, Vector2 size, int fontSize = 30) {
  eng::Text* t = Label(panel, "Body", text, fontSize, kInk, false);
  t->rectTransform()->Place({0.5f, 0.5f}, {0, y}, size);
  return t;
}

eng::RectTransform* Rect(eng::Component* c) { return eng::RectTransform::Of(c->gameObject()); }

// Two buttons side by side at the bottom of a panel: the left one is the
// way out, the right one the main action.
void PlaceButtonPair(eng::Button* left, eng::Button* right) {
  Rect(left)->Place({0.5f, 0}, {-140, 40}, kDialogButton);
  Rect(right)->Place({0.5f, 0}, {140, 40}, kDialogButton);
}

void OnClick(eng::Button* b, std::function<void()> f) { b->onClick.AddListener(std::move(f)); }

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

  // --- dialogs; later ones draw on top of earlier ones.
  DialogParts parts;

  // Opened over the pause dialog when leaving would cost the lives lost so far.
  DialogParts quitParts;
  Alert* quit = nullptr;

  {  // pause
    auto* d = MakeDialog<Dialog>(canvas, hud::kPauseDialog, {600, 360}, "Paused", parts);
    d->group = group;
    Body(parts.panel, "The level waits for you.", 30, {520, 60});
    eng::Button* home = FaceButton(parts.panel, hud::kHome, "Menu", "ui/icon_home", kDialogButton);
    eng::Button* resume = FaceButton(parts.panel, hud::kResume, "Resume", "ui/icon_play", kDialogButton, kGo);
    PlaceButtonPair(home, resume);
    eng::Ref<DialogMotion> m(parts.motion);
    OnClick(resume, [m, gm] {
      if (DialogMotion* p = m.Get())
        p->Leave([gm] {
          if (GameManager* g = gm.Get()) g->Pause(false);
        });
    });
    // The confirmation is built below; the button finds it through the handle.
    auto quitRef = std::make_shared<eng::Ref<Dialog>>();
    OnClick(home, [hudRef, quitRef] {
      if (HUDController* h = hudRef.Get()) h->QuitWithConfirm(quitRef->Get());
    });
    hud->pauseDialog = d;

    quit = MakeDialog<Alert>(canvas, hud::kQuitConfirm, {620, 400}, "Leave the level?", quitParts);
    *quitRef = quit;
    quit->content = Body(quitParts.panel,
                         "Lives are refilled only when you win.\nStarting a level with fewer than\n3 lives costs 1 gem.",
                         22, {560, 150}, 28);
    quit->action = [gm] {
      if (GameManager* g = gm.Get()) g->BackToMainMenu();
    };
    eng::Button* stay = FaceButton(quitParts.panel, hud::kStay, "Stay", "ui/icon_play", kDialogButton, kGo);
    eng::Button* leave = FaceButton(quitParts.panel, hud::kLeave, "Leave", "ui/icon_home", kDialogButton);
    PlaceButtonPair(leave, stay);
    eng::Ref<DialogMotion> qm(quitParts.motion);
    OnClick(stay, [qm] {
      if (DialogMotion* p = qm.Get()) p->Leave(nullptr);
    });
    eng::Ref<Alert> quitAlert(quit);
    OnClick(leave, [quitAlert] {
      if (Alert* a = quitAlert.Get()) a->Confirm();
    });
  }

  {  // level complete
    auto* d = MakeDialog<LCDialog>(canvas, hud::kLevelCompleteDialog, {660, 460}, "", parts, true, "level_complete");
    d->group = group;
    d->title = parts.title;
    parts.title->SetFontSize(40);
    for (int i = 0; i < 3; ++i) {
      float x = (static_cast<float>(i) - 1) * 150;
      float y = i == 1 ? 40.0f : 20.0f;  // the middle star stands higher
      eng::Image* star = UIFactory::CreateImage(parts.panel, "Star" + std::to_string(i), "ui/star_on");
      star->preserveAspect = true;
      star->raycastTarget = false;
      star->rectTransform()->Place({0.5f, 0.5f}, {x, y}, {130, 130});
      auto* sel = star->gameObject()->AddComponent<eng::Selectable>();
      sel->transition = eng::Selectable::Transition::SpriteSwap;
      sel->targetGraphic = star;
      sel->disabledSprite = "ui/star_off";
      d->stars.emplace_back(sel);
    }
    eng::Button* home = FaceButton(parts.panel, hud::kHome, "Menu", "ui/icon_home", kDialogButton);
    eng::Button* next = FaceButton(parts.panel, hud::kNext, "Next", "ui/icon_next", kDialogButton, kGo);
    PlaceButtonPair(home, next);
    OnClick(next, [gm] {
      if (GameManager* g = gm.Get()) g->PlayNextLevel();
    });
    OnClick(home, [gm] {
      if (GameManager* g = gm.Get()) g->BackToMainMenu();
    });
    hud->levelCompleteDialog = d;
  }

  DialogParts goParts;
  {  // game over
    auto* d = MakeDialog<Dialog>(canvas, hud::kGameOverDialog, {600, 380}, "Game over", goParts, true, "game_over");
    d->group = group;
    Body(goParts.panel, "You have no lives left.", 30, {520, 60});
    eng::Button* home = FaceButton(goParts.panel, hud::kHome, "Menu", "ui/icon_home", kDialogButton);
    eng::Button* replay = FaceButton(goParts.panel, hud::kReplay, "Replay", "ui/icon_replay", kDialogButton, kGo);
    PlaceButtonPair(home, replay);
    OnClick(replay, [gm] {
      if (GameManager* g = gm.Get()) g->ReloadGameScene();
    });
    OnClick(home, [gm] {
      if (GameManager* g = gm.Get()) g->BackToMainMenu();
    });
    hud->gameOverDialog = d;
  }

  {  // lives purchase, over the game-over dialog
    auto* d = MakeDialog<Dialog>(canvas, hud::kLivesPurchaseDialog, {620, 420}, "Out of lives", parts);
    Body(parts.panel, "Buy 3 lives for 1 gem\nand play this level again?", 48, {560, 100});
    eng::RectTransform* rowRect = UIFactory::CreateRect(parts.panel, "Price");
    rowRect->Place({0.5f, 0.5f}, {0, -42}, {360, 64});
    GameObject* row = rowRect->gameObject();
    for (int i = 0; i < 3; ++i)
      Icon(row, "Heart" + std::to_string(i), "ui/heart", {0, 0.5f}, {static_cast<float>(i) * 54, 0}, {52, 52});
    eng::Text* eq = Label(row, "Equals", "=", 40, kInk);
    eq->rectTransform()->Place({0, 0.5f}, {170, 0}, {50, 60});
    Icon(row, "Gem", "ui/gem", {0, 0.5f}, {230, 0}, {56, 56});
    eng::Text* one = Label(row, "One", "1", 40, kInk, true, eng::TextAnchor::MiddleLeft);
    one->rectTransform()->Place({0, 0.5f}, {294, 0}, {60, 60});
    eng::Button* cancel = FaceButton(parts.panel, hud::kCancel, "Cancel", "ui/icon_close", kDialogButton);
    eng::Button* buy = FaceButton(parts.panel, hud::kBuy, "Buy", "ui/gem", kDialogButton, kGo);
    PlaceButtonPair(cancel, buy);
    eng::Ref<DialogMotion> m(parts.motion);
    OnClick(cancel, [m] {
      if (DialogMotion* p = m.Get()) p->Leave(nullptr);
    });
    OnClick(buy, [gm] {
      if (GameManager* g = gm.Get()) g->PayAndReplay();
    });
    hud->livesPurchaseDialog = d;
  }

  {  // the notice after a gem bought lives
    auto* d = MakeDialog<Dialog>(canvas, hud::kInfoDialog, {660, 440}, "Lives refilled", parts);
    Body(parts.panel, "You had fewer than 3 lives, so\n1 gem was spent for 3 new lives.", 54, {600, 100});
    eng::Toggle* toggle = UIFactory::CreateToggle(parts.panel, hud::kDontShowAgain, "Don't show again", false);
    Rect(toggle)->Place({0.5f, 0.5f}, {0, -36}, {330, 56});
    // The whole row, label included, takes the tap: an easier target.
    toggle->gameObject()->AddComponent<eng::Image>("", Color{1, 1, 1, 0});
    if (auto* box = dynamic_cast<eng::Image*>(toggle->targetGraphic.Get())) {
      box->SetSprite("ui/button_round");
      box->color = kWhite;
      box->rectTransform()->Place({0, 0.5f}, {0, 0}, {54, 54});
    }
    if (auto* check = dynamic_cast<eng::Image*>(toggle->graphic.Get())) {
      check->color = Color{0.25f, 0.6f, 0.25f, 1};
      check->rectTransform()->StretchToParent(14, 14, 14, 16);
    }
    if (eng::Transform* lt = toggle->transform()->Find("Label"))
      if (auto* label = lt->gameObject()->GetComponent<eng::Text>()) {
        label->SetFontSize(28);
        label->color = kInk;
        label->rectTransform()->StretchToParent(68, 0, 0, 0);
      }
    toggle->onValueChanged.AddListener([hudRef](bool on) {
      if (HUDController* h = hudRef.Get()) h->ToggleInfo(on);
    });
    eng::Button* ok = FaceButton(parts.panel, hud::kOk, "Play", "ui/icon_play", kDialogButton, kGo);
    Rect(ok)->Place({0.5f, 0}, {0, 40}, kDialogButton);
    eng::Ref<DialogMotion> m(parts.motion);
    OnClick(ok, [m, gm] {
      if (DialogMotion* p = m.Get())
        p->Leave([gm] {
          if (GameManager* g = gm.Get()) g->CloseInfoPanel();
        });
    });
    hud->infoDialog = d;
  }

  Dialog* welcome = nullptr;
  {  // the first play scene ever: a short welcome that leads to the tutorial
    welcome = MakeDialog<Dialog>(canvas, hud::kWelcomeDialog, {660, 400}, "Welcome to Quillfen!", parts);
    Body(parts.panel, "Your hero runs by itself.\nGet it to the treasure chest!", 30, {600, 100});
    eng::Button* ok = FaceButton(parts.panel, hud::kOk, "How to play", "ui/icon_play", {330, 92}, kGo);
    Rect(ok)->Place({0.5f, 0}, {0, 40}, {330, 92});
    eng::Ref<DialogMotion> m(parts.motion);
    OnClick(ok, [m, gm] {
      if (DialogMotion* p = m.Get())
        p->Leave([gm] {
          if (GameManager* g = gm.Get()) g->CloseInfoPanel();
        });
    });
  }

  // The quit confirmation draws above the pause dialog it is opened from.
  Rect(quit)->SetAsLastSibling();

  eng::AudioSource* toastSound = nullptr;
  {  // toast strip near the bottom, above every dialog
    eng::Image* strip = UIFactory::CreateImage(canvas, hud::kToast, "ui/toast");
    strip->rectTransform()->Place({0.5f, 0}, {0, 64}, {640, 84});
    GameObject* go = strip->gameObject();
    eng::Text* msg = Label(go, "Message", "", 32, kWhite);
    msg->rectTransform()->StretchToParent(30, 4, 30, 8);
    auto* toast = go->AddComponent<Toast>();
    toast->message = msg;
    go->AddComponent<FollowSoundSetting>();
    toastSound = go->AddComponent<eng::AudioSource>();
    toastSound->SetClip(eng::AudioClip::Load("toast"));
    toastSound->playOnAwake = true;
    // Shown for about two seconds; the clip's last step hides it. A tap
    // hides it at once.
    auto show = eng::AnimationClip::Create("Show", 2.3f, false);
    show->LocalScale("", {{0, {0.6f, 0.6f, 1}}, {0.14f, {1.05f, 1.05f, 1}}, {0.22f, {1, 1, 1}}, {2.1f, {1, 1, 1}},
                          {2.3f, {0.2f, 0.2f, 1}}});
    show->AddEvent(2.3f, "Hide");
    auto* anim = go->AddComponent<eng::Animator>();
    anim->AddState("Show", show);
    auto* motion = go->AddComponent<DialogMotion>();
    motion->anim = anim;
    motion->openState = "Show";
    auto* tap = go->AddComponent<eng::Button>();
    tap->transition = eng::Selectable::Transition::None;
    eng::Ref<Toast> toastRef(toast);
    OnClick(tap, [toastRef] {
      if (Toast* t = toastRef.Get()) t->Hide();
    });
    go->SetActive(false);
    hud->toast = toast;
  }

  auto* start = canvas->AddComponent<HudStart>();
  start->welcome = welcome;
  start->info = hud->infoDialog.Get();
  start->sources = {toastSound};
  for (Dialog* d : {static_cast<Dialog*>(hud->levelCompleteDialog.Get()), hud->gameOverDialog.Get()})
    if (auto* s = d->gameObject()->GetComponent<eng::AudioSource>()) start->sources.emplace_back(s);
  return hud;
}

// ---------------------------------------------------------------------------
// Screenshot scenes.

namespace {

// Lives in the persistent scene: sets the profile up, loads the play scene
// on a built-in level and steers it into the state of its shot.
class ShotDirector : public eng::Component {
 public:
  std::string shot;

  void Start() override {
    bool firstRun = shot == "tutorial" || shot == "tutorial2" || shot == "welcome";
    eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, firstRun ? 0 : 1);
    Attributes::set_gems(10);
    Attributes::set_lives(shot == "complete2" ? 2 : shot == "gameover" ? 1 : 3);
    Attributes::set_settingShowInfo(true);
    GameManager::isPaidLives = shot == "info";
    int n = (shot == "complete2" || firstRun || shot == "info") ? 1 : 2;
    // The lives are the shot's own: no gem buys any on the way in.
    LevelStart::Start(LevelSource::Record(LevelManager::BuiltInRecord(n), n));
  }

  void Update() override {
    if (!Scenes::IsScene(Scenes::GAME_PLAY)) return;
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    ++frame_;
    bool runs = shot == "midrun" || shot == "pause" || shot == "complete2" || shot == "gameover";
    if (runs && frame_ == 5) gm->StartGame();
    if (shot == "pause" && frame_ == 45) gm->Pause(true);
    bool tutorial = shot == "tutorial" || shot == "tutorial2";
    if (tutorial && frame_ == 20)
      if (GameObject* ok = hud::FindIn(hud::kWelcomeDialog, hud::kOk)) ok->GetComponent<eng::Button>()->Press();
    // The second page, caught just after the wall jump.
    if (shot == "tutorial2" && frame_ == 70)
      if (auto* t = eng::Runtime::Current().FindObjectOfType<TutorialDialog>())
        if (eng::Animator* a = t->anim.Get()) a->SetTrigger("Next");
    if (shot == "midrun") MidRun(*gm);
  }

 private:
  // Jumps the spike and holds the character in the air above it.
  void MidRun(GameManager& gm) {
    PlayerController* p = gm.GetPlayer();
    Trap* spike = eng::Runtime::Current().FindObjectOfType<Trap>();
    if (!p || !spike || frozen_ || !p->gameObject()->ActiveSelf()) return;
    float x = p->transform()->Position().x;
    if (!jumped_ && x > spike->transform()->Position().x - 1.3f && p->isGround) {
      p->Jump();
      jumped_ = true;
      return;
    }
    eng::Rigidbody2D* rb = p->rb2d.Get();
    // Only the character stops: the level still counts as running, so the
    // display looks as it does mid-run.
    if (jumped_ && rb && x >= spike->transform()->Position().x) {
      p->playerState = PlayerController::State::PAUSE;
      p->Pause(true);
      frozen_ = true;
    }
  }

  int frame_ = 0;
  bool jumped_ = false;
  bool frozen_ = false;
};

}  // namespace

void RegisterHudShotScenes() {
  if (!eng::Runtime::HasCurrent()) return;
  for (const char* shot : {"start", "midrun", "pause", "complete2", "gameover", "tutorial", "tutorial2", "welcome", "info"}) {
    std::string name = shot;
    eng::Runtime::Current().RegisterScene("HudShot/" + name, [name](eng::Scene& scene) {
      GameObject* obj = scene.CreateObject("ShotDirector");
      obj->AddComponent<ShotDirector>()->shot = name;
      eng::Runtime::Current().DontDestroyOnLoad(obj);
    });
  }
}
