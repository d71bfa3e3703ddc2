// Occurrence queries over the two event stores, as flat lists of nine
// integers per occurrence: event index, date, observed, span index, holiday,
// moved, substitute, group index (-1 unless a substitute record) and level;
// and the followed groups that give an event a substitute day.
#include <algorithm>
#include <vector>

#include "event_stores.hpp"
#include "frame.hpp"
#include "kavra/occurrence_collection.hpp"

using namespace kavra;
using namespace kavra::wasm;

namespace {

constexpr std::size_t kOccurrenceFields = 9;

void append_record(const Occurrence& o, std::vector<std::int32_t>& out) {
  const std::int32_t record[kOccurrenceFields] = {
      static_cast<std::int32_t>(o.event), o.date, o.observed, o.span_index, o.holiday, o.moved, o.substitute,
      o.group_present == 1 ? std::int32_t{o.group} : -1, o.level};
  out.insert(out.end(), record, record + kOccurrenceFields);
}

// The occurrences of the followed events (or of every event) from `from` to
// `to`, both included. A window reaching past the supported days is cut to
// them: no rule yields a day outside them, and a window over the whole
// 32-bit range would otherwise make the collection walk billions of days.
std::vector<Occurrence> collect_in_range(bool every, DayNumber from, DayNumber to) {
  const DayRange range = supported_day_range();
  const DayNumber first = std::max(from, range.first);
  const DayNumber last = std::min(to, range.last);
  if (first > last) return {};
  return store_occurrences(every, first, last);
}

Status reply_occurrences(const std::vector<Occurrence>& occurrences) {
  std::vector<std::int32_t> list;
  list.reserve(occurrences.size() * kOccurrenceFields);
  for (const Occurrence& o : occurrences) append_record(o, list);
  return reply_list(list);
}

}  // namespace

KAVRA_EXPORT(occurrences) Status occurrences(DayNumber from, DayNumber to) {
  return reply_occurrences(collect_in_range(false, from, to));
}

KAVRA_EXPORT(allOccurrences) Status allOccurrences(DayNumber from, DayNumber to) {
  return reply_occurrences(collect_in_range(true, from, to));
}

// The first holiday of the selected store from `day` to `day + days`, both
// included: its nine integers, or an empty list.
KAVRA_EXPORT(nextHoliday) Status nextHoliday(DayNumber day, std::int32_t days) {
  std::vector<std::int32_t> list;
  if (days >= 0) {
    // The window's end, kept within 32 bits.
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{day} + days, INT32_MAX);
    for (const Occurrence& o : collect_in_range(false, day, static_cast<DayNumber>(end))) {
      if (o.holiday == 1) {
        append_record(o, list);
        break;
      }
    }
  }
  return reply_list(list);
}

// The followed groups whose policies give event `event` a substitute day on
// `day`, as group indices in ascending order: a substitute record of that
// day carries only the first, though others may move the same holiday there.
// An empty list for none, and for a day outside the supported days.
KAVRA_EXPORT(substituteGroups) Status substituteGroups(std::uint32_t event, DayNumber day) {
  std::vector<std::int32_t> list;
  const DayRange range = supported_day_range();
  if (day >= range.first && day <= range.last) {
    for (const std::uint16_t group : substitute_groups(event_stores().selected, event, day)) list.push_back(group);
  }
  return reply_list(list);
}
