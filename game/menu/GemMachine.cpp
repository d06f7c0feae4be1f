#include "game/menu/GemMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

GemMachineState GemMachineState::For(double secondsLeft) {
  // Whole seconds toward zero, as a time span's components are; each
  // component carries the sign of the span.
  const auto total = static_cast<std::int64_t>(std::trunc(secondsLeft));
  const std::int64_t h = total / 3600;
  const std::int64_t m = (total / 60) % 60;
  const std::int64_t s = total % 60;
  GemMachineState st;
  st.ready = h < 4;
  const bool partial = m > 0 || s > 0;
  const std::int64_t gems = 5 - h - (partial ? 1 : 0);
  st.count = static_cast<int>(std::clamp<std::int64_t>(gems, 0, 5));
  if (st.ready) {
    st.caption = "Get " + std::to_string(st.count);
  } else {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(s));
    st.caption = buf;
  }
  return st;
}
