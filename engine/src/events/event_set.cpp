#include "kavra/event_set.hpp"

#include "events/event_json.hpp"

namespace kavra {

namespace json {

bool check_group_count(JsonSource& source, const EventSet& set) {
  if (set.groups.size() <= kMaxGroups) return true;
  // A group index is 16 bits wide: more groups would make days off and
  // substitute days name the wrong group.
  source.fail("too many groups: " + std::to_string(set.groups.size()) + ", at most " + std::to_string(kMaxGroups));
  return false;
}

}  // namespace json

Expected<EventSet, std::string> read_event_set(std::string_view text) {
  json::JsonTextSource source(text);
  EventSet set;
  if (!json::read_value(source, set) || !source.finish() || !json::check_group_count(source, set)) {
    return unexpected(source.error());
  }
  return set;
}

const std::array<std::string_view, kFestivalCount>& festival_names() { return json::kFestivalTexts; }

}  // namespace kavra
