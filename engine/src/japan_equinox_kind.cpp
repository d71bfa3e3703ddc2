// Rule kind "japan_equinox": the spring (March) or autumn (September) equinox
// day in Japan, moved by `offset`, for `days` days; no eve.
#include "kavra/japan_equinox.hpp"

namespace kavra {

std::optional<DayNumber> japan_equinox_day(std::int32_t year, EquinoxSeason season) {
  if (year < kJapanEquinoxFirstYear || year > kJapanEquinoxLastYear) return std::nullopt;
  const auto k = static_cast<std::size_t>(year - kJapanEquinoxFirstYear);  // 0..321
  return season == EquinoxSeason::Spring ? gregorian_to_jdn(year, 3, japan_spring_equinox_days[k])
                                         : gregorian_to_jdn(year, 9, japan_autumn_equinox_days[k]);
}

std::optional<DaySpan> japan_equinox_span(std::int32_t year, const JapanEquinoxRule& rule) {
  const std::optional<DayNumber> day = japan_equinox_day(year, rule.season);
  if (!day) return std::nullopt;
  return make_day_span(std::int64_t{*day} + rule.offset, rule.days);
}

}  // namespace kavra
