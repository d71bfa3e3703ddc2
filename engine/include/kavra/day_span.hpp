// A run of consecutive days that a calendar rule yields for one year: the
// date generators of the calendar kinds hand these to the rule evaluation,
// which turns each day of the run into an occurrence record.
#pragma once

#include <cstdint>

#include "kavra/jalali.hpp"

namespace kavra {

struct DaySpan {
  DayNumber start = 0;
  std::uint8_t days = 1;  // 1..255: start, start + 1, ..., start + days - 1
  friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

}  // namespace kavra
