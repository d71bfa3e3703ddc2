// The module-wide stores of event data that the event exports and the quote
// of the day share: the followed events and all events, held for the life of
// the module instance, empty at first (no events, no groups, no selection)
// and replaced whole by a successful load, together with the file's own text.
// Both stores are one prepared set under two selections: a second copy of
// its events, rules and groups cost the module about 1 MB of memory that it
// never gives back.
#pragma once

#include <optional>
#include <vector>

#include "event_file_text.hpp"
#include "kavra/occurrence.hpp"
#include "kavra/prepared_event_set.hpp"

namespace kavra::wasm {

struct EventStores {
  // The events, their selection the followed groups and picked events.
  PreparedEventSet selected;
  // Every event, whatever the selection, by this selection of `selected`'s
  // events (none for a file without groups, as select_all_events gives it).
  std::optional<EventSelection> all;
  EventFileText text;  // the file they were read from
};

// The stores' occurrences from `from` to `to` (see collect_occurrences): the
// followed events', or every event's when `every` is true.
std::vector<Occurrence> store_occurrences(bool every, DayNumber from, DayNumber to);

EventStores& event_stores();

}  // namespace kavra::wasm
