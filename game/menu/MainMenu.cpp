/*
 * Drives the menu: the gem machine, the shop, the tutorial hints and the ways into a level or the
 * map. Update works out the machine's state each frame from targetTime, and GetGemText leaves it
 * in gemReady and gemCount, on which TakeGem relies. StartGame and MapSelect consult gemReady as
 * well, to remind the player of waiting gems. isShowTutorial steers the hints until the shop is
 * opened or the player leaves for a level or the map.
 */
#include "game/menu/MainMenu.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/flow/GameSound.h"
#include "game/menu/GemMachine.h"
#include "game/menu/Tab.h"
#include "game/ui/Dialog.h"
#include "game/ui/GUIAnimationEvent.h"

MainMenu::MainMenu() {
  BindOperation("StartGame", [this](const eng::Value&) { StartGame(); });
  BindOperation("MapSelect", [this](const eng::Value&) { MapSelect(); });
  BindOperation("TakeGem", [this](const eng::Value&) { TakeGem(); });
  BindOperation("OpenShop", [this](const eng::Value&) { OpenShop(); });
  BindOperation("OpenGemTab", [this](const eng::Value&) { OpenGemTab(); });
}

void MainMenu::Awake() {
  instance = this;
  isShowTutorial = eng::Prefs::GetInt(Strings::SHOW_MENU_TUTORIAL, 0) == 0;
  // Stored at once: the tutorial runs on the first visit ever, finished or not.
  eng::Prefs::SetInt(Strings::SHOW_MENU_TUTORIAL, 1);
}

void MainMenu::Start() {
  if (eng::Text* t = level.Get()) t->SetText("Level " + LevelManager::LevelToString(Attributes::highest_level()));
  targetTime = Attributes::diamonMachineTime();
  // Ready here means that the target has passed, so the machine is full. The first Update replaces
  // this with the looser rule of GemMachineState, where one gem is enough.
  gemReady = eng::DateTime::SecondsBetween(eng::Clock::Now(), targetTime) < 0;
  if (eng::GameObject* g = gemImage.Get()) g->SetActive(gemReady);
  UpdateGemText();
  if (eng::AudioSource* music = bgm.Get()) {
    if (GameSound::IsOn()) music->Play();
    GameSound::Follow(music);
  }
  if (isShowTutorial) TakeGemRemind();
  GameSound::Follow(gameObject()->GetComponent<eng::AudioSource>());
}

void MainMenu::Update() {
  // The phone's back key closes the shop, as its close button does.
  if (eng::Input::GetBackDown())
    if (Dialog* d = shopDialog.Get(); d && d->IsShown()) d->Close();
  std::string caption = GetGemText();
  if (eng::Text* t = gemMachineText.Get())
    if (t->GetText() != caption) t->SetText(caption);
}

std::string MainMenu::GetGemText() {
  GemMachineState st = GemMachineState::For(eng::DateTime::SecondsBetween(eng::Clock::Now(), targetTime));
  gemReady = st.ready;
  gemCount = st.count;
  if (gemReady)
    if (eng::GameObject* g = gemImage.Get()) g->SetActive(true);  // only TakeGem hides it
  return st.caption;
}

void MainMenu::UpdateGemText() {
  if (eng::Text* t = gemText.Get()) t->SetText(std::to_string(Attributes::gems()));
}

void MainMenu::TakeGem() {
  if (!gemReady) return;
  // Cleared at once, so a second tap before the next Update cannot take the same gems again.
  gemReady = false;
  if (eng::GameObject* g = gemImage.Get()) g->SetActive(false);
  // A full machine restarts from now; otherwise the target moves one hour
  // per gem taken and the time already run toward the next gem carries over.
  eng::DateTime target = gemCount == maxGems ? eng::Clock::Now().AddHours(maxGems) : targetTime.AddHours(gemCount);
  // With 2:30:00 left the machine gives 5 - 2 - 1 = 2 gems. The target then lies 4:30:00 ahead,
  // and the half hour already run still counts toward the next gem.
  Attributes::set_diamonMachineTime(target);
  targetTime = Attributes::diamonMachineTime();
  Attributes::set_gems(Attributes::gems() + gemCount);
  UpdateGemText();
  if (isShowTutorial) {
    if (eng::GameObject* r = ReminderObject()) r->SetActive(false);
    if (eng::GameObject* o = openShopReminder.Get()) o->SetActive(true);
  }
}

eng::GameObject* MainMenu::ReminderObject() const {
  GUIAnimationEvent* e = takeGemEvent.Get();
  return e ? e->gameObject() : nullptr;
}

void MainMenu::TakeGemRemind() {
  GUIAnimationEvent* e = takeGemEvent.Get();
  if (!e) return;
  if (!isShowTutorial) {
    // The callback may run much later, so it holds a Ref and looks the object up then instead of
    // keeping a raw pointer.
    eng::Ref<eng::GameObject> obj(e->gameObject());
    e->onCloseEvt = [obj] {
      if (eng::GameObject* o = obj.Get()) o->SetActive(false);
    };
  }
  // In the tutorial no close callback: the reminder stays until the gems are taken.
  e->gameObject()->SetActive(true);
}

void MainMenu::StartGame() {
  eng::Log::Info(std::string("Show tuts ") + (isShowTutorial ? "True" : "False"));
  // The reminder stops the player once: this press only shows it, and with remindGem cleared the
  // next press, here or on the map button, goes through.
  if (gemReady && remindGem) {
    remindGem = false;
    TakeGemRemind();
    return;
  }
  if (Attributes::gems() < 1) {
    OpenShop();
    // OpenShop turns to the gem tab only during the tutorial, so the tab is asked for here as
    // well.
    OpenGemTab();
  } else {
    std::string why;
    if (LevelStart::Start(LevelSource::BuiltIn(Attributes::highest_level()), &why) != StartResult::Started)
      eng::Log::Warning(why);
  }
  isShowTutorial = false;
}

void MainMenu::MapSelect() {
  if (gemReady && remindGem) {
    remindGem = false;
    TakeGemRemind();
    return;
  }
  isShowTutorial = false;
  Scenes::Load(Scenes::MAP_SCENE);
}

void MainMenu::OpenShop() {
  if (Dialog* d = shopDialog.Get()) d->Open();
  // Opening the shop is the tutorial's last step: the hint that TakeGem showed goes away, and
  // later openings leave the tab as it is.
  if (isShowTutorial) {
    OpenGemTab();
    if (eng::GameObject* o = openShopReminder.Get()) o->SetActive(false);
    isShowTutorial = false;
  }
}

void MainMenu::OpenGemTab() {
  if (Tab* t = gemTab.Get()) t->Active();
}

void MainMenu::PlayPurchasedSFX() {
  GameSound::PlayOneShot(sfx.Get(), purchaseSFX);
}

void MainMenu::ShowAdmobBanner(bool) {}
