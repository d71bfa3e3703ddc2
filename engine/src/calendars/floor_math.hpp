// Integer division rounding towards minus infinity, for the calendar
// formulas that are stated with floor (C++ `/` truncates towards zero).
#pragma once

#include <cstdint>

namespace kavra::detail {

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// 0 <= result < b for b > 0.
constexpr std::int64_t floor_mod(std::int64_t a, std::int64_t b) { return a - floor_div(a, b) * b; }

}  // namespace kavra::detail
