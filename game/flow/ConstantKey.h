#pragma once

#include <string>

// Names reserved for world-map keys; nothing is stored under them yet.
class ConstantKey {
 public:
  static inline const std::string MAP_SECTION_GROUP_KEY = "mapSectionGroup";
  static inline const std::string MAP_GROUP_OPEN_KEY = "mapSectionGroup";
  static inline const std::string POSITION_TO_CENTER_ON = "scrollViewPostToCenterOn";
};
