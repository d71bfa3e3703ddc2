// Loading event data, choosing what the selected store follows, and the
// loaded file's own texts of its events and members.
#include <string>
#include <utility>

#include "event_file_text.hpp"
#include "event_stores.hpp"
#include "frame.hpp"
#include "kavra/event_file_layout.hpp"
#include "kavra/event_set.hpp"
#include "kavra/event_vocabulary.hpp"
#include "kavra/occurrence_collection.hpp"
#include "reclaimable_call.hpp"

namespace kavra::wasm {

EventStores& event_stores() {
  static EventStores stores;
  return stores;
}

std::vector<Occurrence> store_occurrences(bool every, DayNumber from, DayNumber to) {
  const EventStores& stores = event_stores();
  if (!every) return collect_occurrences(stores.selected, from, to);
  // A file without groups has no selection for every event either: its events' own holiday marks count.
  return collect_occurrences(stores.selected, stores.all ? &*stores.all : nullptr, from, to);
}

}  // namespace kavra::wasm

using namespace kavra;
using namespace kavra::wasm;

// Reads an event-data file into both stores: the selected store follows the
// listed groups and picks, the all-events store every event. The caller
// gives the number of events it read itself, or -1 for any number: a file
// the engine reads otherwise than its caller would leave the two disagreeing
// about every event index, and is refused like a file the engine cannot
// read. Events, groups and the members of groups must be objects (see
// event_file_layout.hpp), so that each event's record can be handed out.
// On success the module keeps the text's block as the file's text (see
// event_file_text.hpp): the loader must not release it. The number of
// events, or "bad_events:<message>" with both stores and the text as they
// were; a load that runs out of memory leaves them as they were too, and
// its memory free.
KAVRA_EXPORT(loadEvents)
Status loadEvents(std::uint8_t* text, std::uint32_t length, std::int32_t expected, std::uint8_t* groups,
                  std::uint32_t groups_length, std::uint32_t group_count, std::uint8_t* picks,
                  std::uint32_t picks_length, std::uint32_t pick_count) {
  ReclaimableCall call;  // a trap until the commit gives back all it took
  EventFileLayout layout;
  auto set = read_event_set(text_argument(text, length), layout);
  if (!set) return reply_error("bad_events:" + set.error());
  const auto count = static_cast<std::int32_t>(set->events.size());  // read as unsigned
  if (expected >= 0 && count != expected) {
    return reply_error("bad_events:" + std::to_string(count) + " events where " + std::to_string(expected) +
                       " were expected");
  }
  PreparedEventSet selected = prepare_event_set(std::move(*set), {});
  select_all_events(selected);
  std::optional<EventSelection> all = std::move(selected.selection);
  select_events(selected, text_list_argument(groups, groups_length, group_count),
                text_list_argument(picks, picks_length, pick_count));
  call.keep();  // the commit: moves only
  event_stores().selected = std::move(selected);
  event_stores().all = std::move(all);
  event_stores().text = EventFileText(text, std::move(layout));
  return reply_value(count);
}

// The JSON text of event `index` of the loaded file, as the file has it;
// "no_such_event" for an index outside the loaded events.
KAVRA_EXPORT(eventText) Status eventText(std::int32_t index) {
  const EventFileText& file = event_stores().text;
  if (index < 0 || static_cast<std::size_t>(index) >= file.event_count()) return reply_error("no_such_event");
  return reply_text(file.event(static_cast<std::size_t>(index)));
}

// The index of the first event of the loaded file with this key, or -1.
KAVRA_EXPORT(eventIndex) Status eventIndex(std::uint8_t* key, std::uint32_t length) {
  const std::string_view wanted = text_argument(key, length);
  const std::vector<EventDef>& defs = event_stores().selected.events;
  for (std::size_t index = 0; index < defs.size(); ++index) {
    if (defs[index].key == wanted) return reply_value(static_cast<std::int32_t>(index));
  }
  return reply_value(-1);
}

// The JSON text of a top-level member of the loaded file ("groups",
// "created_at"...), the last one of that name; an empty text when the file
// has none, or nothing is loaded.
KAVRA_EXPORT(eventFileMember) Status eventFileMember(std::uint8_t* name, std::uint32_t length) {
  return reply_text(event_stores().text.member(text_argument(name, length)).value_or(std::string_view{}));
}

// Follows the listed groups and picks the listed events in the selected
// store, or every event when `all` is non-zero. Keys that name nothing are
// ignored. The all-events store is never touched.
KAVRA_EXPORT(selectEvents)
Status selectEvents(std::uint8_t* groups, std::uint32_t groups_length, std::uint32_t group_count,
                    std::uint8_t* picks, std::uint32_t picks_length, std::uint32_t pick_count, std::int32_t all) {
  const std::vector<std::string> group_keys = text_list_argument(groups, groups_length, group_count);
  const std::vector<std::string> picked_keys = text_list_argument(picks, picks_length, pick_count);
  if (all != 0) {
    select_all_events(event_stores().selected);
  } else {
    select_events(event_stores().selected, group_keys, picked_keys);
  }
  return reply_value(0);
}

// The festival names, codes 0 to 99 in order, joined by line feeds.
KAVRA_EXPORT(festivalNames) Status festivalNames() {
  std::string text;
  for (std::size_t code = 0; code < festival_names().size(); ++code) {
    if (code != 0) text += '\n';
    text += festival_names()[code];
  }
  return reply_text(text);
}
