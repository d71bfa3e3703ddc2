// The records of the rule kinds without a stored table, for one year of the
// rule's calendar (Gregorian for "easter" and "catholic"). Each
// appends to `out`; a date that does not exist appends nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "kavra/occurrence.hpp"
#include "kavra/rule.hpp"

namespace kavra {

void fixed_records(const FixedRule& rule, std::int32_t year, std::uint32_t event,
                   std::vector<Occurrence>& out);
void nth_weekday_records(const NthWeekdayRule& rule, std::int32_t year, std::uint32_t event,
                         std::vector<Occurrence>& out);
void weekday_before_records(const WeekdayBeforeRule& rule, std::int32_t year, std::uint32_t event,
                            std::vector<Occurrence>& out);
void span_records(const SpanRule& rule, std::int32_t year, std::uint32_t event,
                  std::vector<Occurrence>& out);
void easter_records(const EasterRule& rule, std::int32_t year, std::uint32_t event,
                    std::vector<Occurrence>& out);
void relative_records(const RelativeRule& rule, std::int32_t year, std::uint32_t event,
                      std::vector<Occurrence>& out);
void catholic_records(const CatholicRule& rule, std::int32_t year, std::uint32_t event,
                      std::vector<Occurrence>& out);

}  // namespace kavra
