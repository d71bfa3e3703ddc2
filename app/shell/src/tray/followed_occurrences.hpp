// The followed occurrences of a span of days, as the pop-over's page reads
// them: the reminder service's prepared events already follow the groups
// and picks that the pages push, so the pop-over asks for the few days it
// shows instead of loading the whole event data into its own page.
#pragma once

#include <cstdint>
#include <string>

#include "kavra/prepared_event_set.hpp"

namespace norvel {

// The longest span answered, in days (first and last both counted): a
// coming-up list looks 401 days ahead, a month grid 42.
inline constexpr std::int64_t kLongestOccurrenceSpan = 1000;

// A JSON array of the occurrences from `first` to `last` (both included), in
// the engine's order, each with the page's field names ("event", "date",
// "observed", "spanIndex", "holiday", "moved", "substitute", "group" when a
// substitute day has one, "level"), its event's "info" ("key", "title" with
// "fa" and "en", "translit", "category") and, on a substitute day, its
// group's "substituteGroup" ("key", "name" with "fa" and "en"). Empty texts
// are left out, as a file without them has them; events or groups that the
// display entries do not cover are named by nothing more than an empty key.
std::string followed_occurrences_json(const kavra::PreparedEventSet& set, kavra::DayNumber first,
                                      kavra::DayNumber last);

}  // namespace norvel
