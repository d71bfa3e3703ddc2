/*
 * Expands a run of consecutive days into Occurrence records; push_span is the plain single-span
 * case of append_run.
 */
#include "events/day_runs.hpp"

namespace kavra {

void append_run(std::vector<Occurrence>& out, std::uint32_t event, std::int64_t start,
                unsigned count, bool numbered, bool eve, bool holiday) {
  for (unsigned i = 0; i < count; ++i) {
    const std::int64_t observed = start + i;
    // A skipped day still uses up its i, so kept records keep their position in the run as
    // span_index.
    if (!is_supported_day(observed)) continue;
    Occurrence record;
    record.event = event;
    record.observed = static_cast<DayNumber>(observed);
    record.date = static_cast<DayNumber>(eve ? observed - 1 : observed);  // >= first day - 1
    // A 3-day run gets 1, 2, 3; a lone day gets 0 unless numbered.
    record.span_index = count >= 2 || numbered ? static_cast<std::uint8_t>(i + 1) : 0;
    record.holiday = holiday ? 1 : 0;
    out.push_back(record);
  }
}

// A days value of 0 counts as one day; the run is never numbered or shifted to the eve.
void push_span(std::vector<Occurrence>& out, std::uint32_t event, std::int64_t start,
               std::uint8_t days, bool holiday) {
  append_run(out, event, start, days == 0 ? 1u : days, false, false, holiday);
}

}  // namespace kavra
