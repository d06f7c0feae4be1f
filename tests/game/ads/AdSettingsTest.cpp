/*
 * Checks how advertising settings come about: built-in defaults, a JSON text laid over them, and
 * the same text read from a file in the data folder. A text may name just some of the settings,
 * and whatever it leaves out keeps its default. A bad value costs a warning and falls back to the
 * default. Each expectation therefore compares against a freshly built AdSettings rather than
 * repeating most default values here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/ads/AdSettings.h"
#include "tests/support/TempDir.h"

namespace {

// Looks a placement up by id and returns a reference into the settings passed in, so the result
// must not outlive them. An unknown id yields a shared default placement, which lets a failed
// lookup show as a wrong value instead of a crash.
const eng::ads::DemoPlacement& Placement(const AdSettings& s, const std::string& id) {
  for (const auto& p : s.demo.placements)
    if (p.id == id) return p;
  static eng::ads::DemoPlacement none;
  return none;
}

}  // namespace

TEST(AdSettings, DefaultsGiveTheThreePlacementsAndTheirSkipRules) {
  const AdSettings s;
  EXPECT_FALSE(s.googleGameId.empty());
  EXPECT_FALSE(s.appleGameId.empty());
  EXPECT_EQ(Placement(s, "banner").length, 0);
  EXPECT_EQ(Placement(s, "video").skipAfter, 3.0f);
  EXPECT_EQ(Placement(s, "rewardedVideo").skipAfter, 0.0f);
  EXPECT_GT(Placement(s, "rewardedVideo").length, 0);
  EXPECT_EQ(s.demo.failureRate, 0.0f);
}

TEST(AdSettings, AFileOverridesWhatItNamesAndKeepsTheRest) {
  eng::LogCapture log;
  const AdSettings s = AdSettings::FromText(R"({"googleGameId": "g-1", "testMode": false, "failureRate": 0.25,
      "seed": 9, "placements": {"rewardedVideo": {"readyDelay": 0.5, "fill": false, "length": 4, "skipAfter": 1}}})");
  EXPECT_EQ(s.googleGameId, "g-1");
  EXPECT_EQ(s.appleGameId, AdSettings{}.appleGameId);
  EXPECT_FALSE(s.testMode);
  EXPECT_EQ(s.demo.failureRate, 0.25f);
  EXPECT_EQ(s.demo.seed, 9u);
  const auto& r = Placement(s, "rewardedVideo");
  EXPECT_EQ(r.readyDelay, 0.5f);
  EXPECT_FALSE(r.fill);
  EXPECT_EQ(r.length, 4.0f);
  EXPECT_EQ(r.skipAfter, 1.0f);
  // The text names no "video" entry, so that placement must still equal the default one. The
  // temporary settings live until the end of this statement, long enough for the reference into
  // them.
  EXPECT_EQ(Placement(s, "video").length, Placement(AdSettings{}, "video").length);
  EXPECT_EQ(log.Count(eng::Log::Level::Warning), 0);
}

TEST(AdSettings, BadValuesAreIgnoredWithAWarning) {
  struct Case {
    const char* text;
  } cases[] = {
      {"not json"},
      {"[1, 2]"},
      {R"({"failureRate": 2})"},
      {R"({"failureRate": "high"})"},
      {R"({"testMode": 0})"},
      {R"({"googleGameId": 12})"},
      {R"({"placements": []})"},
      {R"({"placements": {"popup": {"readyDelay": 1}}})"},
      {R"({"placements": {"video": {"readyDelay": -1}}})"},
      {R"({"placements": {"video": {"length": 0}}})"},
      {R"({"placements": {"video": 5}})"},
      {R"({"placements": {"banner": {"fill": "no"}}})"},
  };
  const AdSettings defaults;
  for (const Case& c : cases) {
    // A new capture for each case, so a warning from one bad text cannot satisfy the check of the
    // next.
    eng::LogCapture log;
    const AdSettings s = AdSettings::FromText(c.text);
    EXPECT_GE(log.Count(eng::Log::Level::Warning), 1) << c.text;
    EXPECT_EQ(s.googleGameId, defaults.googleGameId) << c.text;
    EXPECT_EQ(s.testMode, defaults.testMode) << c.text;
    EXPECT_EQ(s.demo.failureRate, defaults.demo.failureRate) << c.text;
    // A bad entry must not leave its placement half changed: after {"video": {"length": 0}}, for
    // example, delay, fill and length all still match the defaults.
    for (const auto& d : defaults.demo.placements) {
      const auto& p = Placement(s, d.id);
      EXPECT_EQ(p.readyDelay, d.readyDelay) << c.text;
      EXPECT_EQ(p.fill, d.fill) << c.text;
      EXPECT_EQ(p.length, d.length) << c.text;
    }
  }
}

TEST(AdSettings, LoadReadsTheDataFolderFileAndRefusesAHugeOne) {
  test::TempDir dir;
  EXPECT_EQ(AdSettings::Load(dir.Path()).googleGameId, AdSettings{}.googleGameId) << "no file: the defaults";
  const std::string path = eng::Files::JoinPath(dir.Path(), AdSettings::kFileName);
  ASSERT_TRUE(eng::Files::WriteAllText(path, R"({"googleGameId": "from-file"})"));
  EXPECT_EQ(AdSettings::Load(dir.Path()).googleGameId, "from-file");
  eng::LogCapture log;
  // One byte over the limit is the smallest size that must be refused.
  ASSERT_TRUE(eng::Files::WriteAllText(path, std::string(AdSettings::kMaxFileBytes + 1, ' ')));
  EXPECT_EQ(AdSettings::Load(dir.Path()).googleGameId, AdSettings{}.googleGameId);
  EXPECT_GE(log.Count(eng::Log::Level::Warning), 1);
}
