#pragma once

#include <string>
#include <vector>

namespace eng {
class Runtime;
}

// The world map "MapSelector": four sections of map (three worlds and the
// summit) in a vertical scroll, the doors of the groups of levels with their
// rooms of level buttons, a level marker for every level along the road,
// and the player's character at the farthest open door. Also registers the
// room templates "Map/Room/<first level>".
void RegisterMapSelectorScene(eng::Runtime& runtime);

// Development scenes "MapShot/<name>" that set a profile up and put the map
// into one state for a screenshot (fresh, room, unlock, top);
// tools/screens/ drives them.
void RegisterMapShotScenes();

// Where the map's pieces stand, read from assets/map/layout.json (written
// by the art generator together with the section pictures, whose road runs
// through the doors). Coordinates are section pixels, y down from the
// section's top edge.
struct MapLayout {
  struct Spot {
    int value = 0;  // a door's first level, or a marker's level
    int section = 0;
    float x = 0, y = 0;
  };
  float sectionWidth = 1680, sectionHeight = 720;
  float finaleScale = 1;
  std::vector<std::string> sections;
  std::vector<Spot> doors;
  std::vector<Spot> markers;

  // Empty (no sections) when the file is missing or unreadable.
  static MapLayout Load();
};

// Names of the map's objects, for tools and tests.
namespace mapui {
inline const std::string kMapView = "MapView";
inline const std::string kBackButton = "BackButton";
inline const std::string kTitle = "Title";
inline const std::string kCharacter = "Character";
// "Door<first level>", "Marker<level>", "Room<first level>".
std::string DoorName(int activeValue);
std::string MarkerName(int level);
std::string RoomName(int firstLevel);
// Inside a room: "Level<level>", "Close", "Back", "Next".
std::string LevelButtonName(int level);
}  // namespace mapui
