#pragma once

#include <string>

// The four scenes of the game and the scene switches every subsystem uses.
class Scenes {
 public:
  static inline const std::string MAIN_MENU = "MainMenu";
  static inline const std::string MAP_SCENE = "MapSelector";
  static inline const std::string GAME_PLAY = "GamePlay";
  static inline const std::string LEVEL_EDITOR = "LevelEditScene";

  // Switches to the named scene between frames; the current scene's objects go.
  static void Load(const std::string& name);
  // Loads the active scene again by its build index.
  static void Reload();
  static bool IsScene(const std::string& scene);
};
