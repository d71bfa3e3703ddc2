/*
 * Builds a DaySpan from a 64-bit start day and a day count, returning nothing when the first or
 * last day falls outside DayNumber's range.
 */
#include <limits>

#include "kavra/day_list.hpp"

namespace kavra {

std::optional<DaySpan> make_day_span(std::int64_t start, std::uint8_t days) {
  const std::uint8_t count = days == 0 ? 1 : days;  // 1..255
  const std::int64_t last = start + count - 1;        // |start| < 2^33, no overflow
  // With start at DayNumber's maximum and days = 2, last is one past the maximum, so the span is
  // refused.
  if (start < std::numeric_limits<DayNumber>::min() || last > std::numeric_limits<DayNumber>::max()) {
    return std::nullopt;
  }
  return DaySpan{static_cast<DayNumber>(start), count};
}

}  // namespace kavra
