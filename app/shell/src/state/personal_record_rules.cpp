#include "personal_record_rules.hpp"

#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "json_text.hpp"

namespace norvel {

namespace {

// Two-digit hours 00-23, a colon, two-digit minutes 00-59: nothing more.
bool is_reminder_time(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() != 5 || text[2] != ':' || !digit(text[0]) || !digit(text[1]) || !digit(text[3]) ||
      !digit(text[4]))
    return false;
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
  return hours <= 23 && minutes <= 59;
}

// One rule: the page's name for its breach, whether a record keeps it, the
// field's value as the message shows it, and whether two records' fields
// are the same.
struct Rule {
  std::string_view fault;
  bool (*kept)(const PersonalEvent&);
  std::string (*shown)(const PersonalEvent&);
  bool (*same)(const PersonalEvent&, const PersonalEvent&);
};

// In the page's order, so that a record that breaks two rules is named by
// the same one on both sides.
constexpr Rule kRules[] = {
    {"no id", [](const PersonalEvent& e) { return !e.id.empty(); }, [](const PersonalEvent&) { return std::string(); },
     [](const PersonalEvent& a, const PersonalEvent& b) { return a.id == b.id; }},
    {"unknown calendar", [](const PersonalEvent& e) { return e.calendar == "jalali" || e.calendar == "gregorian"; },
     [](const PersonalEvent& e) { return JsonText::quote(e.calendar); },
     [](const PersonalEvent& a, const PersonalEvent& b) { return a.calendar == b.calendar; }},
    // The page's years are whole numbers of at most 2147483647 either way.
    {"bad year", [](const PersonalEvent& e) { return e.year != std::numeric_limits<std::int32_t>::min(); },
     [](const PersonalEvent& e) { return std::to_string(e.year); },
     [](const PersonalEvent& a, const PersonalEvent& b) { return a.year == b.year; }},
    {"bad month", [](const PersonalEvent& e) { return e.month >= 1 && e.month <= 12; },
     [](const PersonalEvent& e) { return std::to_string(e.month); },
     [](const PersonalEvent& a, const PersonalEvent& b) { return a.month == b.month; }},
    {"bad day", [](const PersonalEvent& e) { return e.day >= 1 && e.day <= 31; },
     [](const PersonalEvent& e) { return std::to_string(e.day); },
     [](const PersonalEvent& a, const PersonalEvent& b) { return a.day == b.day; }},
    {"bad reminder time", [](const PersonalEvent& e) { return is_reminder_time(e.remindTime); },
     [](const PersonalEvent& e) { return JsonText::quote(e.remindTime); },
     [](const PersonalEvent& a, const PersonalEvent& b) { return a.remindTime == b.remindTime; }},
};

}  // namespace

Expected<PersonalEvent, std::string> read_personal_record(const kavra::json::JsonValue& record) {
  PersonalEvent event;
  std::string error;
  if (!kavra::json::read_tree(record, std::nullopt, event, error)) return unexpected(std::move(error));
  return event;
}

std::optional<std::string> personal_event_fault(const PersonalEvent& event, const PersonalEvent* held) {
  for (const Rule& rule : kRules) {
    if (rule.kept(event) || (held && rule.same(event, *held))) continue;
    const std::string value = rule.shown(event);
    return std::string(rule.fault) + (value.empty() ? "" : " (" + value + ")");
  }
  return std::nullopt;
}

std::optional<std::string> refused_personal_record(const std::vector<PersonalEvent>& events,
                                                   const std::vector<PersonalEvent>& stored) {
  // The first record of each id, as the shell keeps ids unique.
  std::unordered_map<std::string_view, const PersonalEvent*> held;
  for (const auto& event : stored) held.emplace(event.id, &event);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto found = held.find(events[i].id);
    if (auto fault = personal_event_fault(events[i], found == held.end() ? nullptr : found->second))
      return "events[" + std::to_string(i) + "] (id " + JsonText::quote(events[i].id) + ") is refused: " + *fault;
  }
  return std::nullopt;
}

}  // namespace norvel
