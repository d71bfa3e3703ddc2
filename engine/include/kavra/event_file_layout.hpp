// Where the parts of an event-data file lie, for a reader that keeps the
// file's text and hands out an event's record, or a top-level member, as the
// file has it: noted while the event set is read, in the same single pass
// over the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kavra/event_set.hpp"
#include "kavra/expected.hpp"

namespace kavra {

// Bytes [begin, end) of the file: one JSON value.
struct TextSpan {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

struct EventFileLayout {
  std::vector<TextSpan> events;                            // entry i: event i of "events"
  std::vector<std::pair<std::string, TextSpan>> members;  // each top-level member, in file order
};

// Reads the text as read_event_set does, noting where its parts lie in
// `layout` (emptied first, left incomplete on a fault). Such a file must
// also hold its records in the form that is shown as the file has it: the
// file itself, each of its events and groups, and each member of a group's
// "events" must be objects (the event reader also reads these records from
// arrays); the first that is not is refused ("\"events\" must hold
// objects", "a group's \"events\" must be a list"...). A text of 4 GiB or
// more is refused: its spans would not fit.
Expected<EventSet, std::string> read_event_set(std::string_view text, EventFileLayout& layout);

}  // namespace kavra
