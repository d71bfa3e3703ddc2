// The reminder service: desktop notifications for tomorrow's holidays,
// today's festivals and today's personal events, each shown once.
//
// The service keeps its own copies of everything a check needs; the shell's
// commands and the package service push changes into it, and a check never
// reads the shell state or the package store. Every part sits behind its own
// named lock, held only for a copy or a replacement (the ledger for one
// check's ledger phase), and no operation holds two of them at once.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "event_data_text.hpp"
#include "kavra/jalali.hpp"
#include "kavra/prepared_event_set.hpp"
#include "platform.hpp"
#include "state/shell_state.hpp"

namespace norvel {

// What the prepared events are built from: the event-data text and the
// followed groups and picked events. Without groups the set keeps its own
// initial selection, the group "iran". A copy of the source shares its text.
struct NotifierSource {
  EventDataText text;
  std::optional<std::vector<std::string>> groups;
  std::vector<std::string> picks;
};

// Keys of the reminders already shown, oldest first.
using ReminderLedger = std::deque<std::string>;
inline constexpr std::size_t kLedgerCapacity = 400;

struct Notifier {
  Notifier(std::filesystem::path ledger_file, EventDataText source_text, ReminderLedger sent)
      : ledger_path(std::move(ledger_file)),
        source("source lock", NotifierSource{std::move(source_text), std::nullopt, {}}),
        ledger("ledger lock", std::move(sent)) {}

  const std::filesystem::path ledger_path;  // "notified.json" in the data folder
  NamedMutex<NotifierSource> source;
  // Shared and replaced whole; a set is never changed once it is shared.
  NamedMutex<std::shared_ptr<const kavra::PreparedEventSet>> events{"events lock"};
  NamedMutex<std::optional<NotificationPrefs>> prefs{"prefs lock"};
  NamedMutex<std::vector<PersonalEvent>> personal{"personal lock"};
  NamedMutex<ReminderLedger> ledger;
  // Why the ledger's last save failed, while the file lacks what was shown:
  // a Quit says so. Taken after "ledger lock", never before it.
  NamedMutex<std::optional<std::string>> ledger_unsaved{"ledger save lock"};
  // Rebuilds run one at a time, each from copying the source to putting its
  // set in place. Otherwise a slow rebuild of an older source (a package's
  // events and a change of groups arriving together) could finish last and
  // leave the older set in place until the next change. Taken before
  // "source lock" and "events lock", and by nothing else.
  std::mutex rebuilding;
};

// "notified.json": a JSON array of strings. Anything else (missing file,
// another value, text after the array) gives an empty ledger, and the next
// save keeps a file that was there aside (state_file.hpp).
ReminderLedger read_reminder_ledger(const std::filesystem::path& path);
// The ledger in the text of "notified.json", or the reader's message.
Expected<ReminderLedger, std::string> read_reminder_ledger_json(std::string_view text);
std::string reminder_ledger_json(const ReminderLedger& ledger);
// Writes `ledger` (held under "ledger lock") to "notified.json" and notes
// the outcome in `ledger_unsaved`.
Expected<void, std::string> save_reminder_ledger(Notifier& notifier, const ReminderLedger& ledger);
// The keys of the ledger that "notified.json" lacks, after one more try to
// write it: what an end must keep. None when the file has them all.
std::optional<Store::UnwrittenLedger> ledger_unwritten(Notifier& notifier);

// Prepares the source's text (the built-in data when it does not read),
// applies the source's selection and puts the new set in place.
void rebuild_notifier_events(Notifier& notifier);
// The set in place, built first when there is none yet (the start-up build
// runs on the reminder thread, and a check or a command may come before it
// ends). Never null.
std::shared_ptr<const kavra::PreparedEventSet> notifier_events(Notifier& notifier);
// A newly installed package's "events.json"; the selection stays.
void set_notifier_event_data(Notifier& notifier, std::string text);
// Absent groups follow "iran"; an empty list follows no group.
void set_notifier_source(Notifier& notifier, std::optional<std::vector<std::string>> groups,
                         std::vector<std::string> picks);

// One reminder of a check: due at `due_minute` after local midnight.
struct PendingReminder {
  std::uint32_t due_minute = 0;
  std::string key;
  std::string title;
  std::string body;
  friend bool operator==(const PendingReminder&, const PendingReminder&) = default;
};

// Every reminder of the local day `today` (holidays of tomorrow, festivals
// and personal events of today), in that order, whatever its time; Persian
// texts start with U+200F.
std::vector<PendingReminder> reminders_of_day(const kavra::PreparedEventSet& events,
                                              const NotificationPrefs& prefs,
                                              const std::vector<PersonalEvent>& personal,
                                              kavra::DayNumber today);

// Whether a personal event falls on `today`, its day clamped to the length
// of its month in the current year of its calendar.
bool personal_event_is_today(const PersonalEvent& event, kavra::DayNumber today);

// Shows what is due and not yet in the ledger, records what was shown and
// saves the ledger when anything was. A failed notification is not recorded
// and is tried again at the next check.
void check_reminders(Notifier& notifier, App& app);

// The reminder thread's body: the first build of the set, then a check
// every 30 seconds, until the App stops.
void notifier_loop(App& app);

// Makes the service at setup from the active package's "events.json" (or
// the built-in data), "notified.json" and the stored state, registers it,
// plugs it into the shell's commands and starts the reminder thread, which
// builds its set of events. `shown_before`: keys of reminders an earlier
// run showed and could not write, merged into the ledger. An end of the
// program asks it (through the Store) to write its ledger once more.
void start_reminder_service(App& app, const std::filesystem::path& data_folder,
                            const ShellState& state, const std::vector<std::string>& shown_before = {});

}  // namespace norvel
