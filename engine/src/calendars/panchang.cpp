/*
 * Finds a festival's days in a Gregorian year from a per-year table of day offsets, counted from
 * the first of the record's month in the shifted base year. panchang_festival_index turns a name
 * into the index that panchang_dates expects.
 */
#include "kavra/panchang.hpp"

#include "kavra/panchang_table.hpp"

namespace kavra {

PanchangDays panchang_dates(std::int32_t year, std::size_t festival) {
  PanchangDays out;
  // An index past the table yields the empty result.
  if (festival >= panchang_table.size()) return out;
  const PanchangRecord& record = panchang_table[festival];
  // 64-bit so that years near the int32 limits cannot overflow.
  for (std::int64_t t = std::int64_t{year} - 1; t <= std::int64_t{year} + 1; ++t) {
    if (t < kPanchangFirstYear || t > kPanchangLastYear) continue;
    const std::uint8_t offset = record.day_offsets[static_cast<std::size_t>(t - kPanchangFirstYear)];
    if (offset == kPanchangNoDay) continue;
    // t - year_shift lies in 1745..2321: well inside the day-number range.
    const auto base_year = static_cast<std::int32_t>(t - record.year_shift);
    const DayNumber day = gregorian_to_jdn(base_year, record.month, 1) + offset;
    // Offsets from the neighbouring table years can reach into `year`, so only days whose
    // Gregorian year matches are kept.
    if (jdn_to_gregorian(day).year == year) out.days[out.count++] = day;
  }
  return out;
}

std::optional<std::size_t> panchang_festival_index(std::string_view name) {
  for (std::size_t i = 0; i < panchang_table.size(); ++i) {
    // Linear search, so with duplicate names the first wins.
    if (panchang_table[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace kavra
