// Rule kind "badi": a day of a Badí' month for `days` days, or (month 0) the
// intercalary days, 4 or 5 of them, from the day after the 18th month to the
// eve of the 19th. Any other month yields nothing.
#include "day_span_append.hpp"
#include "kavra/badi.hpp"

namespace kavra {

void badi_dates(const BadiRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  if (rule.month == 0) {
    const std::optional<DayNumber> start = badi_naw_ruz(gregorian_year);
    const std::optional<DayNumber> next =
        gregorian_year < kBadiLastYear ? badi_naw_ruz(gregorian_year + 1) : std::nullopt;
    if (!start || !next) return;
    // 365 or 366 days between Naw-Rúz days, less 19 x 19: 4 or 5.
    const std::int64_t length = std::int64_t{*next} - *start - 361;
    if (length < 1 || length > 255) return;
    detail::append_day_span(out, std::int64_t{*start} + 342, static_cast<std::uint8_t>(length));
    return;
  }
  const std::optional<DayNumber> first = badi_date_to_jdn(gregorian_year, rule.month, rule.day);
  if (first) detail::append_day_span(out, *first, rule.days);
}

}  // namespace kavra
