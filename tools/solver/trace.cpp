// Plays one level headless with given taps and shows what happened: the
// character's path frame by frame, and pictures of chosen frames.
//
//   leveltrace LEVEL [--taps F1,F2,...] [--trace] [--every N]
//              [--shot FRAME:out.png ...] [--size WxH] [--max-frames N]
//   leveltrace --file PATH [...]
// Prints one line per traced frame ("frame x y vx vy state ground wall
// facing") and the outcome at the end.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "content/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelStart.h"
#include "game/player/PlayerController.h"

// Exit code 2 means a bad argument or a level that would not start. Once the level has started the
// code is 0, even for a death or a timeout, so a calling script has to read the outcome line.
int main(int argc, char** argv) {
  int level = 0;
  std::string file;
  std::vector<int> taps;
  bool trace = false;
  int every = 1;
  int maxFrames = 3600;
  int width = 1280, height = 720;
  std::map<int, std::vector<std::string>> shots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference and advances it, so the main loop doesn't read the option's value as
    // an argument of its own.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "leveltrace: %s wants a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--taps") {
      if (!ParseTapList(next(), taps)) {
        std::fprintf(stderr, "leveltrace: bad tap list\n");
        return 2;
      }
    } else if (a == "--file") {
      file = next();
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--every") {
      // atoi gives 0 for text that is not a number, and the trace test below takes frame % every,
      // so the step is held at 1 or more.
      every = std::max(1, std::atoi(next().c_str()));
    } else if (a == "--max-frames") {
      maxFrames = std::atoi(next().c_str());
    } else if (a == "--size") {
      std::string v = next();
      if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2) return 2;
    } else if (a == "--shot") {
      std::string v = next();
      auto colon = v.find(':');
      if (colon == std::string::npos) {
        std::fprintf(stderr, "leveltrace: --shot wants FRAME:path.png\n");
        return 2;
      }
      // Splitting at the first colon keeps later colons in the path. A repeated frame number adds
      // another picture of that frame.
      shots[std::atoi(v.substr(0, colon).c_str())].push_back(v.substr(colon + 1));
    } else {
      level = std::atoi(a.c_str());
    }
  }
  eng::Log::SetEcho(false);

  PlaySession::Options sessionOptions;
  sessionOptions.width = width;
  sessionOptions.height = height;
  sessionOptions.pictures = !shots.empty();
  PlaySession session(sessionOptions);
  std::string error;
  const LevelSource source = file.empty() ? LevelSource::BuiltIn(level) : LevelSource::File(file);
  if (session.Start(source, &error) != StartResult::Started) {
    std::fprintf(stderr, "leveltrace: %s\n", error.c_str());
    return 2;
  }
  for (int f : taps) session.TapAtFrame(f);
  eng::RenderSystem* render = session.render();

  std::string outcome = "timeout";
  bool finished = false;
  int frame = 0;
  // Only the first report counts: play may run on for later shots, and a second call must not
  // change the outcome.
  GameManager::levelFinished = [&](bool complete, int) {
    if (finished) return;
    finished = true;
    outcome = complete ? "completed" : "dead";
  };
  // The last shot can lie beyond the frame limit: with a limit of 3600 and a shot at 4000,
  // lastFrame becomes 4001, so index 4000 is still played.
  int lastFrame = maxFrames;
  if (!shots.empty()) lastFrame = std::max(lastFrame, shots.rbegin()->first + 1);
  int stopAt = -1;
  for (frame = 0; frame < lastFrame; ++frame) {
    session.Frame();
    // Frames count from 0 and the picture follows the step, so shot 0 shows the state after the
    // first step.
    if (auto it = shots.find(frame); it != shots.end() && render)
      for (const std::string& path : it->second)
        std::printf("%s %s\n", render->SaveScreenshot(path) ? "wrote" : "could not write", path.c_str());
    PlayerController* p = GameManager::GetPlayer();
    if (trace && p && frame % every == 0) {
      eng::Vector3 pos = p->transform()->Position();
      eng::Vector2 v = p->rb2d ? p->rb2d->Velocity() : eng::Vector2{};
      std::printf("%5d %7.3f %7.3f %6.2f %6.2f %d %d %d %c%s\n", frame, pos.x, pos.y, v.x, v.y,
                  static_cast<int>(p->playerState), p->isGround ? 1 : 0, p->isTouchWall ? 1 : 0,
                  p->isFacingRight ? 'R' : 'L', p->gameObject()->ActiveSelf() ? "" : " hidden");
    }
    // Kept apart from frame, which goes on counting while shots are pending.
    if (finished && stopAt < 0) stopAt = frame;
    if (finished && (shots.empty() || frame >= shots.rbegin()->first)) break;
  }
  // The handler refers to locals that are destroyed before session is, so it must not outlive
  // them.
  GameManager::levelFinished = nullptr;
  // After a timeout, frame equals lastFrame, the number of frames played.
  std::printf("outcome %s at frame %d\n", outcome.c_str(), finished ? stopAt : frame);
  return 0;
}
