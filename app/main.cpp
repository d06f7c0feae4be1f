#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "content/PlayRunner.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  switch (ParseCommandLine(argc, argv, options, error)) {
    case ParseResult::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case ParseResult::Error:
      std::fprintf(stderr, "quillfen: %s\n%s", error.c_str(), UsageText());
      return 2;
    case ParseResult::Run:
      break;
  }
  if (options.headless && options.Plays() && options.screenshotPath.empty() && options.script.empty()) {
    // The headless play command: the real play scene, scripted taps, one
    // line of JSON for tests, tools and people.
    PlayOptions play;
    play.level = options.playLevel.value_or(0);
    play.levelFile = options.playFile;
    ParseTapList(options.taps, play.taps);
    if (options.maxFrames) play.maxFrames = static_cast<int>(*options.maxFrames);
    play.profileDir = options.profileDir;
    PlayResult result;
    if (!RunHeadlessPlay(play, result, error)) {
      std::fprintf(stderr, "quillfen: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", result.ToJson().c_str());
    // A level that cannot be played is not a run: scripts tell it apart.
    return result.outcome == "unplayable" ? 3 : 0;
  }
  App app;
  return app.Run(options);
}
