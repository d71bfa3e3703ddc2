// Application-wide states that the shell's commands share with the tray,
// the reminder service and the package service, and the hooks through which
// those services plug into the commands. A hook left empty means the
// service is not there: its commands answer as "nothing installed".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform.hpp"
#include "state/shell_state.hpp"

namespace norvel {

// The day that open_day leaves for a main window that did not exist yet.
struct PendingDay {
  NamedMutex<std::optional<std::int32_t>> day{"pending day lock"};
};

// What package_info reports of the active installed package.
struct InstalledPackage {
  std::string channel;
  std::uint32_t package_version = 0;
  std::uint64_t seq = 0;
  std::string created_at;
};

struct ShellServices {
  // Package service.
  std::function<std::optional<std::string>(App&, const std::string& name)> read_package_file;
  std::function<std::optional<InstalledPackage>(App&)> active_package;
  // Gives the CheckOutcome as JSON text, or the check's error text.
  std::function<Expected<std::string, std::string>(App&, const std::string& channel)> check_package;
  // Tray: redraw with these preferences (runs on the main thread).
  std::function<void(App&, const TrayPrefs&)> refresh_tray;
  // Reminder service.
  std::function<void(App&, const std::vector<PersonalEvent>&)> set_personal_events;
  std::function<void(App&, const NotificationPrefs&)> set_notification_prefs;
  std::function<void(App&, const std::optional<std::vector<std::string>>& groups,
                     const std::vector<std::string>& picks)>
      set_selection;
  std::function<void(App&)> check_reminders;
  // Reminder service: its followed occurrences from the first to the last
  // day, as JSON text (followed_occurrences.hpp).
  std::function<std::string(App&, std::int32_t first, std::int32_t last)> followed_occurrences;
  // Reminder service: the events of a newly installed package ("events.json"
  // text), handed over by the package check while it still holds its lock.
  std::function<void(App&, const std::string& events)> set_notifier_event_data;
};

// The body of open_day: hides the pop-over "tray", then either leaves the
// day pending and reveals a new main window, or reveals the main window and
// sends it "open-day". Gives the error of a failed send (the main window
// has been revealed all the same).
Expected<void, std::string> open_day(App& app, std::int32_t jdn);

// The body of save_text_file: true written, false cancelled, else the error.
Expected<bool, std::string> save_text_file(App& app, const std::string& file_name,
                                           const std::string& contents);
// Replaces the file's contents as a whole: the old file stays intact when
// writing fails. A new file gets the umask's mode, a replaced one keeps its
// own. Gives the system error's text.
Expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                  std::string_view contents);
// The save dialog's filter for a suggested name: none without an extension.
std::optional<DialogFilter> save_filter_for(std::string_view file_name);

}  // namespace norvel
