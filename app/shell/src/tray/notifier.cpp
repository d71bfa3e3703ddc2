// The reminder service's state: its source, prepared events, ledger and
// thread. The check itself is in reminder_check.cpp.
#include "notifier.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>
#include <system_error>

#include "followed_occurrences.hpp"
#include "json_text.hpp"
#include "kavra/json_record.hpp"
#include "shell_services.hpp"
#include "platform/private_folder.hpp"

namespace norvel {

Expected<ReminderLedger, std::string> read_reminder_ledger_json(std::string_view text) {
  auto keys = kavra::json::read_json<std::vector<std::string>>(text);
  if (!keys) return unexpected(keys.error());
  return ReminderLedger(std::make_move_iterator(keys->begin()), std::make_move_iterator(keys->end()));
}

Expected<void, std::string> save_reminder_ledger(Notifier& notifier, const ReminderLedger& ledger) {
  auto written = write_state_file(notifier.ledger_path, reminder_ledger_json(ledger), read_reminder_ledger_json);
  *notifier.ledger_unsaved.lock() = written ? std::nullopt : std::optional<std::string>(written.error());
  return written;
}

ReminderLedger read_reminder_ledger(const std::filesystem::path& path) {
  return read_state_file(path, read_reminder_ledger_json).value_or(ReminderLedger{});
}

std::string reminder_ledger_json(const ReminderLedger& ledger) {
  JsonText out;
  out.begin_array();
  for (const auto& key : ledger) out.string(key);
  out.end_array();
  return out.take();
}

namespace {

// Builds the set from the source and puts it in place; the caller holds
// `notifier.rebuilding`.
void rebuild_while_holding(Notifier& notifier) {
  const NotifierSource source = *notifier.source.lock();
  // Parsing and selection hold no lock that a check or a command takes.
  auto parsed = kavra::parse_event_package(source.text.view());
  auto set = std::make_shared<kavra::PreparedEventSet>(parsed ? std::move(*parsed) : kavra::builtin_event_set());
  if (source.groups) kavra::select_events(*set, *source.groups, source.picks);
  std::shared_ptr<const kavra::PreparedEventSet> shared = std::move(set);
  notifier.events.lock()->swap(shared);
  // The old set is freed here, outside the lock, unless a check still holds it.
}

}  // namespace

void rebuild_notifier_events(Notifier& notifier) {
  std::lock_guard one_at_a_time(notifier.rebuilding);
  rebuild_while_holding(notifier);
}

std::shared_ptr<const kavra::PreparedEventSet> notifier_events(Notifier& notifier) {
  if (auto events = *notifier.events.lock()) return events;
  // Asked again under the rebuild lock: two first callers build it once.
  std::lock_guard one_at_a_time(notifier.rebuilding);
  if (auto events = *notifier.events.lock()) return events;
  rebuild_while_holding(notifier);
  return *notifier.events.lock();
}

void set_notifier_event_data(Notifier& notifier, std::string text) {
  notifier.source.lock()->text = EventDataText(std::move(text));
  rebuild_notifier_events(notifier);
}

void set_notifier_source(Notifier& notifier, std::optional<std::vector<std::string>> groups,
                         std::vector<std::string> picks) {
  {
    auto guard = notifier.source.lock();
    guard->groups = groups ? std::move(*groups) : std::vector<std::string>{"iran"};
    guard->picks = std::move(picks);
  }
  rebuild_notifier_events(notifier);
}

void notifier_loop(App& app) {
  Notifier& notifier = app.state<Notifier>();
  (void)notifier_events(notifier);  // the first build, off the main thread
  while (app.wait_while_running(std::chrono::seconds(30))) check_reminders(notifier, app);
}

namespace {

// The hooks through which the shell's commands reach the service. The
// checks they trigger run on the task runner, so the window never waits on
// the desktop's notification service.
void plug_into_commands(App& app) {
  auto& hooks = app.state<ShellServices>();
  hooks.set_personal_events = [](App& a, const std::vector<PersonalEvent>& events) {
    *a.state<Notifier>().personal.lock() = events;
  };
  hooks.set_notification_prefs = [](App& a, const NotificationPrefs& prefs) {
    *a.state<Notifier>().prefs.lock() = prefs;
  };
  hooks.set_selection = [](App& a, const std::optional<std::vector<std::string>>& groups,
                           const std::vector<std::string>& picks) {
    set_notifier_source(a.state<Notifier>(), groups, picks);
  };
  hooks.set_notifier_event_data = [](App& a, const std::string& events) {
    set_notifier_event_data(a.state<Notifier>(), events);
  };
  hooks.check_reminders = [](App& a) {
    a.spawn([&a] { check_reminders(a.state<Notifier>(), a); });
  };
  hooks.followed_occurrences = [](App& a, std::int32_t first, std::int32_t last) {
    // A pop-over opened before the reminder thread's first build would
    // otherwise be told that no day holds anything.
    return followed_occurrences_json(*notifier_events(a.state<Notifier>()), first, last);
  };
}

}  // namespace

std::optional<Store::UnwrittenLedger> ledger_unwritten(Notifier& notifier) {
  auto ledger = notifier.ledger.lock();
  const auto on_disk = read_reminder_ledger(notifier.ledger_path);
  std::vector<std::string> missing;
  for (const auto& key : *ledger)
    if (std::find(on_disk.begin(), on_disk.end(), key) == on_disk.end()) missing.push_back(key);
  if (missing.empty()) return std::nullopt;
  auto written = save_reminder_ledger(notifier, *ledger);
  if (written) return std::nullopt;
  return Store::UnwrittenLedger{notifier.ledger_path, written.error(), std::move(missing)};
}

void start_reminder_service(App& app, const std::filesystem::path& data_folder,
                            const ShellState& state, const std::vector<std::string>& shown_before) {
  // The ledger is saved here; a folder removed since start-up is made
  // again. A failure is ignored: the ledger then stays in memory only.
  (void)create_private_folders(data_folder);
  auto& hooks = app.state<ShellServices>();
  std::optional<std::string> installed;
  if (hooks.read_package_file) installed = hooks.read_package_file(app, "events.json");
  EventDataText text = installed ? EventDataText(std::move(*installed)) : EventDataText::builtin();

  const auto ledger_file = data_folder / "notified.json";
  auto ledger = read_reminder_ledger(ledger_file);
  bool merged = false;
  for (const auto& key : shown_before) {
    if (std::find(ledger.begin(), ledger.end(), key) != ledger.end()) continue;
    ledger.push_back(key);
    merged = true;
  }
  while (ledger.size() > kLedgerCapacity) ledger.pop_front();
  // A failure is left to the end of this run, which keeps what it cannot write.
  if (merged) (void)write_state_file(ledger_file, reminder_ledger_json(ledger), read_reminder_ledger_json);
  auto notifier = std::make_shared<Notifier>(ledger_file, std::move(text), std::move(ledger));
  // Without stored groups the set keeps following "iran", so a user who
  // never opened the settings still hears of Iran's holidays. The selection
  // is in the source before the one build, so start-up parses the events once.
  if (state.groups) {
    auto guard = notifier->source.lock();
    guard->groups = state.groups;
    guard->picks = state.picks;
  }
  // The set is built on the reminder thread (notifier_loop): the parse of
  // the event data would hold the main thread, which starts the main
  // window's web process and serves its page, for tens of milliseconds.
  *notifier->prefs.lock() = state.notifications;
  *notifier->personal.lock() = state.personal;
  app.manage<Notifier>(notifier);
  if (auto* store = app.try_state<Store>())
    store->set_ledger_at_end([notifier] { return ledger_unwritten(*notifier); });
  plug_into_commands(app);
  app.start_background(notifier_loop);
}

}  // namespace norvel
