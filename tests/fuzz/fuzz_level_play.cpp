// Level assembly and play on any record the reader accepts: the record is
// built in the real play scene and played headless for a few hundred frames
// with taps; no crash, no undefined behaviour, no Box2D assertion, and no
// frame slower than the stall bound.
//
// The input is either a level text (last byte odd) or, so that the fuzzer
// reaches deep into play quickly, a compact description of a record: objects
// chosen mostly among the templates of level objects, now and then among the
// other templates and a few names that are none, with placements drawn from
// ordinary values and from the extremes that once broke the game. Either way
// the record goes through its text form first, so only what the reader
// accepts is played.
#include <fuzzer/FuzzedDataProvider.h>

#include <time.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/input/ScriptedInput.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelItem.h"
#include "game/flow/LevelStart.h"
#include "game/level/LevelData.h"

namespace {

constexpr int kFrames = 300;
// Frames played once the level has ended (the character lost or won): the
// end animation, the reload or the end dialog.
constexpr int kEndFrames = 60;
// Frames played of a level that cannot start any more (refused in the play
// scene, or no tap left to start it): the assembly, every object's Start and
// some physics steps of the held objects; nothing of the level moves after.
constexpr int kIdleFrames = 20;
// A frame of the largest level allowed, its hazards piled on one point,
// takes under 2 ms in an optimized build; this bound leaves room for the
// sanitizers and still catches what once took seconds. It is measured in
// the processor time of this thread, so a busy machine does not trip it.
constexpr double kStallSeconds = 0.5;
constexpr int kMostObjects = 64;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The names a described record picks from: the templates of level objects
// (bricks, hazards, doors, goals), and every other name, registered or not
// (menu and editor templates, the character, odd and missing names), which
// the assembly must skip.
struct Names {
  std::vector<std::string> levelObjects;
  std::vector<std::string> others;
};

const Names& TemplateNames() {
  static const Names names = [] {
    Names n;
    // The first session registers the content (templates, resources) for
    // the whole process.
    PlaySession session;
    eng::Runtime& rt = session.runtime();
    for (const std::string& path : eng::Templates::Paths()) {
      eng::GameObject* probe = rt.Instantiate(path);
      (probe && probe->GetComponent<LevelItem>() ? n.levelObjects : n.others).push_back(path);
      if (probe) rt.Destroy(probe);
    }
    for (const char* odd : {"", "Traps/", "Traps/Missing", "../../etc/passwd", "Player/Default"}) n.others.push_back(odd);
    return n;
  }();
  return names;
}

// Mostly level objects: the others (a world-map room builds a dozen
// buttons) only cost time once the assembly has turned them down.
const std::string& PickPath(FuzzedDataProvider& in) {
  const Names& n = TemplateNames();
  const std::vector<std::string>& from = in.ConsumeIntegralInRange(0, 7) == 0 ? n.others : n.levelObjects;
  return from[in.ConsumeIntegralInRange<size_t>(0, from.size() - 1)];
}

float Value(FuzzedDataProvider& in) {
  static const float kSpecial[] = {0.0f,  -0.0f,  1.0f,    -1.0f,        0.72f,  2.16f,  90.0f,  180.0f,
                                   360.0f, 999.0f, -1000.0f, 1000.5f,    16777216.0f, 1e10f, -1e30f, 3.4e38f,
                                   1e-40f, 0.1f,   2.0f,    -0.001f};
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return in.PickValueInArray(kSpecial);
    case 1:
      return in.ConsumeFloatingPointInRange(-6.0f, 6.0f);
    case 2:
      return static_cast<float>(in.ConsumeIntegralInRange(-14, 14)) * 0.36f;
    default:
      return in.ConsumeFloatingPoint<float>();
  }
}

eng::Vector3 Vector(FuzzedDataProvider& in) {
  eng::Vector3 v;
  v.x = Value(in);
  v.y = Value(in);
  v.z = in.ConsumeBool() ? 0.0f : Value(in);
  return v;
}

std::shared_ptr<LevelData> Described(FuzzedDataProvider& in) {
  LevelData data;
  data.backgroundId = in.ConsumeIntegral<int>();
  static const char* kBackgrounds[] = {"", "Background/Level1/lv1", "Background/Level3/lv3", "Background/None"};
  data.background = in.PickValueInArray(kBackgrounds);
  const int count = in.ConsumeIntegralInRange(0, kMostObjects);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    LevelObjectData o;
    o.path = PickPath(in);
    o.pos = Vector(in);
    o.rot = in.ConsumeBool() ? eng::Vector3{0, in.ConsumeBool() ? 180.0f : 0.0f, 0} : Vector(in);
    o.scale = in.ConsumeBool() ? eng::Vector3{1, 1, 1} : Vector(in);
    o.target = in.ConsumeBool() ? eng::Vector3{} : Vector(in);
    o.movingMode = in.ConsumeBool() ? MovingMode::CIRCULAR : MovingMode::STRAIGHT;
    data.objects.push_back(o);
  }
  return LevelData::Create(data.ToJsonString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Log::SetEcho(false);
  TemplateNames();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool asText = in.ConsumeIntegral<uint8_t>() & 1;
  std::vector<int> taps(in.ConsumeIntegralInRange(0, 6));
  for (int& t : taps) t = in.ConsumeIntegralInRange(0, kFrames);
  std::shared_ptr<LevelData> record = asText ? LevelData::Create(in.ConsumeRemainingBytesAsString()) : Described(in);

  // Each input is played on a session of its own: a new runtime, systems,
  // profile and run state, so that one input alone replays what it did in
  // a long run. Only the content registered once per process is shared,
  // with what it has loaded (the built-in level list and paths), as the
  // application shares it between its scene loads; reloading it for each
  // input made most inputs look like leaks to libFuzzer, which then ran
  // them twice.
  PlaySession::Options options;
  options.reuseContent = true;
  PlaySession session(options);
  std::string error;
  if (session.Start(LevelSource::Record(record), &error) != StartResult::Started) return 0;  // refused, with a reason
  for (int t : taps) session.TapAtFrame(t);
  int endedAt = -1;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Once the level has ended (the character lost or won) a second of the
    // end is played, then nothing but the end dialog would run: the next
    // input is worth more. The same, sooner, for a level that is refused in
    // the play scene or has no tap left to start it.
    const GameManager* game = GameManager::instance.Get();
    const GameManager::State state = GameManager::GetState();
    if (state == GameManager::State::GAMEOVER && endedAt < 0) endedAt = frame;
    if (endedAt >= 0 && frame - endedAt >= kEndFrames) break;
    if (state == GameManager::State::START && frame >= kIdleFrames &&
        (session.input().PendingCount() == 0 || (game && game->unplayable)))
      break;
    const double start = ThreadSeconds();
    session.Frame();
    const double took = ThreadSeconds() - start;
    if (took > kStallSeconds) {
      std::fprintf(stderr, "level play: frame %d took %.3f s (bound %.3f s)\nrecord: %.4000s\n", frame, took,
                   kStallSeconds, record ? record->ToJsonString().c_str() : "(none)");
      std::abort();
    }
  }
  return 0;
}
