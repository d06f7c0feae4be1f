#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct LevelData;
struct LevelPath;
class EditHistory;
class GameManager;
class LevelManager;
class MainMenu;
class MapSelector;
class ObjectControlPanel;
class SavePanel;
class LevelEditor;
class MissRewardView;
class MyRewardBtnCtrl;
class OrvixAdManager;
class SoundManager;

// What the game keeps for the whole run of the application: it survives
// scene switches and is reachable from any scene. It lives in this one
// object so that one call resets all of it; the classes it belongs to keep
// their own names for it (LevelManager::data, GameManager::isPaidLives,
// SoundManager::instance, ...), which are references into this object.
//
// A new run-wide value is a field here plus, where a class should name it,
// a reference member in that class: tests and tools reset it without
// knowing it exists.
struct RunState {
  // Level progression: the level being played, the record the next play
  // scene builds, and the level the world map is to open (-1: none).
  int level = 0;
  int unlockLevel = -1;
  std::shared_ptr<LevelData> data;

  // Play controller: three lives were just bought (the next play scene may
  // show the info dialog); the tutorial is due in this play scene.
  bool isPaidLives = false;
  bool isShowTutorial = false;

  // The newest controller of each kind; one whose scene is gone reads as
  // absent.
  eng::Ref<GameManager> gameManager;
  eng::Ref<LevelManager> levelManager;
  eng::Ref<SoundManager> soundManager;
  eng::Ref<MainMenu> mainMenu;
  eng::Ref<MapSelector> mapSelector;
  eng::Ref<LevelEditor> levelEditor;
  eng::Ref<SavePanel> savePanel;
  eng::Ref<ObjectControlPanel> objectControlPanel;

  // Advertising: the ad manager (its object survives scene loads), the
  // newest reward button and missed-reward view.
  eng::Ref<OrvixAdManager> adManager;
  eng::Ref<MyRewardBtnCtrl> rewardButton;
  eng::Ref<MissRewardView> missRewardView;

  // Main menu: the first-launch menu tutorial is running.
  bool isShowMenuTutorial = false;

  // Level editor: the palette level, the JSON text last handed to the play
  // scene, the record a play-test plays (and whether that was no record at
  // all), and the edit history, which lives as long as the content it
  // belongs to.
  int editorLevel = 1;
  std::string editorTempData;
  std::shared_ptr<LevelData> playTestRecord;
  bool playTestOfNothing = false;
  std::shared_ptr<EditHistory> editHistory;

  // Paths proven in this run (the editor's check, a verified file), by the
  // level's content hash (LevelContentHash): the measure of progress of
  // levels that are not built in.
  std::map<std::string, std::shared_ptr<const LevelPath>> provenPaths;
  // And the taps that proved them: a level saved with proven content gets
  // its proof beside the file.
  std::map<std::string, std::vector<int>> provenTaps;
  // The character's way in the last attempt that ended (died or won), with
  // the content hash of its level and the frames of its taps: what the
  // editor draws after a test play, and, replayed, what proves a level the
  // maker won by hand.
  struct Attempt {
    std::string hash;
    std::shared_ptr<const LevelPath> path;
    bool won = false;
    std::vector<int> taps;
  };
  Attempt lastAttempt;

  // Told at the start of every FinishLevel, with the lives at that moment:
  // how tools and tests watch a level's outcome.
  std::function<void(bool isComplete, int lives)> levelFinished;

  // The level being played is the editor's play-test: the record handed to
  // the play scene is the one the editor marked (any other start of a level
  // hands over another record). A play-test earns no progress.
  bool IsPlayTest() const;

  // The state of this run of the application.
  static RunState& Current();
  // Everything back to how the application starts. Every headless session
  // (tools, tests, the play command) calls this before it plays.
  static void Reset();
};
