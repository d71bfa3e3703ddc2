// Loading event data and choosing what the selected store follows.
#include <string>
#include <utility>

#include "event_stores.hpp"
#include "frame.hpp"
#include "kavra/event_set.hpp"
#include "kavra/event_vocabulary.hpp"
#include "reclaimable_call.hpp"

namespace kavra::wasm {

EventStores& event_stores() {
  static EventStores stores;
  return stores;
}

}  // namespace kavra::wasm

using namespace kavra;
using namespace kavra::wasm;

// Reads an event-data file (without its display entries, which the page
// reads itself) into both stores: the selected store follows the listed
// groups and picks, the all-events store every event. The caller gives the
// number of events it read itself, or -1 for any number: a file the engine
// reads otherwise than its caller would leave the two disagreeing about
// every event index, and is refused like a file the engine cannot read.
// The number of events, or "bad_events:<message>" with both stores as they
// were; a load that runs out of memory leaves them as they were too, and
// its memory free.
KAVRA_EXPORT(loadEvents)
Status loadEvents(std::uint8_t* text, std::uint32_t length, std::int32_t expected, std::uint8_t* groups,
                  std::uint32_t groups_length, std::uint32_t group_count, std::uint8_t* picks,
                  std::uint32_t picks_length, std::uint32_t pick_count) {
  ReclaimableCall call;  // a trap until the commit gives back all it took
  auto set = read_event_set(text_argument(text, length));
  if (!set) return reply_error("bad_events:" + set.error());
  const auto count = static_cast<std::int32_t>(set->events.size());  // read as unsigned
  if (expected >= 0 && count != expected) {
    return reply_error("bad_events:" + std::to_string(count) + " events where " + std::to_string(expected) +
                       " were expected");
  }
  PreparedEventSet selected = prepare_event_set(std::move(*set), {});
  PreparedEventSet all = selected;
  select_events(selected, text_list_argument(groups, groups_length, group_count),
                text_list_argument(picks, picks_length, pick_count));
  select_all_events(all);
  call.keep();  // the commit: moves only
  event_stores().selected = std::move(selected);
  event_stores().all = std::move(all);
  return reply_value(count);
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
