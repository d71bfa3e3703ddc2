#include "event_file_text.hpp"

#include "kavra/json_reader.hpp"

namespace kavra::wasm {
namespace {

using json::JsonTextSource;
using json::JsonType;

TextSpan span_of(std::size_t begin, std::size_t end) {
  return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
}

// Reads an array whose elements must be objects, calling `each(source)` at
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

// A group: an object whose "events", when present, is a list of objects.
bool read_group(JsonTextSource& source) {
  bool more = false;
  std::string_view key;
  if (!source.begin_object()) return false;
  while (source.next_key(more, key) && more) {
    const bool ok = key == "events" ? read_objects(source, "a group's \"events\"", [](JsonTextSource& s) { return s.skip_value(); })
                                    : source.skip_value();
    if (!ok) return false;
  }
  return !source.failed();
}

}  // namespace

Expected<EventFileLayout, std::string> read_event_file_layout(std::string_view text) {
  JsonTextSource source(text);
  EventFileLayout layout;
  bool more = false;
  std::string_view key;
  if (source.peek() != JsonType::Object) source.fail_at_next("an event-data file must be an object");
  if (!source.failed() && source.begin_object()) {
    while (source.next_key(more, key) && more) {
      std::string name(key);  // the view lasts only until the next read
      if (!source.peek()) break;
      const std::size_t begin = source.offset();
      bool ok = false;
      if (name == "events") {
        ok = read_objects(source, "\"events\"", [&](JsonTextSource& s) {
          const std::size_t at = s.offset();
          if (!s.skip_value()) return false;
          layout.events.push_back(span_of(at, s.offset()));
          return true;
        });
      } else if (name == "groups") {
        ok = read_objects(source, "\"groups\"", read_group);
      } else {
        ok = source.skip_value();
      }
      if (!ok) break;
      layout.members.emplace_back(std::move(name), span_of(begin, source.offset()));
    }
  }
  if (source.failed() || !source.finish()) return unexpected(source.error());
  return layout;
}

std::optional<std::string_view> EventFileText::member(std::string_view name) const {
  std::optional<std::string_view> found;
  for (const auto& [member_name, span] : layout_.members) {
    if (member_name == name) found = slice(span);
  }
  return found;
}

}  // namespace kavra::wasm
