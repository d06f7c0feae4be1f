#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/flow/Attributes.h"
#include "tests/content/PlayRig.h"

namespace {

// Frame by frame: the play state, the lives and the character's position,
// bit for bit, from a session of its own.
std::string Trace(const PlaySession::Options& options, const std::string& levelText, int frames) {
  PlaySession session(options);
  EXPECT_EQ(session.Start(LevelSource::Record(LevelData::Create(levelText), 1)), StartResult::Started);
  session.TapAtFrame(5);
  std::string trace;
  for (int f = 0; f < frames; ++f) {
    session.Frame();
    char line[96];
    eng::Vector3 p{};
    if (PlayerController* player = GameManager::GetPlayer()) p = player->transform()->Position();
    std::snprintf(line, sizeof line, "%d %d %a %a\n", static_cast<int>(GameManager::GetState()), Attributes::lives(),
                  p.x, p.y);
    trace += line;
  }
  return trace;
}

}  // namespace

// Tools that play many levels in one process (the level-play fuzzer) keep
// the content registered once: a level must then play exactly as on a
// session that registered it, through a death and the scene's reload, and
// one level played must not change the next.
TEST(PlaySession, ReusedContentPlaysALevelAsAFreshSessionDoes) {
  eng::LogCapture quiet;
  const struct {
    const char* name;
    std::string text;
    int frames;
  } cases[] = {
      {"won", LevelBuilder().Flat().Text(), 400},
      {"killed, reloaded", LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Text(), 400},
  };
  PlaySession::Options reuse;
  reuse.reuseContent = true;
  for (const auto& c : cases) {
    const std::string fresh = Trace({}, c.text, c.frames);
    EXPECT_EQ(Trace(reuse, c.text, c.frames), fresh) << c.name;
    EXPECT_EQ(Trace(reuse, c.text, c.frames), fresh) << c.name << ", played again";
  }
  // The runs above did what their names say.
  const std::string won = Trace(reuse, cases[0].text, cases[0].frames);
  EXPECT_NE(won.find("\n3 3 "), std::string::npos);  // GAMEOVER, won with every life
  const std::string killed = Trace(reuse, cases[1].text, cases[1].frames);
  EXPECT_NE(killed.find("\n0 2 "), std::string::npos);  // back to START with a life less
}
