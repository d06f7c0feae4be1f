#pragma once

#include <string>

namespace eng {
class GameObject;
class Runtime;
class Scene;
}  // namespace eng

class MissRewardView;
struct AdSettings;

// Where the player meets the adverts: the demo service of this run, the ad
// manager and the screen the demo draws on, the banner per scene, the
// reward buttons and the missed-reward view.

// Installs the demo advertising service on `runtime` with the settings of
// the data folder (AdSettings). Until this is called no scene gets adverts.
void InstallAdverts(eng::Runtime& runtime);
// The same with the settings given (tests).
void InstallAdverts(eng::Runtime& runtime, const AdSettings& settings);
// The settings the installed service was made from.
const AdSettings& AdvertSettings();

// Fills the hooks through which the play controller and the main menu reach
// the advertising code. Part of RegisterContent.
void RegisterAdverts();

// Called by each scene's builder: with a service installed, makes the ad
// manager (and the demo's screen) if none exists yet, and shows the banner
// (the menu, the map) or hides it (play, editor).
void AdvertsForScene(eng::Scene& scene, bool banner);

// A reward button ("Watch video", hidden until a rewarded video is ready)
// in `slot`, which it fills, with a "No video" button in its place while
// it is hidden (pressed, it asks for a video: the missed-reward view when
// none is ready).
void BuildRewardButton(eng::GameObject& slot, const std::string& label = "Watch video");

// The missed-reward panel over the whole of `canvas`, transparent until the
// ad manager shows it.
MissRewardView* BuildMissRewardView(eng::GameObject* canvas);

namespace adverts {
inline const std::string kScreen = "AdScreen";
inline const std::string kBanner = "AdBanner";
inline const std::string kVideo = "AdVideo";
inline const std::string kSkip = "Skip";
inline const std::string kCountdown = "Countdown";
inline const std::string kRewardButton = "RewardButton";
inline const std::string kNoVideoButton = "NoVideoButton";
inline const std::string kMissRewardView = "MissRewardView";
inline const std::string kManager = "OrvixAdManager";
}  // namespace adverts
