/*
 * Checks how the seconds left until the gem machine is full become a ready flag, a gem count and a
 * caption, using a table of times passed to GemMachineState::For with no clock or scene involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menu/GemMachine.h"

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

struct Case {
  const char* what;
  // Negative once the target time has passed.
  double left;  // target - now, seconds
  bool ready;
  int count;
  std::string caption;
};

}  // namespace

// The machine's caption and count for the time left until it is full.
TEST(GemMachineState, CaptionAndCountForTheTimeLeft) {
  // In these rows the count is 5 less the hours left, rounded up and kept within 0 to 5: half an
  // hour gives 5 - 1 = 4, and 4:07:09 gives 5 - 5 = 0. Collecting needs less than four hours left,
  // so at exactly 4:00:00 the count is 1 but the caption is still the countdown.
  const Case cases[] = {
      {"full wait", 5 * kHour, false, 0, "5:00:00"},
      {"four hours: one gem accrued but not offered", 4 * kHour, false, 1, "4:00:00"},
      {"just under four hours", 4 * kHour - 1, true, 1, "Get 1"},
      {"three hours", 3 * kHour, true, 2, "Get 2"},
      {"half an hour", 0.5 * kHour, true, 4, "Get 4"},
      {"one second", 1, true, 4, "Get 4"},
      {"a fraction of a second counts as nothing", 0.4, true, 5, "Get 5"},
      {"now", 0, true, 5, "Get 5"},
      {"past by a minute", -60, true, 5, "Get 5"},
      {"past by a day and a half", -1.5 * kDay, true, 5, "Get 5"},
      {"a countdown with minutes and seconds", 4 * kHour + 7 * 60 + 9, false, 0, "4:07:09"},
      // The whole time left counts, days included: a clock set back never pays.
      {"clock set back 20 hours after taking", 25 * kHour, false, 0, "25:00:00"},
      {"a day and two hours", 26 * kHour, false, 0, "26:00:00"},
      {"clock set back two days after taking", 53 * kHour, false, 0, "53:00:00"},
      {"clock set back 20 hours at 0:30:00 left", 20.5 * kHour, false, 0, "20:30:00"},
  };
  for (const Case& c : cases) {
    GemMachineState st = GemMachineState::For(c.left);
    EXPECT_EQ(st.ready, c.ready) << c.what;
    EXPECT_EQ(st.count, c.count) << c.what;
    EXPECT_EQ(st.caption, c.caption) << c.what;
  }
}
