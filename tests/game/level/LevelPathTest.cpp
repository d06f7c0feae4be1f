/*
 * Checks the text form of a level's path, the list that gives the path for a level number, and the
 * follower that turns a character's positions into a percent of the way done. The follower tests
 * call Follow once per position and read Percent after the last one. The order of those calls
 * matters, because a follower carries its progress from one call to the next. Nothing here needs a
 * scene or a running game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelPath.h"

namespace {

std::shared_ptr<const LevelPath> Path(std::vector<eng::Vector2> points) {
  auto p = std::make_shared<LevelPath>();
  p->points = std::move(points);
  return p;
}

}  // namespace

TEST(LevelPath, TextFormReadsBackAndRefusesAnythingElse) {
  LevelPath p;
  p.points = {{-3.83f, -1.85f}, {0, 0}, {2.5f, 1.25f}};
  auto back = LevelPath::Parse(p.ToString());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->points.size(), 3u);
  EXPECT_FLOAT_EQ(back->points[0].x, -3.83f);
  EXPECT_FLOAT_EQ(back->points[2].y, 1.25f);
  // Standard float parsing accepts nan and inf, so those two rows make sure that no point without
  // a finite place gets in. Refusal is a null result, unlike the empty text below, which is a
  // valid path without points.
  for (const char* bad : {"1,2 3", "1;2", "a,b", "1,2,3", "1,nan", "1,inf", ",2"})
    EXPECT_EQ(LevelPath::Parse(bad), nullptr) << bad;
  ASSERT_NE(LevelPath::Parse(""), nullptr);
  EXPECT_TRUE(LevelPath::Parse("")->points.empty());
}

TEST(LevelPath, ListKeepsLevelsWithAPathOfTwoPointsOrMore) {
  auto list = LevelPathList::Parse(
      "# note\n001: 0,0 1,0\n002: 0,0\n003: x\n012: 0,0 0,1 1,1\n"
      "# of two lines for a level the last that reads counts\n020: 0,0 1,0\n020: 0,0 2,0 3,0\n"
      "021: 0,0 4,0\n021: bad\n000: 0,0 1,0\n022: 0,0 1,0");
  ASSERT_NE(list, nullptr);
  struct Case {
    int level;
    size_t points;  // 0: no path
  };
  // Level 21 keeps its 2 points because its second line does not read, while level 20 takes the 3
  // points of its later line. Level 0 gets no path although its line is well formed, and level 22
  // shows that the last line needs no newline.
  const Case cases[] = {{1, 2}, {2, 0}, {3, 0}, {12, 3}, {20, 3}, {21, 2}, {22, 2}, {0, 0}, {4, 0}, {99, 0}};
  for (int pass = 0; pass < 2; ++pass)  // asked again, the same answer
    for (const Case& c : cases) {
      auto path = list->Of(c.level);
      EXPECT_EQ(path ? path->points.size() : 0u, c.points) << "level " << c.level;
    }
  auto twelve = list->Of(12);
  ASSERT_NE(twelve, nullptr);
  EXPECT_FLOAT_EQ(twelve->points[2].x, 1.0f);
  EXPECT_FLOAT_EQ(twelve->points[2].y, 1.0f);
}

// Each row: positions the character passes, in order, and the percent
// reached after the last of them.
TEST(PathFollower, ProgressAlongAPath) {
  struct Case {
    const char* what;
    std::vector<eng::Vector2> path;
    std::vector<eng::Vector2> positions;
    int percent;
  };
  const std::vector<eng::Vector2> line = {{0, 0}, {5, 0}, {10, 0}};
  // Out along the floor and back just above it, within reach of both.
  const std::vector<eng::Vector2> back = {{0, 0}, {4, 0}, {0, 0.3f}};
  // The percent is cut, not rounded. The path that turns back is 4 + 4.011 = 8.011 long, so 1
  // along it is 12.48, giving 12, and the middle of the return is 6.006 / 8.011 = 74.96, giving
  // 74.
  const std::vector<Case> cases = {
      {"at the door", line, {{0, 0}}, 0},
      {"half way", line, {{2, 0}, {5, 0.2f}}, 50},
      {"at the end", line, {{3, 0}, {7, 0}, {10, 0}}, 100},
      {"beside the path counts", line, {{2, 0}, {4, 0.5f}}, 40},
      {"far off the path does not", line, {{2, 0}, {6, 3}}, 20},
      {"going back keeps the best", line, {{4, 0}, {8, 0}, {1, 0}}, 80},
      {"a way that turns back is followed in order", back, {{1, 0}}, 12},
      {"and its return counts once reached", back, {{2, 0}, {4, 0}, {2, 0.15f}}, 74},
  };
  for (const Case& c : cases) {
    PathFollower f(Path(c.path));
    for (eng::Vector2 p : c.positions) f.Follow(p);
    EXPECT_EQ(f.Percent(), c.percent) << c.what;
  }
}

TEST(PathFollower, LookAheadIsBounded) {
  // A straight path of many short segments: a position near its end is out
  // of reach of the first match, so it counts only once the way there is
  // walked.
  std::vector<eng::Vector2> pts;
  for (int i = 0; i <= 200; ++i) pts.push_back({static_cast<float>(i) * 0.1f, 0});
  PathFollower jump(Path(pts));
  jump.Follow({19, 0});
  EXPECT_EQ(jump.Percent(), 0);
  PathFollower walk(Path(pts));
  // Steps of 0.5 are exact in a float, so the last position is 19, and 19 of 20 is 95 percent.
  for (float x = 0; x <= 19.01f; x += 0.5f) walk.Follow({x, 0});
  EXPECT_EQ(walk.Percent(), 95);
}

TEST(PathFollower, WithoutAPathTheStraightLineToTheTreasureMeasures) {
  struct Case {
    eng::Vector2 at;
    int percent;
  };
  // Progress is the share of the starting distance to the treasure that is gone, not a projection
  // on the line: {10, 5} is still 5 of 10 away, so 50. At {-4, 0} the distance has grown to 14,
  // and the result stops at 0.
  for (Case c : std::vector<Case>{{{0, 0}, 0}, {{5, 0}, 50}, {{10, 0}, 100}, {{-4, 0}, 0}, {{10, 5}, 50}}) {
    PathFollower f(eng::Vector2{0, 0}, eng::Vector2{10, 0});
    f.Follow(c.at);
    EXPECT_EQ(f.Percent(), c.percent) << c.at.x << "," << c.at.y;
  }
  // Start and treasure coincide, so there is no distance to divide by, and the answer is 0 rather
  // than 100.
  PathFollower nowhere(eng::Vector2{1, 1}, eng::Vector2{1, 1});
  nowhere.Follow({1, 1});
  EXPECT_EQ(nowhere.Percent(), 0);
}
