#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/editor/LevelChecker.h"

// The lines a forked check or replay sends back to the editor, one per
// answer, written and read in one place so both sides agree:
//   "W taps|path|tap points"              the taps win
//   "N taps|x,y|path|tap points"          they do not; x,y is where it ended
//   "F message"                           the run could not be made
namespace check_answer {

std::string Join(const std::vector<int>& taps);
std::vector<std::string> Split(const std::string& s, char sep);

std::string Won(const std::vector<int>& taps, const LevelPath& path, const std::vector<eng::Vector2>& tapPoints);
std::string NoWay(const std::vector<int>& taps, eng::Vector2 end, const LevelPath& path,
                  const std::vector<eng::Vector2>& tapPoints);

// Reads the body (after "W " or "N ") of a won or no-way line into `report`;
// false, with `report` unchanged in kind, when its parts do not read.
bool Read(char kind, const std::string& body, CheckReport& report);

// Writes all of `s` to `fd`, through interrupted writes.
void WriteAll(int fd, const std::string& s);

}  // namespace check_answer
