// The tray: one icon showing today's day of the month, a tooltip naming
// today in the Jalali and Gregorian calendars, a two-item menu, and the
// pop-over month that a left click toggles beside the icon.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "kavra/jalali.hpp"
#include "platform.hpp"
#include "state/shell_state.hpp"

namespace norvel {

// Preferences of a tray that was never told any: Persian numerals of the
// Jalali day, tooltip and menu in English, the ordinary Jalali year.
inline constexpr TrayPrefs kDefaultTrayPrefs{true, false, false, false};

// What the tray last showed; refresh_tray holds the lock for its whole run,
// so two refreshes never interleave.
struct TrayCache {
  std::optional<TrayPrefs> prefs;  // none until the first applied refresh
  kavra::DayNumber day = 0;
};
struct TrayState {
  NamedMutex<TrayCache> cache{"tray state lock"};
  // Set once the icon "main" is built; the framework never removes it.
  std::atomic<bool> icon_built{false};
};

// The ids of the tray menu's two items, and of the item that opens the
// pop-over on trays that report no clicks. Their texts are only ever
// changed on the main thread, through the framework's menu-item handles.
struct TrayMenuItems {
  std::string open_item = "open";
  std::string quit_item = "quit";
  std::string popover_item = "popover";
};

// "1 Farvardin 1404 · March 21, 2025", or with `persian`
// "۱ فروردین ۱۴۰۴، March 21, 2025". The Gregorian part keeps English names
// and Latin digits in both forms; `imperial` counts the Jalali year 1180
// years later. A day outside the Jalali range gives the Gregorian part alone.
std::string tray_tooltip_text(kavra::DayNumber day, bool persian, bool imperial);

// The day of the month that the icon shows: the Gregorian day when
// `gregorian`, else the Jalali day (1 outside the Jalali range).
std::uint8_t tray_icon_day(const TrayPrefs& prefs, kavra::DayNumber day);

// The PNG of the icon for that day: image day-1 of the Persian-digit set when
// `persian_digits`, else of the Latin set.
const std::string& tray_icon_image(const TrayPrefs& prefs, kavra::DayNumber day);

// The built-in day image of day 1..31 of one digit set.
const std::string& tray_day_image(bool persian_digits, std::uint8_t day_of_month);

// The local calendar date of the application's clock as a day number.
kavra::DayNumber today_jdn(App& app);

// Brings icon, tooltip and menu texts up to date with `prefs` (absent: keep
// the preferences in use). Does nothing when neither the preferences nor the
// day changed since the last refresh, or when the icon "main" is missing.
// Main thread only.
void refresh_tray(App& app, std::optional<TrayPrefs> prefs);

// The setup step's tray: registers TrayState and TrayMenuItems, builds the
// icon "main" with its menu, applies the persisted preferences and starts
// the 30-second refresh thread. Main thread only.
Expected<void, std::string> setup_tray(App& app, std::optional<TrayPrefs> persisted);

// Body of the tray-refresh thread: every 30 s posts a refresh to the main
// thread, until the App stops.
void tray_refresh_loop(App& app);

// ---------------------------------------------------------------------------
// The pop-over "tray".

// The pop-over's outer position in physical pixels for a click at (x, y) in
// physical pixels, on `monitor` (none: an unbounded screen) at scale `scale`.
Position popover_position(double x, double y, const std::optional<Monitor>& monitor, double scale);

// When the pop-over was last shown and hidden; `hidden_at` is also the
// ticket that tells a reaper whether it is still the latest.
struct PopoverInstants {
  std::optional<std::chrono::steady_clock::time_point> shown_at;
  std::optional<std::chrono::steady_clock::time_point> hidden_at;
};
struct PopoverTimes {
  NamedMutex<PopoverInstants> times{"popover times lock"};
};

// A click on the tray icon: a left-button release toggles the pop-over.
void on_tray_icon_event(App& app, TrayClick click, Position at);
// The pop-over lost the focus: hidden, unless it was shown under 600 ms ago.
// The loss of a pop-over already hidden (the hide took its focus) does nothing.
void on_popover_focus_lost(App& app);
// Hides the pop-over and starts the reaper that destroys it 60 s later.
void hide_popover(App& app);
// The reaper's decision after its sleep: destroys the pop-over when `ticket`
// is still the latest hide and the window is still hidden.
void reap_popover(App& app, std::chrono::steady_clock::time_point ticket);
// The tray menu: "open" reveals the main window, "quit" ends with code 0,
// or first asks when something is not saved (request_quit).
void on_tray_menu_event(App& app, std::string_view item_id);

}  // namespace norvel
