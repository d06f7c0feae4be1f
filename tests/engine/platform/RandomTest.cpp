/*
 * Pins down the seeded generator behind Random: repeatable sequences, the exact mapping from raw
 * 64-bit outputs to floats and ints, bounds, and spread. The generator is static state, so the
 * tests that depend on a sequence seed it first, which also makes the statistical checks give the
 * same result on each run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  auto draw = [](std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(Random::Range(-50, 50));
      out.push_back(Random::Value());
    }
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

// mt19937_64 is fixed by the C++ standard: its 10000th output from the
// default seed 5489 is 9981545732273789042. Checking our mapping against it
// pins the sequence across library versions (replays rely on it).
TEST(RandomTest, MatchesTheStandardGeneratorSequence) {
  constexpr std::uint64_t kTenThousandth = 9981545732273789042ull;
  Random::Seed(5489);
  // Works only if each call uses up exactly one output; the next call then sees the 10000th.
  for (int i = 0; i < 9999; ++i) Random::Value();
  // The shift keeps the top 24 bits, which a float holds exactly. Dividing by 2^24 gives at most
  // 16777215/16777216, so 1 is never reached.
  EXPECT_EQ(Random::Value(), static_cast<float>(kTenThousandth >> 40) / 16777216.0f);

  Random::Seed(5489);
  for (int i = 0; i < 9999; ++i) Random::Range(INT_MIN, INT_MAX);
  // INT_MAX - INT_MIN is 2^32 - 1, as the upper bound is excluded.
  const std::uint64_t span = 0xFFFFFFFFull;
  // Added in 64 bits, because the offset can exceed INT_MAX.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), static_cast<int>(std::int64_t{INT_MIN} + std::int64_t(kTenThousandth % span)));
}

TEST(RandomTest, RangeStaysInBoundsAndCoversThem) {
  struct Case {
    int lo, hi;
  };
  Random::Seed(1234);
  for (const Case c : {Case{0, 1}, Case{0, 6}, Case{-5, 5}, Case{1, 91}, Case{INT_MAX - 3, INT_MAX},
                       Case{INT_MIN, INT_MIN + 3}}) {
    std::vector<int> seen(static_cast<size_t>(std::int64_t(c.hi) - c.lo), 0);
    for (int i = 0; i < 5000; ++i) {
      const int v = Random::Range(c.lo, c.hi);
      // These must be ASSERTs: a value out of bounds would index outside the vector below.
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      ++seen[static_cast<size_t>(std::int64_t(v) - c.lo)];
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << c.lo << ".." << c.hi << " never gave " << i;
  }
  // An empty range answers its lower end.
  EXPECT_EQ(Random::Range(3, 3), 3);
  // Reversed bounds count as empty too, so the first argument is returned.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, RangeIsEven) {
  Random::Seed(99);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[Random::Range(0, 6)];
  // 60000 draws over 6 values give 10000 each on average; the limits allow 5% either way.
  for (int c : counts) {
    EXPECT_GT(c, 9500);
    EXPECT_LT(c, 10500);
  }
}

TEST(RandomTest, ValueIsInUnitInterval) {
  Random::Seed(42);
  float lo = 1, hi = 0;
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

}  // namespace
}  // namespace eng
