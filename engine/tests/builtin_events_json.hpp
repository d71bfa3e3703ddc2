// The embedded "events.json" as a parsed JSON tree, for the tests that walk
// its rules with the calendar functions directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "kavra/json_reader.hpp"
#include "kavra/prepared_event_set.hpp"  // builtin_events_text(): the embedded "events.json"

namespace kavra {
namespace test_json {

// The first member of that name, or null.
inline const json::JsonValue* member(const json::JsonValue& object, std::string_view name) {
  for (const auto& m : object.object)
    if (m.name == name) return &m.value;
  return nullptr;
}

// A whole-number member, or the fallback when it is absent.
inline std::int64_t integer(const json::JsonValue& object, std::string_view name, std::int64_t fallback) {
  const auto* v = member(object, name);
  if (!v) return fallback;
  return v->number.kind == json::JsonNumber::Kind::Negative ? v->number.negative_value
                                                           : static_cast<std::int64_t>(v->number.unsigned_value);
}

}  // namespace test_json
}  // namespace kavra
