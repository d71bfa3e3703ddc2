// Lunar day lookup over the crescent table.
#include <algorithm>
#include <array>

#include "kavra/crescent.hpp"

namespace kavra {
namespace {

// starts[i] = first day of lunar month i; starts[3986] = the day after the
// table. Each month adds 29 or 30 days, so the values stay within
// 2451493..2451493 + 30 * 3986.
using MonthStarts = std::array<DayNumber, kCrescentMonths + 1>;

MonthStarts build_month_starts() {
  MonthStarts starts{};
  starts[0] = kCrescentFirstDay;
  for (std::size_t i = 0; i < kCrescentMonths; ++i) {
    const bool thirty = (crescent_month_bits[i / 8] >> (i % 8)) & 1u;
    starts[i + 1] = starts[i] + (thirty ? 30 : 29);
  }
  return starts;
}

const MonthStarts& month_starts() {
  static const MonthStarts starts = build_month_starts();  // thread-safe, built once
  return starts;
}

}  // namespace

DayNumber crescent_last_day() { return month_starts().back() - 1; }

std::optional<LunarDay> crescent_lunar_day(DayNumber day) {
  const MonthStarts& starts = month_starts();
  if (day < starts.front() || day >= starts.back()) return std::nullopt;
  // The last month start not after `day`: upper_bound lands on the next one.
  const auto next = std::upper_bound(starts.begin(), starts.end(), day);
  const DayNumber start = *(next - 1);
  return LunarDay{start, static_cast<std::uint8_t>(*next - start),  // 29 or 30
                  static_cast<std::uint8_t>(day - start + 1)};       // 1..30
}

}  // namespace kavra
