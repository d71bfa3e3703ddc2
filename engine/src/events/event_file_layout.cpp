#include "kavra/event_file_layout.hpp"

#include <cstdint>

#include "events/event_json.hpp"

namespace kavra {
namespace {

using json::JsonTextSource;
using json::JsonType;

TextSpan span_of(std::size_t begin, std::size_t end) {
  return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
}

// Walks an array whose elements must be objects, calling `each(source)` at
// each element's first byte; `each` reads the element.
template <class Each>
bool read_objects(JsonTextSource& source, std::string_view what, Each each) {
  if (source.peek() != JsonType::Array) {
    source.fail_at_next(std::string(what) + " must be a list");
    return false;
  }
  bool more = false;
  if (!source.begin_array()) return false;
  while (source.next_element(more) && more) {
    if (source.peek() != JsonType::Object) {
      source.fail_at_next(std::string(what) + " must hold objects");
      return false;
    }
    if (!each(source)) return false;
  }
  return !source.failed();
}

// A group's shape: an object whose "events", when present, is a list of objects.
bool walk_group(JsonTextSource& source) {
  bool more = false;
  std::string_view key;
  if (!source.begin_object()) return false;
  while (source.next_key(more, key) && more) {
    const bool ok = key == "events"
                        ? read_objects(source, "a group's \"events\"", [](JsonTextSource& s) { return s.skip_value(); })
                        : source.skip_value();
    if (!ok) return false;
  }
  return !source.failed();
}

// Faults `source` unless the groups read from `begin` on hold their records
// as objects. Groups are a small part of a file: walked a second time, they
// keep the event set's own reader of groups (which takes arrays too) as it is.
bool check_group_shapes(JsonTextSource& source, std::string_view text, std::size_t begin) {
  JsonTextSource groups(text, begin);
  if (read_objects(groups, "\"groups\"", walk_group)) return true;
  source.fail_with_text(groups.error());
  return false;
}

// The events, each an object, noting where each lies. A value that is no
// list is faulted as the record reader faults it.
bool read_events(JsonTextSource& source, std::vector<EventDef>& events, std::vector<TextSpan>& spans) {
  if (source.peek() != JsonType::Array) return json::read_value(source, events);
  return read_objects(source, "\"events\"", [&](JsonTextSource& s) {
    const std::size_t begin = s.offset();
    if (!json::read_value(s, events.emplace_back())) return false;
    spans.push_back(span_of(begin, s.offset()));
    return true;
  });
}

// Faults a member named a second time, as the record reader does.
bool first_time(JsonTextSource& source, bool& seen, std::string_view name) {
  if (seen) {
    source.fail("duplicate field `" + std::string(name) + "`");
    return false;
  }
  seen = true;
  return true;
}

}  // namespace

Expected<EventSet, std::string> read_event_set(std::string_view text, EventFileLayout& layout) {
  layout = {};
  JsonTextSource source(text);
  EventSet set;
  bool seen_events = false;
  bool seen_overrides = false;
  bool seen_groups = false;
  if (text.size() > UINT32_MAX) source.fail("an event-data file of 4 GiB or more");
  if (!source.failed() && source.peek() != JsonType::Object) source.fail_at_next("an event-data file must be an object");
  if (!source.failed() && source.begin_object()) {
    bool more = false;
    std::string_view key;
    while (source.next_key(more, key) && more) {
      std::string name(key);  // the view lasts only until the next read
      bool ok = true;
      if (name == "events") ok = first_time(source, seen_events, name);
      if (name == "overrides") ok = first_time(source, seen_overrides, name);
      if (name == "groups") ok = first_time(source, seen_groups, name);
      if (!ok || !source.peek()) break;
      const std::size_t begin = source.offset();
      if (name == "events") {
        ok = read_events(source, set.events, layout.events);
      } else if (name == "overrides") {
        ok = json::read_value(source, set.overrides);
      } else if (name == "groups") {
        ok = json::read_value(source, set.groups) && check_group_shapes(source, text, begin);
      } else {
        ok = source.skip_value();
      }
      if (!ok) break;
      layout.members.emplace_back(std::move(name), span_of(begin, source.offset()));
    }
    if (!source.failed() && !seen_events) source.fail("missing field `events`");
  }
  if (source.failed() || !source.finish() || !json::check_group_count(source, set)) return unexpected(source.error());
  return set;
}

}  // namespace kavra
