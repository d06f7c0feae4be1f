#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Runtime;
}

// Records a level a person plays in the window (`quillfen --play N --record
// FILE`): one JSON line per attempt, written as each attempt ends, e.g.
//
//   {"level":3,"outcome":"dead","frame":412,"taps":"10,95,160"}
//
// "taps" are the frames of the attempt (frame 0 is the one its scene loads
// in) at which a tap off the interface began, so that
// `quillfen --headless --play 3 --taps 10,95,160` plays the attempt again
// with the same outcome at the same frame. Frames while the game is paused
// are not counted (a pause holds whole frames). A start through a dialog
// (the welcome, the tutorial, the lives notice) makes a run that headless
// taps can only come close to: such a line says "exact":false. "outcome" is "completed",
// "dead", or "unfinished" for an attempt left before its end; a level file
// is named by "file".
class PlayRecorder : public eng::Component {
 public:
  // Adds the recorder to the runtime's persistent scene; it writes `path`.
  static PlayRecorder* Install(eng::Runtime& runtime, const std::string& path, const std::string& levelFile = "");

  std::string path;
  std::string levelFile;
  // Every line written so far.
  const std::vector<std::string>& Lines() const { return lines_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(const std::string& outcome);
  void Write();

  int load_ = -1;
  bool attempt_ = false;
  bool exact_ = true;
  bool started_ = false;
  int frame_ = 0;
  int level_ = 0;
  std::vector<int> taps_;
  std::vector<std::string> lines_;
};
