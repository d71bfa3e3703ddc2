// The reminder check: which reminders are due, and showing each once.
//
// A reminder is due from its minute of the local day on, so one whose time
// passed while the program was not running is still shown at the first
// check of that day; the ledger of shown keys (each carrying its day number)
// makes sure it is shown once.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "kavra/names.hpp"
#include "kavra/occurrence_collection.hpp"
#include "notifier.hpp"

namespace norvel {
namespace {

constexpr std::string_view kRightToLeftMark = "\u200F";
constexpr std::uint32_t kFestivalMinute = 9 * 60;

// In Persian the `fa` title, else the `en` one; in English the other way round.
std::string event_name(const kavra::Display& entry, bool persian) {
  const std::string& first = persian ? entry.title.fa : entry.title.en;
  const std::string& second = persian ? entry.title.en : entry.title.fa;
  return first.empty() ? second : first;
}

// "2 Farvardin · Saturday, March 22", or in Persian the Persian date and
// weekday with "، " separators (the Gregorian month stays English, its day
// in Latin digits).
std::string holiday_body(kavra::DayNumber day, bool persian) {
  const kavra::CalendarDate gregorian = kavra::jdn_to_gregorian(day);
  std::string body = kavra::jalali_date_text(day, persian);
  body += persian ? "\u060C " : " \u00B7 ";
  body += kavra::weekday_name(kavra::weekday_index(day), persian);
  body += persian ? "\u060C " : ", ";
  body += kavra::gregorian_month_name(gregorian.month);
  body += ' ';
  body += std::to_string(gregorian.day);
  return body;
}

bool is_festival_category(std::string_view category) {
  return category == "cultural" || category == "ancient_festival";
}

}  // namespace

bool personal_event_is_today(const PersonalEvent& event, kavra::DayNumber today) {
  const auto calendar = event.calendar == "gregorian" ? kavra::Calendar::Gregorian : kavra::Calendar::Jalali;
  if (calendar == kavra::Calendar::Jalali && !kavra::supported_day_range().contains(today)) return false;
  const std::int32_t year = kavra::jdn_to_date(calendar, today);
  if (event.repeat == "once" ? year != event.year : year < event.year) return false;
  if (event.month < 1 || event.month > 12) return false;
  const std::uint8_t length = calendar == kavra::Calendar::Gregorian
                                  ? kavra::gregorian_month_length(year, event.month)
                                  : kavra::jalali_month_length(year, event.month);
  const std::uint8_t day = std::min(event.day, length);
  const auto date = kavra::date_to_jdn(calendar, year, event.month, day);  // none for day 0
  return date && *date == today;
}

std::vector<PendingReminder> reminders_of_day(const kavra::PreparedEventSet& events,
                                              const NotificationPrefs& prefs,
                                              const std::vector<PersonalEvent>& personal,
                                              kavra::DayNumber today) {
  const bool persian = prefs.locale == "fa";
  std::vector<PendingReminder> reminders;
  const auto in_display = [&](std::uint32_t event) { return event < events.display.size(); };

  if (prefs.holidays && today < kavra::kLastSupportedDay) {
    const kavra::DayNumber tomorrow = today + 1;
    const std::uint32_t due = kavra::parse_clock_time(prefs.holidayTime);
    std::unordered_set<std::string> used;
    for (const auto& record : kavra::collect_occurrences(events, tomorrow, tomorrow)) {
      if (!record.holiday || !in_display(record.event)) continue;
      const kavra::Display& entry = events.display[record.event];
      if (!used.insert(entry.key).second) continue;  // one reminder per event
      reminders.push_back({due, "h:" + entry.key + "@" + std::to_string(tomorrow),
                           (persian ? "فردا: " : "Tomorrow is ") + event_name(entry, persian),
                           holiday_body(tomorrow, persian)});
    }
  }

  if (prefs.festivals) {
    for (const auto& record : kavra::collect_occurrences(events, today, today)) {
      if (record.holiday || record.level > 1 || !in_display(record.event)) continue;
      const kavra::Display& entry = events.display[record.event];
      if (!is_festival_category(entry.category)) continue;
      reminders.push_back({kFestivalMinute, "f:" + entry.key + "@" + std::to_string(today),
                           (persian ? "امروز: " : "Today is ") + event_name(entry, persian),
                           kavra::jalali_date_text(today, persian)});
    }
  }

  if (prefs.personal) {
    for (const auto& event : personal) {
      if (!event.remind || !personal_event_is_today(event, today)) continue;
      reminders.push_back({kavra::parse_clock_time(event.remindTime),
                           "p:" + event.id + "@" + std::to_string(today),
                           (persian ? "امروز: " : "Today: ") + event.title,
                           kavra::jalali_date_text(today, persian)});
    }
  }

  if (persian) {
    for (auto& reminder : reminders) {
      reminder.title.insert(0, kRightToLeftMark);
      reminder.body.insert(0, kRightToLeftMark);
    }
  }
  return reminders;
}

void check_reminders(Notifier& notifier, App& app) {
  const std::optional<NotificationPrefs> prefs = *notifier.prefs.lock();
  if (!prefs) return;

  const LocalDateTime now = app.local_now();
  const kavra::DayNumber today = kavra::gregorian_to_jdn(now.year, now.month, now.day);
  const std::uint32_t minute = now.hour * 60u + now.minute;

  const std::shared_ptr<const kavra::PreparedEventSet> events = notifier_events(notifier);
  const std::vector<PersonalEvent> personal = *notifier.personal.lock();

  std::vector<PendingReminder> due = reminders_of_day(*events, *prefs, personal, today);
  std::erase_if(due, [&](const PendingReminder& r) { return r.due_minute > minute; });

  // Held through showing and saving, so two overlapping checks never show
  // the same key.
  auto ledger = notifier.ledger.lock();
  std::vector<std::string> shown;
  for (const auto& reminder : due) {
    if (std::find(ledger->begin(), ledger->end(), reminder.key) != ledger->end()) continue;
    if (std::find(shown.begin(), shown.end(), reminder.key) != shown.end()) continue;
    if (app.notify(reminder.title, reminder.body)) shown.push_back(reminder.key);
    // A failed notification is not recorded: the next check tries it again.
  }
  if (shown.empty()) return;
  for (auto& key : shown) ledger->push_back(std::move(key));
  while (ledger->size() > kLedgerCapacity) ledger->pop_front();
  // A failed write keeps the keys in memory; the file catches up next time.
  (void)save_reminder_ledger(notifier, *ledger);
}

}  // namespace norvel
