// Rule kind "badi_twin": the first or second of the Twin Holy Days, the two
// days after the day of the eighth new moon after Naw-Rúz. Any other `day`
// yields nothing.
#include "kavra/badi.hpp"

namespace kavra {

void badi_twin_dates(const BadiTwinRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  if (rule.day != 1 && rule.day != 2) return;
  const std::optional<DayNumber> start = badi_naw_ruz(gregorian_year);
  if (!start) return;
  const auto k = static_cast<std::size_t>(gregorian_year - kBadiFirstYear);  // 0..306: Naw-Rúz exists
  out.push_back({*start + badi_twin_days[k] + rule.day - 1, 1});
}

}  // namespace kavra
