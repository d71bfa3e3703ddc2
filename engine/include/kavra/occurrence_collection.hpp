// Occurrence collection: which occurrences fall on the days from `from` to
// `to`, with the substitute days that the followed groups grant for
// holidays on a weekend, in one fixed order.
#pragma once

#include <vector>

#include "kavra/jalali.hpp"
#include "kavra/occurrence.hpp"
#include "kavra/prepared_event_set.hpp"

namespace kavra {

// The records whose date lies in [from, to] (both included), sorted by date,
// then level, then event index, then the substitute flag (an evaluated record
// before a substitute record of the same event, day and level). Never fails
// and leaves the set unchanged; collections may run on one set at once.
//
// Substitute days: for each group with substitute entries in the selection,
// a holiday that is a day off in that group and falls on a Saturday or
// Sunday gets a substitute day by the entry's policy ("nearest_weekday":
// Friday before a Saturday, Monday after a Sunday; "sunday_to_monday": the
// Monday after a Sunday; "next_free_weekday": the next weekday that is not
// already one of the group's days off or substitute days). The weekend is
// always Saturday and Sunday, whatever weekend the user displays. Holidays
// up to 7 days outside the window still place their substitute days in it.
std::vector<Occurrence> collect_occurrences(const PreparedEventSet& set, DayNumber from, DayNumber to);

// The same under `selection` in place of the set's own (null: none), so that
// one set serves several selections without a copy of its events.
std::vector<Occurrence> collect_occurrences(const PreparedEventSet& set, const EventSelection* selection,
                                            DayNumber from, DayNumber to);

// The groups of the set's selection whose policies give event `event` a
// substitute day on `day`, in ascending group index. Several groups may move
// one holiday to the same day; the collection then makes one record, which
// carries the first of them, and this names them all. Empty when none does.
std::vector<std::uint16_t> substitute_groups(const PreparedEventSet& set, std::uint32_t event, DayNumber day);

// Whether a record is a holiday and some member of group `group` for its
// event has a day off covering its span_index.
bool is_day_off_in_group(const PreparedEventSet& set, std::size_t group, const Occurrence& record);

}  // namespace kavra
