/*
 * Checks how DateTime is written, parsed, built and shifted, then how Clock supplies the current
 * time. Literal dates are compared with what ToText, Parse and AddSeconds give, and the C
 * library's calendar serves as a second opinion. Two rules run through the cases: text carries
 * whole seconds while values carry milliseconds, and the constructor carries out-of-range fields
 * over where Parse refuses them. The clock tests depend on scope: a ManualClock replaces the
 * current time while it lives, and its destruction brings back the source that was there before.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"

namespace eng {
namespace {

TEST(DateTimeTest, TextRoundTrip) {
  struct Case {
    DateTime time;
    std::string text;
  };
  // The years 1 and 9999 are the ends of the range, and 1969 gives a time before the epoch, where
  // the millisecond count is negative.
  const std::vector<Case> cases = {
      {DateTime(1970, 1, 1), "1970-01-01T00:00:00"},
      {DateTime(2024, 2, 29, 23, 59, 59), "2024-02-29T23:59:59"},
      {DateTime(2000, 12, 31, 12, 0, 1), "2000-12-31T12:00:01"},
      {DateTime(1, 1, 1), "0001-01-01T00:00:00"},
      {DateTime(9999, 12, 31, 23, 59, 59), "9999-12-31T23:59:59"},
      {DateTime(1969, 7, 20, 20, 17, 40), "1969-07-20T20:17:40"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.time.ToText(), c.text);
    DateTime parsed;
    ASSERT_TRUE(DateTime::Parse(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.time) << c.text;
  }
}

TEST(DateTimeTest, TextDropsMilliseconds) {
  const DateTime written(2024, 3, 5, 10, 15, 30, 750);
  EXPECT_EQ(written.Millisecond(), 750);
  EXPECT_EQ(written.ToText(), "2024-03-05T10:15:30");
  DateTime back;
  ASSERT_TRUE(DateTime::Parse(written.ToText(), back));
  EXPECT_EQ(back, DateTime(2024, 3, 5, 10, 15, 30));
  // The text lost 750 ms, so the parsed value is the earlier one and the difference is a positive
  // 0.75 s.
  EXPECT_LT(back, written);
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(back, written), 0.75);
}

TEST(DateTimeTest, ParseRejectsAnythingElse) {
  // The last entry passes its length of 20, which keeps the NUL after the 19 valid characters; a
  // parser that stopped at the terminator would accept it. 1900 has no leap day because it divides
  // by 100 but not by 400.
  const std::vector<std::string> bad = {
      "",
      "garbage",
      "2024-03-05",
      "2024-03-05T10:15",
      "2024-03-05T10:15:30Z",
      "2024-03-05T10:15:30.750",
      "2024-03-05T10:15:30 ",
      " 2024-03-05T10:15:30",
      "2024-03-05 10:15:30",
      "2024/03/05T10:15:30",
      "2024-3-05T10:15:30",
      "+024-03-05T10:15:30",
      "2024-03-05T10:15:3a",
      "2024-03-05t10:15:30",
      "0000-01-01T00:00:00",
      "2024-00-10T00:00:00",
      "2024-13-01T00:00:00",
      "2024-01-00T00:00:00",
      "2024-01-32T00:00:00",
      "2024-04-31T00:00:00",
      "2023-02-29T00:00:00",
      "1900-02-29T00:00:00",
      "2024-01-01T24:00:00",
      "2024-01-01T23:60:00",
      "2024-01-01T23:59:60",
      std::string("2024-01-01T00:00:00\0", 20),
  };
  // A failed Parse must leave its output untouched, so a recognisable value goes in before each
  // attempt and must come out again.
  const DateTime sentinel(2011, 11, 11, 11, 11, 11);
  for (const std::string& text : bad) {
    DateTime out = sentinel;
    EXPECT_FALSE(DateTime::Parse(text, out)) << "\"" << text << "\"";
    EXPECT_EQ(out, sentinel) << "\"" << text << "\"";
  }
  DateTime leap;
  EXPECT_TRUE(DateTime::Parse("2000-02-29T00:00:00", leap));
}

// An independent calendar: the C library's UTC conversion agrees with ours
// on every date it can represent here.
TEST(DateTimeTest, CalendarAgreesWithTimegm) {
  for (int year = 1901; year <= 2099; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      // A wrong DaysInMonth would not show in the epoch comparison alone, because timegm and the
      // constructor both carry an excess day into the next month. The Month and Day checks below
      // catch it.
      for (int day : {1, 15, DateTime::DaysInMonth(year, month)}) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = 13;
        tm.tm_min = 7;
        tm.tm_sec = 42;
        // timegm reads the fields as UTC and returns seconds; the added 5 matches the 5 ms given
        // to the DateTime.
        const std::int64_t expected = static_cast<std::int64_t>(timegm(&tm)) * 1000 + 5;
        const DateTime t(year, month, day, 13, 7, 42, 5);
        ASSERT_EQ(t.EpochMilliseconds(), expected) << year << "-" << month << "-" << day;
        EXPECT_EQ(t.Year(), year);
        EXPECT_EQ(t.Month(), month);
        EXPECT_EQ(t.Day(), day);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 7);
        EXPECT_EQ(t.Second(), 42);
        EXPECT_EQ(t.Millisecond(), 5);
      }
    }
  }
}

TEST(DateTimeTest, ArithmeticAcrossBoundaries) {
  struct Case {
    const char* name;
    DateTime start;
    double seconds;
    DateTime expected;
  };
  // Rounding goes to the nearest millisecond: 0.0006 s is 0.6 ms and becomes 1, while 0.0004 s
  // becomes 0. Results outside the range stop at Min or Max; -1e30 seconds would not even fit a
  // 64-bit millisecond count, so the limit must apply before any conversion to an integer.
  const std::vector<Case> cases = {
      {"into the next day", DateTime(2024, 3, 5, 23, 30), 3600, DateTime(2024, 3, 6, 0, 30)},
      {"into a leap day", DateTime(2024, 2, 28, 22), 5 * 3600, DateTime(2024, 2, 29, 3)},
      {"over a year end", DateTime(2023, 12, 31, 23, 59, 59, 500), 0.5, DateTime(2024, 1, 1)},
      {"backwards over a month", DateTime(2024, 3, 1), -1, DateTime(2024, 2, 29, 23, 59, 59)},
      {"before 1970", DateTime(1970, 1, 1), -0.001, DateTime(1969, 12, 31, 23, 59, 59, 999)},
      {"rounds to the millisecond", DateTime(2024, 1, 1), 0.0006, DateTime(2024, 1, 1, 0, 0, 0, 1)},
      {"sub-millisecond vanishes", DateTime(2024, 1, 1), 0.0004, DateTime(2024, 1, 1)},
      {"past the last second stays there", DateTime::Max(), 10, DateTime::Max()},
      {"before the first day stays there", DateTime::Min(), -1e30, DateTime::Min()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.start.AddSeconds(c.seconds), c.expected) << c.name << ": " << c.start.AddSeconds(c.seconds).ToText();
  }
  const DateTime now(2024, 6, 1, 10, 15, 30, 750);
  EXPECT_EQ(now.AddHours(5), DateTime(2024, 6, 1, 15, 15, 30, 750));
  // Going back 26 hours from 10:15 crosses both midnight and the start of June, and the
  // milliseconds stay as they were.
  EXPECT_EQ(now.AddHours(-26), DateTime(2024, 5, 31, 8, 15, 30, 750));
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(now, now.AddHours(5)), 18000.0);
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(now.AddHours(5), now), -18000.0);
  EXPECT_EQ(DateTime::Max().ToText(), "9999-12-31T23:59:59");
}

// The constructor normalises instead of failing: month 0 is December of the year before, and
// second 60 is the next minute. Parse refuses such fields in text.
TEST(DateTimeTest, FieldsCarryOver) {
  EXPECT_EQ(DateTime(2024, 13, 1), DateTime(2025, 1, 1));
  EXPECT_EQ(DateTime(2024, 0, 1), DateTime(2023, 12, 1));
  EXPECT_EQ(DateTime(2024, 1, 32), DateTime(2024, 2, 1));
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 60), DateTime(2024, 1, 1, 0, 1, 0));
  EXPECT_EQ(DateTime(2024, 1, 1, 25), DateTime(2024, 1, 2, 1));
}

TEST(ClockTest, ManualClockFreezesAdvancesAndRestores) {
  const DateTime start(2024, 3, 5, 10, 0, 0);
  {
    ManualClock outer(start);
    EXPECT_EQ(Clock::Now(), start);
    // 10800.25 s moves 10:00:00 to 13:00:00.250, so Advance keeps fractions of a second.
    outer.Advance(3 * 3600 + 0.25);
    EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 5, 13, 0, 0, 250));
    {
      ManualClock inner(DateTime(2000, 1, 1));
      EXPECT_EQ(Clock::Now(), DateTime(2000, 1, 1));
    }
    // The inner clock's end restores the outer one with its advanced time, not with its starting
    // time.
    EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 5, 13, 0, 0, 250));
    outer.Set(start);
    EXPECT_EQ(Clock::Now(), start);
  }
  // With no ManualClock left alive, the source is empty again, so later tests are not stuck at a
  // frozen time.
  EXPECT_FALSE(static_cast<bool>(Clock::Source()));
}

TEST(ClockTest, RealClockIsLocalTime) {
  // The same clock as RealNow: std::time reads a coarse clock that can lag
  // a precise reading by a few milliseconds across a second's boundary.
  const auto secondsNow = [] {
    return static_cast<std::time_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  };
  // The reading under test is taken between two others, so the bounds hold however long the calls
  // take.
  const std::time_t before = secondsNow();
  const DateTime now = Clock::RealNow();
  const std::time_t after = secondsNow();
  std::tm lo{}, hi{};
  localtime_r(&before, &lo);
  localtime_r(&after, &hi);
  const DateTime low(lo.tm_year + 1900, lo.tm_mon + 1, lo.tm_mday, lo.tm_hour, lo.tm_min, lo.tm_sec);
  // The bounds have whole seconds but now may carry milliseconds, so the upper one is a second
  // later and exclusive. If tm_sec is 59, the constructor carries the resulting 60 into the next
  // minute.
  const DateTime high(hi.tm_year + 1900, hi.tm_mon + 1, hi.tm_mday, hi.tm_hour, hi.tm_min, hi.tm_sec + 1);
  EXPECT_LE(low, now);
  EXPECT_LT(now, high);
}

}  // namespace
}  // namespace eng
