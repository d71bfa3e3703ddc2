// The module-wide stores of event data that the event exports and the quote
// of the day share: each holds one prepared event set for the life of the
// module instance, starts empty (no events, no groups, no selection) and is
// replaced whole by a successful load, together with the file's own text.
#pragma once

#include "event_file_text.hpp"
#include "kavra/prepared_event_set.hpp"

namespace kavra::wasm {

struct EventStores {
  PreparedEventSet selected;  // the followed groups and picked events
  PreparedEventSet all;       // every event, whatever the selection
  EventFileText text;         // the file they were read from
};

EventStores& event_stores();

}  // namespace kavra::wasm
