// The quote of the day: the quotes file's scheduling fields in a module-wide
// store, and the day's event keys from the all-events store for event pins.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "event_stores.hpp"
#include "frame.hpp"
#include "kavra/occurrence_collection.hpp"
#include "kavra/quotes.hpp"
#include "reclaimable_call.hpp"

using namespace kavra;
using namespace kavra::wasm;

namespace {

QuoteStore& quote_store() {
  static QuoteStore store;
  return store;
}

// The keys of the events of the all-events store that fall on the day: not
// substitute days, and a multi-day event on its first day only.
std::vector<std::string_view> event_keys_on(DayNumber day) {
  std::vector<std::string_view> keys;
  const std::vector<EventDef>& events = event_stores().selected.events;
  if (events.empty() || !supported_day_range().contains(day)) return keys;
  for (const Occurrence& o : store_occurrences(true, day, day)) {
    if (o.substitute == 0 && o.span_index <= 1 && o.event < events.size()) keys.push_back(events[o.event].key);
  }
  return keys;
}

}  // namespace

// Reads a quotes file into the quote store, replacing it whole; the number
// of quotes, or the JSON reader's message with the store as it was.
KAVRA_EXPORT(loadQuotes) Status loadQuotes(std::uint8_t* text, std::uint32_t length) {
  ReclaimableCall call;  // a trap until the commit gives back all it took
  auto store = read_quote_store(text_argument(text, length));
  if (!store) return reply_error(store.error());
  const auto count = static_cast<std::int32_t>(store->quotes.size());  // read as unsigned
  call.keep();  // the commit: a move only
  quote_store() = std::move(*store);
  return reply_value(count);
}

// The index of the day's quote in the file's "quotes", or -1; returned
// directly.
KAVRA_EXPORT(quoteOfDay) std::int32_t quoteOfDay(DayNumber day) {
  if (quote_store().quotes.empty()) return -1;
  const std::vector<std::string_view> keys = event_keys_on(day);
  return quote_of_day(quote_store(), day, keys);
}
