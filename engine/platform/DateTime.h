#pragma once

#include <cstdint>
#include <string>

namespace eng {

// A local wall-clock date-time to the millisecond, with no time zone: the
// device's local time is all the game compares. Held as milliseconds from
// 1970-01-01T00:00:00 local, so comparison and differences are exact.
// Values are kept within years 1..9999, the range the text form can carry.
class DateTime {
 public:
  DateTime() = default;  // 1970-01-01T00:00:00.000
  // Out-of-range fields carry over (second 60 is the next minute, month 13
  // the next January), as in calendar arithmetic.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static DateTime FromEpochMilliseconds(std::int64_t ms);
  std::int64_t EpochMilliseconds() const { return ms_; }

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  // Rounded to the nearest millisecond.
  DateTime AddSeconds(double seconds) const;
  DateTime AddHours(double hours) const;
  // to - from, in seconds (negative when `to` is earlier).
  static double SecondsBetween(const DateTime& from, const DateTime& to);

  // "YYYY-MM-DDTHH:MM:SS": ISO 8601 local time, milliseconds dropped.
  std::string ToText() const;
  // Accepts exactly the form ToText writes, with every field in range
  // (day within its month); leaves `out` unchanged otherwise.
  static bool Parse(const std::string& text, DateTime& out);

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ms_ == b.ms_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ms_ <=> b.ms_; }

  static const DateTime& Min();
  static const DateTime& Max();
  static int DaysInMonth(int year, int month);

 private:
  struct Fields {
    int year, month, day, hour, minute, second, millisecond;
  };
  Fields Split() const;
  static std::int64_t Clamp(std::int64_t ms);

  std::int64_t ms_ = 0;
};

}  // namespace eng
