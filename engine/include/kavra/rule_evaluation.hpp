// Rule evaluation: the events of a prepared set turned into dated
// occurrence records for a window of day numbers.
//
// For every evaluated event the frame visits each year of the rule's
// calendar that can touch the window (one before and one after included),
// asks the rule for that year's days, then applies in this order: the
// holiday flag of the selection, the validity years, the overrides, the
// level, and the window cut on the listed date. Evaluation never fails: a
// date that does not exist, a table year outside its table or a day outside
// the supported range yields nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "kavra/day_span.hpp"
#include "kavra/jalali.hpp"
#include "kavra/occurrence.hpp"
#include "kavra/prepared_event_set.hpp"
#include "kavra/rule.hpp"

namespace kavra {

// The records of every evaluated event whose date lies in [from, to], event
// by event in set order, years ascending. The window is first clamped to the
// supported day range.
std::vector<Occurrence> rule_occurrences(const PreparedEventSet& set, DayNumber from, DayNumber to);

// The same under `selection` in place of the set's own (null: none), so that
// one set serves several selections without a copy of its events.
std::vector<Occurrence> rule_occurrences(const PreparedEventSet& set, const EventSelection* selection,
                                         DayNumber from, DayNumber to);

// Appends `days` records (days 0 counts as 1) for the consecutive days from
// `start`: span_index i + 1 when there are 2 or more days, else 0; days
// outside the supported range are left out.
void push_span(std::vector<Occurrence>& out, std::uint32_t event, std::int64_t start,
               std::uint8_t days, bool holiday);

// Western Easter Sunday (the anonymous Gregorian computus) and Orthodox
// Easter Sunday (the Julian computus, as a Gregorian day number) of a year.
std::int64_t gregorian_easter(std::int32_t year);
std::int64_t julian_easter(std::int32_t year);

// The start days of a "cycle" rule that fall in Gregorian year `year`: every
// epoch + offset + k * period, negative k included. A zero period, an epoch
// that does not exist or a year outside the supported range gives none.
void cycle_dates(const CycleRule& rule, std::int32_t year, std::vector<DaySpan>& out);

// The day of a "catholic" rule's feast in Gregorian year `year`, with its
// transfer rule applied; none for the catch-all feast.
std::optional<std::int64_t> catholic_feast_day(CatholicFeast feast, std::int32_t year);

}  // namespace kavra
