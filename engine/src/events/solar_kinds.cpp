// The rule kinds that need no stored table: fixed Jalali and Gregorian
// dates, weekday rules, spans, relative days, Easter, cycles and the three
// Catholic feasts with their transfer rules.
#include "events/solar_kinds.hpp"

#include <algorithm>

#include "events/day_runs.hpp"
#include "kavra/date_arithmetic.hpp"
#include "kavra/rule_evaluation.hpp"

namespace kavra {

namespace {

using detail::floor_div;
using detail::floor_mod;

// A year moved by an offset, when it stays a 32-bit year.
std::optional<std::int32_t> offset_year(std::int32_t year, std::int32_t offset) {
  const std::int64_t moved = std::int64_t{year} + offset;
  if (moved < INT32_MIN || moved > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(moved);
}

std::optional<std::int64_t> anchor_day(const Anchor& anchor, std::int32_t year) {
  const auto anchor_year = offset_year(year, anchor.year_offset);
  if (!anchor_year) return std::nullopt;
  const auto day = date_to_jdn(anchor.calendar, *anchor_year, anchor.month, anchor.day);
  if (!day) return std::nullopt;
  return *day;
}

}  // namespace

void fixed_records(const FixedRule& rule, std::int32_t year, std::uint32_t event,
                   std::vector<Occurrence>& out) {
  const auto day = date_to_jdn(rule.calendar, year, rule.month, rule.day);
  if (day) append_run(out, event, *day, 1, false, rule.eve, false);
}

void nth_weekday_records(const NthWeekdayRule& rule, std::int32_t year, std::uint32_t event,
                         std::vector<Occurrence>& out) {
  if (rule.n == 0) return;
  const auto first_day = date_to_jdn(rule.calendar, year, rule.month, 1);
  if (!first_day) return;
  const std::int64_t first = *first_day;
  const std::int64_t last = first + month_length(rule.calendar, year, rule.month) - 1;
  const std::int64_t weekday = static_cast<std::int64_t>(rule.weekday);  // 0..6
  const std::int64_t n = rule.n;                                          // -128..127, not 0
  const std::int64_t day =
      n > 0 ? first + floor_mod(weekday - weekday_of(first), 7) + 7 * (n - 1)
            : last - floor_mod(weekday_of(last) - weekday, 7) - 7 * (-n - 1);
  if (day < first || day > last) return;  // a fifth weekday the month lacks, |n| > 5
  append_run(out, event, day, 1, false, false, false);
}

void weekday_before_records(const WeekdayBeforeRule& rule, std::int32_t year, std::uint32_t event,
                            std::vector<Occurrence>& out) {
  const auto anchor = anchor_day(rule.before, year);
  if (!anchor) return;
  const std::int64_t m = std::max<std::int64_t>(rule.n, 1);  // 0 and 1: the nearest
  const std::int64_t weekday = static_cast<std::int64_t>(rule.weekday);
  // Strictly before: an anchor on that weekday gives the day a week earlier.
  const std::int64_t day = *anchor - 1 - floor_mod(weekday_of(*anchor) - 1 - weekday, 7) - 7 * (m - 1);
  // A run of several days takes the eve shift on every day, as "relative"
  // and "crescent" runs do.
  append_run(out, event, day, std::max<unsigned>(rule.days, 1), false, rule.eve, false);
}

void span_records(const SpanRule& rule, std::int32_t year, std::uint32_t event,
                  std::vector<Occurrence>& out) {
  if (rule.days == 0) return;
  const auto start = date_to_jdn(rule.calendar, year, rule.month, rule.day);
  // Every day of a span carries its number, a one-day span too.
  if (start) append_run(out, event, *start, rule.days, true, false, false);
}

void easter_records(const EasterRule& rule, std::int32_t year, std::uint32_t event,
                    std::vector<Occurrence>& out) {
  const std::int64_t easter = rule.orthodox ? julian_easter(year) : gregorian_easter(year);
  const std::int64_t start = easter + rule.offset;
  if (!rule.until) {
    append_run(out, event, start, std::max<unsigned>(rule.days, 1), false, false, false);
    return;
  }
  // The until day is a Gregorian date of the same year, taken as written.
  const std::int64_t until = gregorian_to_jdn(year, rule.until->month, rule.until->day);
  const std::int64_t k = until - start;
  if (k < 0) return;
  append_run(out, event, start, static_cast<unsigned>(std::min<std::int64_t>(k, 254) + 1), false,
             false, false);
}

void relative_records(const RelativeRule& rule, std::int32_t year, std::uint32_t event,
                      std::vector<Occurrence>& out) {
  const auto anchor = anchor_day(rule.anchor, year);
  if (!anchor) return;
  append_run(out, event, *anchor + rule.offset, std::max<unsigned>(rule.days, 1), false, rule.eve,
             false);
}

void cycle_dates(const CycleRule& rule, std::int32_t year, std::vector<DaySpan>& out) {
  if (rule.period == 0) return;
  const auto epoch = date_to_jdn(rule.epoch.calendar, rule.epoch.year, rule.epoch.month, rule.epoch.day);
  const auto jan1 = date_to_jdn(Calendar::Gregorian, year, 1, 1);
  const auto dec31 = date_to_jdn(Calendar::Gregorian, year, 12, 31);
  if (!epoch || !jan1 || !dec31) return;
  const std::int64_t base = std::int64_t{*epoch} + rule.offset;  // within +-2^32
  const std::int64_t period = rule.period;                      // 1..65535
  const std::uint8_t days = std::max<std::uint8_t>(rule.days, 1);
  for (std::int64_t start = base + floor_div(*jan1 - base, period) * period; start <= *dec31;
       start += period) {
    if (start >= *jan1) out.push_back({static_cast<DayNumber>(start), days});
  }
}

std::optional<std::int64_t> catholic_feast_day(CatholicFeast feast, std::int32_t year) {
  const auto sunday = [](std::int64_t day) { return weekday_of(day) == 1; };
  switch (feast) {
    case CatholicFeast::Annunciation: {
      // Inside Holy Week or Easter week it moves to the Monday after the
      // Sunday after Easter.
      const std::int64_t easter = gregorian_easter(year);
      const std::int64_t day = gregorian_to_jdn(year, 3, 25);
      if (day >= easter - 7 && day <= easter + 7) return easter + 8;
      return sunday(day) ? day + 1 : day;
    }
    case CatholicFeast::StJoseph: {
      // Inside Holy Week it moves to the Saturday before Palm Sunday.
      const std::int64_t easter = gregorian_easter(year);
      const std::int64_t day = gregorian_to_jdn(year, 3, 19);
      if (day >= easter - 7 && day < easter) return easter - 8;
      return sunday(day) ? day + 1 : day;
    }
    case CatholicFeast::ImmaculateConception: {
      const std::int64_t day = gregorian_to_jdn(year, 12, 8);
      return sunday(day) ? day + 1 : day;
    }
    case CatholicFeast::HolyFamily: {
      // The Sunday within the octave of Christmas, else 30 December.
      for (std::uint8_t d = 26; d <= 31; ++d) {
        const std::int64_t day = gregorian_to_jdn(year, 12, d);
        if (sunday(day)) return day;
      }
      return gregorian_to_jdn(year, 12, 30);
    }
    case CatholicFeast::Unknown: break;
  }
  return std::nullopt;
}

void catholic_records(const CatholicRule& rule, std::int32_t year, std::uint32_t event,
                      std::vector<Occurrence>& out) {
  const auto day = catholic_feast_day(rule.feast, year);
  if (day) append_run(out, event, *day, 1, false, false, false);
}

}  // namespace kavra
