// Rule kind "japan_equinox": the spring (March) or autumn (September) equinox
// day in Japan, moved by `offset`, for `days` days; no eve.
#include "day_span_append.hpp"
#include "kavra/japan_equinox.hpp"

namespace kavra {

std::optional<DayNumber> japan_equinox_day(std::int32_t year, EquinoxSeason season) {
  if (year < kJapanEquinoxFirstYear || year > kJapanEquinoxLastYear) return std::nullopt;
  const auto k = static_cast<std::size_t>(year - kJapanEquinoxFirstYear);  // 0..321
  return season == EquinoxSeason::Spring ? gregorian_to_jdn(year, 3, japan_spring_equinox_days[k])
                                         : gregorian_to_jdn(year, 9, japan_autumn_equinox_days[k]);
}

void japan_equinox_dates(const JapanEquinoxRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  const std::optional<DayNumber> day = japan_equinox_day(gregorian_year, rule.season);
  if (day) detail::append_day_span(out, std::int64_t{*day} + rule.offset, rule.days);
}

}  // namespace kavra
