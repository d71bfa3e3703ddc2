// libFuzzer target: any bytes through the JSON reader, the event-set and
// display readers, the preparation of an event package and the collection
// of its occurrences. None may crash,
// leak or touch memory out of bounds; every failure must be a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kavra/event_set.hpp"
#include "kavra/json_reader.hpp"
#include "kavra/occurrence_collection.hpp"
#include "kavra/prepared_event_set.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kavra::json::JsonValue value;
  std::string error;
  if (!kavra::json::parse_json(text, value, error) && error.empty()) __builtin_trap();
  auto prepared = kavra::parse_event_package(text);
  if (prepared) {
    kavra::select_all_events(*prepared);
    // Evaluation never fails: a year around the input's own first bytes.
    const kavra::DayNumber from = 2451545 + static_cast<kavra::DayNumber>(size % 4096) * 97;
    (void)kavra::collect_occurrences(*prepared, from, from + 400);
    kavra::select_events(*prepared, {"iran", "x"}, {"a"});
    (void)kavra::collect_occurrences(*prepared, INT32_MIN, INT32_MIN + 10);
  } else if (prepared.error().find(" at line ") == std::string::npos) {
    __builtin_trap();  // every reader message carries its position
  }
  return 0;
}
