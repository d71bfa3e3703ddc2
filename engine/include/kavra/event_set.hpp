// The calendar part of an event-data file ("events.json"): the events with
// their rules, the one-year overrides and the groups that say which events
// are days off, at which level and with which substitute-day policy.
//
// read_event_set reads the members "events", "overrides" and "groups" of the
// top-level object and skips every other member (the package header, a
// group's "kind" and "name", an override's "note", an event's display texts).
// It checks JSON types and integer widths only: keys need not be unique,
// members need not name events, dates need not exist.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kavra/event_vocabulary.hpp"
#include "kavra/expected.hpp"
#include "kavra/rule.hpp"

namespace kavra {

// Whether an event's occurrences are days off in a group: true (every day),
// false (none), or the 1-based numbers of the days of a multi-day occurrence
// that are.
using DayOff = std::variant<bool, std::vector<std::uint8_t>>;

struct EventDef {
  std::string key;
  Rule rule;
  // The holiday flag of the event's occurrences when no selection applies.
  bool holiday = false;
  // The event's level where no member level applies.
  std::uint8_t importance = 1;
  // Occurrences whose observed day falls outside these years are dropped.
  std::optional<YearRef> valid_from;
  std::optional<YearRef> valid_to;
};

// An event's entry in a group.
struct Member {
  std::string event;
  DayOff day_off = false;
  std::optional<Substitute> substitute;
  std::optional<std::uint8_t> level;
};

struct GroupDef {
  std::string key;
  std::vector<Member> events;
};

// A one-year change of one event.
struct Override {
  std::string event;
  YearRef year;
  Action action = Action::Move;
  std::optional<DateRef> date;  // the target day of a move
};

struct EventSet {
  std::vector<EventDef> events;     // position = event index
  std::vector<Override> overrides;  // applied in this order
  std::vector<GroupDef> groups;     // position = group index
};

// A group index is 16 bits wide wherever it is stored.
inline constexpr std::size_t kMaxGroups = 65536;

// The whole file text to an EventSet, or the first fault's message followed
// by " at line {line} column {column}". A file with more groups than a group
// index holds is refused rather than mislabelled.
Expected<EventSet, std::string> read_event_set(std::string_view text);

}  // namespace kavra
