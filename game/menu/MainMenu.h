#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "game/flow/RunState.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace eng
class Dialog;
class GUIAnimationEvent;
class Tab;

// The controller of the main menu scene: the highest level, the gem count,
// the gem machine (one gem an hour, up to five, emptied with one tap), the
// play, map and shop buttons and the first-launch menu tutorial.
class MainMenu : public eng::Component {
 public:
  static constexpr int maxGems = 5;
  // Run-wide (RunState): the newest menu controller, and whether the
  // first-launch menu tutorial runs (set when a controller is created).
  static inline eng::Ref<MainMenu>& instance = RunState::Current().mainMenu;
  static inline bool& isShowTutorial = RunState::Current().isShowMenuTutorial;

  eng::Ref<eng::Text> level;
  eng::Ref<eng::Text> gemMachineText;
  eng::Ref<eng::Text> gemText;
  eng::Ref<eng::GameObject> gemImage;
  eng::Ref<GUIAnimationEvent> takeGemEvent;
  eng::Ref<eng::GameObject> openShopReminder;
  eng::Ref<eng::AudioSource> sfx;
  eng::Ref<eng::AudioSource> bgm;
  std::shared_ptr<eng::AudioClip> purchaseSFX;
  eng::Ref<Dialog> shopDialog;
  eng::Ref<Tab> gemTab;

  eng::DateTime targetTime;
  bool gemReady = false;
  bool remindGem = true;
  int gemCount = 0;

  MainMenu();

  void StartGame();
  void MapSelect();
  void TakeGem();
  // The machine's state from the time left until it is full; its caption.
  std::string GetGemText();
  void UpdateGemText();
  void OpenShop();
  void OpenGemTab();
  void PlayPurchasedSFX();
  // No banner on the menu.
  void ShowAdmobBanner(bool isShow);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void TakeGemRemind();
  eng::GameObject* ReminderObject() const;
};
