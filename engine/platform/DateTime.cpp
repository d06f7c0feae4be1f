/*
 * Keeps a date and time as one signed count of milliseconds from 1970-01-01, clamped to years 1 to
 * 9999. Construction turns calendar fields into that count, and Split turns it back for the field
 * getters and the text form. Every day counts as 24 hours and no time zone is stored, so
 * differences are plain subtraction.
 */
#include "engine/platform/DateTime.h"

#include <cmath>
#include <cstdio>

namespace eng {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// Rounds toward minus infinity, where C++ division truncates toward zero. One millisecond before
// the epoch must fall on day -1, not day 0, or Split would get a negative time of day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so the leap day comes last and month lengths follow the 153/5
  // pattern. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 * 146097
  // + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term keeps the final day of an era,
  // doe = 146096, in year 399 instead of 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const std::int64_t kMinMs = DaysFromCivil(1, 1, 1) * kMsPerDay;
const std::int64_t kMaxMs = DaysFromCivil(9999, 12, 31) * kMsPerDay + kMsPerDay - 1;

// Does no bounds check: the caller must ensure at + count fits the text. Signs and spaces are
// refused.
bool ReadDigits(const std::string& text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

// Out-of-range fields carry over: month 14 of 2024 becomes February 2025, and day 0 is the last
// day of the month before.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
  const std::int64_t y = FloorDiv(months, 12);
  const int m = static_cast<int>(months - y * 12) + 1;
  const std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
  ms_ = Clamp(days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond + millisecond);
}

DateTime DateTime::FromEpochMilliseconds(std::int64_t ms) {
  DateTime t;
  t.ms_ = Clamp(ms);
  return t;
}

std::int64_t DateTime::Clamp(std::int64_t ms) { return ms < kMinMs ? kMinMs : (ms > kMaxMs ? kMaxMs : ms); }

const DateTime& DateTime::Min() {
  static const DateTime value = FromEpochMilliseconds(kMinMs);
  return value;
}

const DateTime& DateTime::Max() {
  static const DateTime value = FromEpochMilliseconds(kMaxMs);
  return value;
}

DateTime::Fields DateTime::Split() const {
  Fields f{};
  const std::int64_t days = FloorDiv(ms_, kMsPerDay);
  std::int64_t rest = ms_ - days * kMsPerDay;
  CivilFromDays(days, f.year, f.month, f.day);
  f.hour = static_cast<int>(rest / kMsPerHour);
  rest %= kMsPerHour;
  f.minute = static_cast<int>(rest / kMsPerMinute);
  rest %= kMsPerMinute;
  f.second = static_cast<int>(rest / kMsPerSecond);
  f.millisecond = static_cast<int>(rest % kMsPerSecond);
  return f;
}

int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }
int DateTime::Hour() const { return Split().hour; }
int DateTime::Minute() const { return Split().minute; }
int DateTime::Second() const { return Split().second; }
int DateTime::Millisecond() const { return Split().millisecond; }

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would pass both range tests below and reach llround, which has no defined result for it.
  if (std::isnan(seconds)) return *this;
  const double ms = seconds * 1000.0;
  // Beyond the representable span the answer is simply the nearest end.
  if (ms > static_cast<double>(kMaxMs - kMinMs)) return Max();
  if (ms < -static_cast<double>(kMaxMs - kMinMs)) return Min();
  // The tests above keep this sum far from overflow; the clamp handles results just outside the
  // range.
  return FromEpochMilliseconds(ms_ + std::llround(ms));
}

DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

double DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  return static_cast<double>(to.ms_ - from.ms_) / 1000.0;
}

int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Milliseconds are dropped, so a round trip through Parse loses them.
std::string DateTime::ToText() const {
  const Fields f = Split();
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                f.second);
  return buffer;
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
  // The exact length makes the fixed indexes below valid. On failure, out is left untouched.
  if (text.size() != 19) return false;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
      !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
    return false;
  // The constructor would carry 2023-02-30 over to 2 March, so such fields are refused here. The
  // month is tested before DaysInMonth uses it.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  out = DateTime(year, month, day, hour, minute, second);
  return true;
}

}  // namespace eng
