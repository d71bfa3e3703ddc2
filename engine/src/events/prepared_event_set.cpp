#include "kavra/prepared_event_set.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kavra {

namespace {

// Key -> index of the first event with that key.
std::unordered_map<std::string_view, std::uint32_t> first_event_by_key(
    const std::vector<EventDef>& events) {
  std::unordered_map<std::string_view, std::uint32_t> index;
  index.reserve(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    index.emplace(events[i].key, static_cast<std::uint32_t>(i));  // keeps the first
  }
  return index;
}

}  // namespace

bool day_off_covers(const DayOff& day_off, std::uint8_t span_index) {
  if (const bool* all = std::get_if<bool>(&day_off)) return *all;
  const auto& days = std::get<std::vector<std::uint8_t>>(day_off);
  const std::uint8_t day = std::max<std::uint8_t>(span_index, 1);
  return std::find(days.begin(), days.end(), day) != days.end();
}

// Resolves every member's key once, unless a set built by hand left the
// list out of step with its groups.
void resolve_member_events(PreparedEventSet& set) {
  bool in_step = set.member_events.size() == set.groups.size();
  for (std::size_t g = 0; in_step && g < set.groups.size(); ++g) {
    in_step = set.member_events[g].size() == set.groups[g].events.size();
  }
  if (in_step) return;
  const auto by_key = first_event_by_key(set.events);
  set.member_events.clear();
  set.member_events.reserve(set.groups.size());
  for (const GroupDef& group : set.groups) {
    auto& indices = set.member_events.emplace_back();
    indices.reserve(group.events.size());
    for (const Member& member : group.events) {
      const auto found = by_key.find(member.event);
      indices.push_back(found == by_key.end() ? kNoEvent : found->second);
    }
  }
}

PreparedEventSet prepare_event_set(EventSet set, std::vector<Display> display) {
  PreparedEventSet prepared;
  prepared.events = std::move(set.events);
  prepared.overrides = std::move(set.overrides);
  prepared.groups = std::move(set.groups);
  prepared.display = std::move(display);
  prepared.override_index = index_overrides(prepared.events, prepared.overrides);
  select_events(prepared, {"iran"}, {});
  return prepared;
}

Expected<PreparedEventSet, std::string> parse_event_package(std::string_view text) {
  auto set = read_event_set(text);
  if (!set) return unexpected(set.error());
  auto display = read_display_package(text);
  if (!display) return unexpected(display.error());
  PreparedEventSet prepared = prepare_event_set(std::move(*set), std::move(display->events));
  // Names only a page shows: when they do not read, titles stand alone and
  // groups go by their keys, rather than the file being refused.
  if (auto names = read_display_names(text)) {
    const std::size_t count = std::min(names->events.size(), prepared.display.size());
    for (std::size_t i = 0; i < count; ++i) prepared.display[i].translit = std::move(names->events[i].translit);
    prepared.group_display = std::move(names->groups);
  }
  return prepared;
}

PreparedEventSet builtin_event_set() {
  auto prepared = parse_event_package(builtin_events_text());
  if (!prepared) return PreparedEventSet{};
  return std::move(*prepared);
}

namespace {

// The selection of the groups for which `follows(group)` is true, nothing
// picked; the member keys resolved.
template <class Follows>
EventSelection selection_of_groups(const PreparedEventSet& set, Follows follows) {
  const std::size_t count = set.events.size();
  EventSelection selection;
  selection.selected.assign(count, 0);
  selection.levels.assign(count, kNoLevel);
  selection.day_off_lists.assign(count, {});
  for (std::size_t g = 0; g < set.groups.size(); ++g) {
    const GroupDef& group = set.groups[g];
    if (!follows(group)) continue;
    for (std::size_t m = 0; m < group.events.size(); ++m) {
      const Member& member = group.events[m];
      const std::uint32_t j = set.member_events[g][m];
      if (j == kNoEvent || j >= count) continue;  // names no event (of this set)
      selection.selected[j] = 1;
      const std::uint8_t level = member.level.value_or(set.events[j].importance);
      selection.levels[j] = std::min(selection.levels[j], level);
      const bool* flag = std::get_if<bool>(&member.day_off);
      if (flag == nullptr || *flag) selection.day_off_lists[j].push_back(member.day_off);
      if (member.substitute) {
        // g < kMaxGroups: the reader refuses sets with more groups.
        selection.substitutes.push_back(
            {j, static_cast<std::uint16_t>(g), *member.substitute, member.day_off});
      }
    }
  }
  return selection;
}

void pick(EventSelection& selection, std::size_t event) {
  selection.selected[event] = 1;
  selection.levels[event] = 1;
}

}  // namespace

void select_events(PreparedEventSet& set, const std::vector<std::string>& group_keys,
                   const std::vector<std::string>& picked_keys) {
  if (set.groups.empty()) {
    set.selection.reset();
    return;
  }
  resolve_member_events(set);
  EventSelection selection = selection_of_groups(set, [&](const GroupDef& group) {
    return std::find(group_keys.begin(), group_keys.end(), group.key) != group_keys.end();
  });
  if (!picked_keys.empty()) {
    const auto by_key = first_event_by_key(set.events);
    for (const std::string& key : picked_keys) {
      const auto found = by_key.find(key);
      if (found != by_key.end()) pick(selection, found->second);
    }
  }
  set.selection = std::move(selection);
}

// As select_events with every group's key and every event's key listed, but
// without copying them: each event that is the first of its key is picked.
void select_all_events(PreparedEventSet& set) {
  if (set.groups.empty()) {
    set.selection.reset();
    return;
  }
  resolve_member_events(set);
  EventSelection selection = selection_of_groups(set, [](const GroupDef&) { return true; });
  std::unordered_set<std::string_view> keys;
  keys.reserve(set.events.size());
  for (std::size_t i = 0; i < set.events.size(); ++i) {
    if (keys.insert(set.events[i].key).second) pick(selection, i);
  }
  set.selection = std::move(selection);
}

}  // namespace kavra
