// The stored Hindu, Sikh and Buddhist festival table: for each festival of
// the `Festival` vocabulary, in its order, the day it is kept in each of the
// table years 2000 to 2321. The values are generated (panchang_table.cpp,
// by tools/panchang/generate.js) from an astronomical lunisolar calendar.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavra {

inline constexpr std::size_t kPanchangFestivalCount = 100;
inline constexpr std::int32_t kPanchangFirstYear = 2000;
inline constexpr std::int32_t kPanchangLastYear = 2321;
inline constexpr std::size_t kPanchangYearCount = kPanchangLastYear - kPanchangFirstYear + 1;  // 322
inline constexpr std::uint8_t kPanchangNoDay = 255;

struct PanchangRecord {
  std::string_view name;  // the festival's vocabulary text
  std::uint8_t month;     // Gregorian month 1..12 the offsets count from
  std::uint8_t year_shift;  // subtracted from the table year (0 in every record)
  // Per table year t (index t - 2000): days after the first of `month` in
  // year t - year_shift, 0..254 (it may run past the month's end), or 255.
  std::array<std::uint8_t, kPanchangYearCount> day_offsets;
};

// Record i belongs to festival code i.
extern const std::array<PanchangRecord, kPanchangFestivalCount> panchang_table;

}  // namespace kavra
