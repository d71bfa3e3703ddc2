// Helpers shared by the calendar-kind tests: Gregorian dates as day numbers,
// and runs of days printed as dates in failure messages.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "kavra/day_span.hpp"
#include "kavra/jalali.hpp"

namespace kavra {

inline void PrintTo(const DaySpan& s, std::ostream* os) {
  const CalendarDate d = jdn_to_gregorian(s.start);
  *os << d.year << "-" << int(d.month) << "-" << int(d.day) << " x" << int(s.days);
}

namespace testing_support {

inline DayNumber g(std::int32_t y, std::uint8_t m, std::uint8_t d) { return gregorian_to_jdn(y, m, d); }

// The runs that one of the `..._dates(rule, year, out)` generators appends.
template <class Rule, class Generate>
std::vector<DaySpan> spans_of(Generate generate, const Rule& rule, std::int32_t year) {
  std::vector<DaySpan> out;
  generate(rule, year, out);
  return out;
}

}  // namespace testing_support
}  // namespace kavra
