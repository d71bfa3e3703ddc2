// Rule kind "badi_twin": the first or second of the Twin Holy Days, the two
// days after the day of the eighth new moon after Naw-Rúz. Any other `day`
// yields nothing.
#include "kavra/badi.hpp"

namespace kavra {

std::optional<DayNumber> badi_twin_date(std::int32_t year, const BadiTwinRule& rule) {
  if (rule.day != 1 && rule.day != 2) return std::nullopt;
  const std::optional<DayNumber> start = badi_naw_ruz(year);
  if (!start) return std::nullopt;
  return *start + badi_twin_days[static_cast<std::size_t>(year - kBadiFirstYear)] + rule.day - 1;
}

}  // namespace kavra
