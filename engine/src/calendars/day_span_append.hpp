// Appending a run of days whose start was computed from an offset: the sum
// is taken in 64 bits, and a run that would leave the 32-bit day numbers
// (which no calendar date reaches) is dropped rather than wrapped.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "kavra/day_span.hpp"

namespace kavra::detail {

// Appends max(days, 1) days from `start`; returns whether it did.
inline bool append_day_span(std::vector<DaySpan>& out, std::int64_t start, std::uint8_t days) {
  const std::uint8_t count = days == 0 ? 1 : days;  // 1..255
  const std::int64_t last = start + count - 1;        // |start| < 2^33: no overflow
  if (start < std::numeric_limits<DayNumber>::min() || last > std::numeric_limits<DayNumber>::max()) {
    return false;
  }
  out.push_back({static_cast<DayNumber>(start), count});
  return true;
}

}  // namespace kavra::detail
