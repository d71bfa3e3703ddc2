// The stored month structure of the Chinese years 1999 to 2321 (generated).
#pragma once

#include <array>
#include <cstddef>

#include "kavra/chinese.hpp"

namespace kavra::detail {

inline constexpr std::size_t kChineseYearCount = kLastChineseYear - kFirstChineseYear + 1;

// Entry i is Chinese year 1999 + i.
extern const std::array<ChineseYearRow, kChineseYearCount> kChineseYears;

}  // namespace kavra::detail
