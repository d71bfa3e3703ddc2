// Rule kind "badi_months": day `day` of every Badí' month, months 1 to 19 in
// order; a day outside 1..19 yields nothing, and the 19th month of 2321 is
// missing because it needs Naw-Rúz 2322, which the table does not hold.
#include "kavra/badi.hpp"

namespace kavra {

void badi_months_dates(const BadiMonthsRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  for (std::uint8_t month = 1; month <= 19; ++month) {
    if (const std::optional<DayNumber> d = badi_date_to_jdn(gregorian_year, month, rule.day)) {
      out.push_back({*d, 1});
    }
  }
}

}  // namespace kavra
