/*
 * Answers time requests from a replaceable source, falling back to the system clock converted to
 * local calendar fields. One function-local slot holds the source, so setting, reading and
 * fetching the time share the same state.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

namespace {
std::function<DateTime()>& SourceSlot() {
  static std::function<DateTime()> source;
  return source;
}
}  // namespace

DateTime Clock::Now() {
  const auto& source = SourceSlot();
  return source ? source() : RealNow();
}

void Clock::SetNow(std::function<DateTime()> source) { SourceSlot() = std::move(source); }

const std::function<DateTime()>& Clock::Source() { return SourceSlot(); }

DateTime Clock::RealNow() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - secs).count();
  std::time_t t = static_cast<std::time_t>(secs.count());
  // At 250 ms before the epoch, secs truncates to 0 and ms is -250; borrowing a second gives t =
  // -1 and ms = 750.
  if (ms < 0) {  // clocks before 1970 round toward zero
    ms += 1000;
    --t;
  }
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(ms));
}

}  // namespace eng
