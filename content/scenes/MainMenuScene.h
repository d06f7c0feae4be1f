#pragma once

#include <functional>
#include <string>

namespace eng {
class GameObject;
class Runtime;
}  // namespace eng

// The main menu: the gem machine, play, map, shop and editor buttons, the
// pop-out settings bar and the shop dialog with its characters and gems tabs.
void RegisterMainMenuScene(eng::Runtime& runtime);

// Development scenes "MenuShot/<name>" that put the menu into one state for
// a screenshot (fresh, countdown, remind, shopremind, gems, characters,
// settings); tools/screens/ drives them.
void RegisterMenuShotScenes();

// The gem tab's slot for the rewarded-video button. While no advertising
// code fills it, the menu shows a placeholder button that does nothing; set
// this to build the real button into `slot` (return false to keep the
// placeholder).
inline std::function<bool(eng::GameObject& slot)> buildRewardButton;

// Names of the menu's objects, for tools, tests and scripts.
namespace menu {
inline const std::string kCanvas = "Menu";
inline const std::string kController = "MainMenu";
inline const std::string kPlayButton = "PlayButton";
inline const std::string kMapButton = "MapButton";
inline const std::string kShopButton = "ShopButton";
inline const std::string kEditorButton = "EditorButton";
inline const std::string kGemMachine = "GemMachine";
inline const std::string kGemMachineText = "GemMachineText";
inline const std::string kGemImage = "GemImage";
inline const std::string kGemText = "GemText";
inline const std::string kLevelText = "LevelText";
inline const std::string kTakeGemReminder = "TakeGemReminder";
inline const std::string kOpenShopReminder = "OpenShopReminder";
inline const std::string kCharacterPreview = "CharacterPreview";
inline const std::string kSettingsBar = "SettingsBar";
inline const std::string kSettingsToggle = "SettingsToggle";
inline const std::string kSoundSwitch = "SoundSwitch";
inline const std::string kLikeButton = "LikeButton";
inline const std::string kMoreGamesButton = "MoreGamesButton";
inline const std::string kShopDialog = "ShopDialog";
inline const std::string kShopClose = "ShopClose";
inline const std::string kCharactersTab = "CharactersTab";
inline const std::string kGemsTab = "GemsTab";
inline const std::string kCharactersPage = "CharactersPage";
inline const std::string kGemsPage = "GemsPage";
inline const std::string kTakeGemsButton = "TakeGemsButton";
inline const std::string kShopMachineText = "ShopMachineText";
inline const std::string kRewardSlot = "RewardSlot";
inline const std::string kBannerDialog = "BannerDialog";
// Shop entries are "Character<id>", each with a "BuyButton" (its label
// "Text"), a "Cost" label and a "Selected" badge.
std::string EntryName(int id);
}  // namespace menu
