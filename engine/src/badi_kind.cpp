// Rule kind "badi": a day of a Badí' month for `days` days, or (month 0) the
// intercalary days, 4 or 5 of them, from the day after the 18th month to the
// eve of the 19th. Any other month yields nothing.
#include "kavra/badi.hpp"

namespace kavra {

std::optional<DaySpan> badi_span(std::int32_t year, const BadiRule& rule) {
  if (rule.month == 0) {
    const std::optional<DayNumber> start = badi_naw_ruz(year);
    const std::optional<DayNumber> next = year < kBadiLastYear ? badi_naw_ruz(year + 1) : std::nullopt;
    if (!start || !next) return std::nullopt;
    // 365 or 366 days between Naw-Rúz days, less 19 x 19: 4 or 5.
    const std::int64_t length = std::int64_t{*next} - *start - 361;
    if (length < 1 || length > 255) return std::nullopt;
    return make_day_span(std::int64_t{*start} + 342, static_cast<std::uint8_t>(length));
  }
  const std::optional<DayNumber> first = badi_date_to_jdn(year, rule.month, rule.day);
  if (!first) return std::nullopt;
  return make_day_span(*first, rule.days);
}

}  // namespace kavra
