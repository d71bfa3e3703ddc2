// Prints the days off that following one group of the built-in event data
// gives from one day number to another, one line each: the day number, the
// event's key and 1 for a substitute day (else 0). Used by the event-data
// tests to hold the engine's evaluation against their own.
//
// Usage: kavra-days-off GROUP FROM TO
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "kavra/occurrence_collection.hpp"
#include "kavra/prepared_event_set.hpp"

namespace {

bool parse_day(std::string_view text, kavra::DayNumber& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  kavra::DayNumber from = 0, to = 0;
  if (argc != 4 || !parse_day(argv[2], from) || !parse_day(argv[3], to)) {
    std::fprintf(stderr, "usage: kavra-days-off GROUP FROM TO (day numbers)\n");
    return 2;
  }
  kavra::PreparedEventSet set = kavra::builtin_event_set();
  kavra::select_events(set, {argv[1]}, {});
  for (const kavra::Occurrence& o : kavra::collect_occurrences(set, from, to)) {
    if (!o.holiday || o.event >= set.events.size()) continue;
    std::printf("%d %s %d\n", o.date, set.events[o.event].key.c_str(), o.substitute);
  }
  return 0;
}
