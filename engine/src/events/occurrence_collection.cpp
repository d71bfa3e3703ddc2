#include "kavra/occurrence_collection.hpp"

#include <algorithm>

#include "events/day_runs.hpp"
#include "kavra/rule_evaluation.hpp"

namespace kavra {

namespace {

constexpr std::int64_t kSaturday = 0;
constexpr std::int64_t kSunday = 1;
// Substitute days are looked for this many days beyond each end of the window.
constexpr std::int64_t kWidening = 7;

bool is_weekend(std::int64_t day) {
  const std::int64_t weekday = weekday_of(day);
  return weekday == kSaturday || weekday == kSunday;
}

// The first day after `day` that is neither a Saturday nor a Sunday nor
// already taken. The taken list is finite, so the walk ends.
std::int64_t next_free_day(std::int64_t day, const std::vector<std::int64_t>& taken) {
  while (true) {
    ++day;
    if (is_weekend(day)) continue;
    if (std::find(taken.begin(), taken.end(), day) != taken.end()) continue;
    return day;
  }
}

// The substitute day of a holiday on `date` under `policy`, if any.
std::optional<std::int64_t> substitute_day(Substitute policy, std::int64_t date,
                                           const std::vector<std::int64_t>& taken) {
  const std::int64_t weekday = weekday_of(date);
  if (weekday != kSaturday && weekday != kSunday) return std::nullopt;
  switch (policy) {
    case Substitute::NearestWeekday: return weekday == kSaturday ? date - 1 : date + 1;
    case Substitute::SundayToMonday:
      if (weekday == kSunday) return date + 1;
      return std::nullopt;
    case Substitute::NextFreeWeekday: return next_free_day(date, taken);
  }
  return std::nullopt;
}

bool comes_before(const Occurrence& a, const Occurrence& b) {
  if (a.date != b.date) return a.date < b.date;
  if (a.level != b.level) return a.level < b.level;
  if (a.event != b.event) return a.event < b.event;
  return a.substitute < b.substitute;
}


// The evaluated records of the days from `from` - 7 to `to` + 7, sorted by
// date alone (the evaluator's order kept within a day): every holiday whose
// substitute day may fall from `from` to `to`, and the days off it avoids.
std::vector<Occurrence> widened_records(const PreparedEventSet& set, const EventSelection* selection,
                                        DayNumber from, DayNumber to) {
  // Widened in 64 bits, then clamped to the day numbers.
  const auto widen = [](std::int64_t day) {
    return static_cast<DayNumber>(std::clamp<std::int64_t>(day, INT32_MIN, INT32_MAX));
  };
  std::vector<Occurrence> records = rule_occurrences(set, selection, widen(std::int64_t{from} - kWidening),
                                                     widen(std::int64_t{to} + kWidening));
  std::stable_sort(records.begin(), records.end(),
                   [](const Occurrence& a, const Occurrence& b) { return a.date < b.date; });
  return records;
}

// The groups that have substitute entries, each once, in entry order
// (ascending group index: a group's entries are consecutive).
std::vector<std::uint16_t> granting_groups(const std::vector<SubstituteEntry>& entries) {
  std::vector<std::uint16_t> groups;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (e == 0 || entries[e].group != entries[e - 1].group) groups.push_back(entries[e].group);
  }
  return groups;
}

// A substitute day that a group's policy gives one of its holidays.
struct GrantedDay {
  const Occurrence* holiday;  // one of the records the days were found among
  std::int64_t day;
};

// The substitute days that group `group` grants for its days off among
// `records` (sorted by date), in the order of their holidays. Each day found
// is taken for the group's later holidays, also when it lies beyond the
// supported days or another group grants it too.
std::vector<GrantedDay> days_granted_by(const PreparedEventSet& set, const std::vector<SubstituteEntry>& entries,
                                        std::uint16_t group, const std::vector<Occurrence>& records) {
  std::vector<std::int64_t> taken;         // the group's days off and substitute days
  std::vector<const Occurrence*> days_off;  // the group's day-off records, by date
  for (const Occurrence& r : records) {
    if (!is_day_off_in_group(set, group, r)) continue;
    taken.push_back(r.date);
    days_off.push_back(&r);
  }
  std::vector<GrantedDay> granted;
  for (const Occurrence* day_off : days_off) {
    const Occurrence& r = *day_off;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const SubstituteEntry& s) {
      return s.group == group && s.event == r.event && day_off_covers(s.day_off, r.span_index);
    });
    if (entry == entries.end()) continue;
    const auto day = substitute_day(entry->policy, r.date, taken);
    if (!day) continue;
    taken.push_back(*day);
    granted.push_back({&r, *day});
  }
  return granted;
}

}  // namespace

bool is_day_off_in_group(const PreparedEventSet& set, std::size_t group, const Occurrence& record) {
  if (record.holiday != 1 || group >= set.groups.size() || group >= set.member_events.size()) {
    return false;
  }
  const auto& members = set.groups[group].events;
  const auto& member_events = set.member_events[group];
  for (std::size_t m = 0; m < members.size() && m < member_events.size(); ++m) {
    if (member_events[m] == record.event && day_off_covers(members[m].day_off, record.span_index)) {
      return true;
    }
  }
  return false;
}

std::vector<Occurrence> collect_occurrences(const PreparedEventSet& set, DayNumber from, DayNumber to) {
  return collect_occurrences(set, set.selection ? &*set.selection : nullptr, from, to);
}

std::vector<Occurrence> collect_occurrences(const PreparedEventSet& set, const EventSelection* selection,
                                            DayNumber from, DayNumber to) {
  std::vector<Occurrence> records;
  if (from > to) return records;
  const bool substitutes = selection && !selection->substitutes.empty();
  if (!substitutes) {
    records = rule_occurrences(set, selection, from, to);
    std::stable_sort(records.begin(), records.end(), comes_before);
    return records;
  }
  records = widened_records(set, selection, from, to);
  std::vector<Occurrence> made;
  for (const std::uint16_t group : granting_groups(selection->substitutes)) {
    for (const GrantedDay& granted : days_granted_by(set, selection->substitutes, group, records)) {
      if (!is_supported_day(granted.day)) continue;  // beyond the last day: no record
      const Occurrence& r = *granted.holiday;
      // One record a day for an event that several groups move there: the first group's.
      const auto same = [&](const Occurrence& s) { return s.event == r.event && s.date == granted.day; };
      if (std::any_of(made.begin(), made.end(), same)) continue;
      Occurrence substitute = r;
      substitute.group_present = 1;
      substitute.group = group;
      substitute.date = static_cast<DayNumber>(granted.day);
      substitute.holiday = 1;
      substitute.substitute = 1;
      substitute.span_index = 0;
      made.push_back(substitute);
    }
  }
  std::stable_sort(made.begin(), made.end(),
                   [](const Occurrence& a, const Occurrence& b) { return a.date < b.date; });
  records.insert(records.end(), made.begin(), made.end());
  std::erase_if(records, [&](const Occurrence& r) { return r.date < from || r.date > to; });
  std::stable_sort(records.begin(), records.end(), comes_before);
  return records;
}

std::vector<std::uint16_t> substitute_groups(const PreparedEventSet& set, std::uint32_t event, DayNumber day) {
  std::vector<std::uint16_t> groups;
  if (!set.selection || set.selection->substitutes.empty()) return groups;
  const auto& entries = set.selection->substitutes;
  const std::vector<Occurrence> records = widened_records(set, &*set.selection, day, day);
  for (const std::uint16_t group : granting_groups(entries)) {
    const auto granted = days_granted_by(set, entries, group, records);
    if (std::any_of(granted.begin(), granted.end(),
                    [&](const GrantedDay& g) { return g.holiday->event == event && g.day == day; })) {
      groups.push_back(group);
    }
  }
  return groups;
}

}  // namespace kavra
