// Days of the "panchang" rule kind: the days of one festival of the stored
// festival table that fall in one Gregorian year.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "kavra/jalali.hpp"

namespace kavra {

// At most three days, in ascending order: a year holds the day of its own
// table year and may also hold the January day of the table year before it
// (and, for a table year after it, a day that falls back into it).
struct PanchangDays {
  std::array<DayNumber, 3> days{};
  std::uint8_t count = 0;
  const DayNumber* begin() const { return days.data(); }
  const DayNumber* end() const { return days.data() + count; }
};

// The days of festival code `festival` (0..99, the position in the
// `Festival` vocabulary, whose texts the records carry in the same order) in
// Gregorian year `year`. Table years t = year - 1,
// year, year + 1 are read in this order; a table year outside 2000..2321, a
// 255 entry, a day outside `year`, and any other festival code (the
// catch-all "unknown" among them) give nothing.
PanchangDays panchang_dates(std::int32_t year, std::size_t festival);

// The table record's position for a festival text, none for an unlisted text.
std::optional<std::size_t> panchang_festival_index(std::string_view name);

}  // namespace kavra
