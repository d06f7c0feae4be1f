#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/PlayRunner.h"

namespace test {

// The stored replay of a built-in level (tests/replays/replays.txt): its
// taps, or none if the level has no line.
inline std::vector<int> StoredTaps(int level) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "replays" / "replays.txt");
  std::string line;
  std::vector<int> taps;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    std::string list = line.substr(colon + 1);
    list.erase(0, list.find_first_not_of(' '));
    if (std::stoi(line.substr(0, colon)) == level) ParseTapList(list, taps);
  }
  return taps;
}

}  // namespace test
