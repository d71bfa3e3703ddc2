// Turning the days a rule yields into occurrence records: one place for the
// numbering of multi-day runs, the eve shift and the supported-range check.
#pragma once

#include <cstdint>
#include <vector>

#include "calendars/floor_math.hpp"
#include "kavra/jalali.hpp"
#include "kavra/occurrence.hpp"

namespace kavra {

inline bool is_supported_day(std::int64_t day) {
  return day >= kFirstSupportedDay && day <= kLastSupportedDay;
}

// The weekday index (0 = Saturday) of any 64-bit day.
inline std::int64_t weekday_of(std::int64_t day) { return detail::floor_mod(day + 2, 7); }

// Appends `count` records (1..255) for the days start, start + 1, ...:
// span_index i + 1 when the run has 2 or more days or `numbered` is set,
// else 0; with `eve` each record is listed on the day before its observed
// day. Days outside the supported range are left out.
void append_run(std::vector<Occurrence>& out, std::uint32_t event, std::int64_t start,
                unsigned count, bool numbered, bool eve, bool holiday);

}  // namespace kavra
