#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "content/PlayRunner.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

int Main(int argc, char** argv);

// The process's largest resident set so far.
double PeakMiB() {
  struct rusage usage {};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  // One malloc arena for the whole process: pictures and text are made on
  // worker threads, and an arena per thread keeps the pages of the buffers
  // they freed, 7-8 MiB of a first launch's peak. Their allocations are few
  // and large, so sharing the arena costs them nothing measurable.
  mallopt(M_ARENA_MAX, 1);
  bool wanted = false;
  for (int i = 1; i < argc; ++i) wanted = wanted || std::string(argv[i]) == "--stats";
  if (!wanted) return Main(argc, argv);
  // Made first, so the first picture's time counts from here.
  eng::FrameStats stats;
  eng::FrameStats::Install(&stats);
  const int code = Main(argc, argv);
  eng::FrameStats::Install(nullptr);
  std::fprintf(stderr, "quillfen: stats %s\n", stats.Report(eng::Texture::MadeCount(), PeakMiB()).c_str());
  return code;
}

namespace {

int Main(int argc, char** argv) {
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

}  // namespace
