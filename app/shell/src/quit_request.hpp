// The user's Quit (the tray menu's, or the last window closed): it ends the
// program at once when everything is saved; otherwise the user hears, in
// the pages' language, what is not saved and why, and chooses between
// keeping Norvel open (it goes on trying to save) and quitting anyway
// (the end then keeps what it can, as a stop does).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kavra/json_reader.hpp"
#include "platform.hpp"
#include "state/shell_state.hpp"

namespace norvel {

// What an end now would leave unwritten.
struct UnsavedAtQuit {
  // The shell state's last save failed: its error, and what of the user's
  // the file lacks: the titles of the personal events added or changed and
  // of those deleted, and the settings changed, each by the name of its
  // member in the page's settings record ("theme", "weekStart"; "tray" for
  // how the tray shows dates, "other" for members without words of their
  // own, "all" for a record wholly new).
  std::optional<std::string> state_error;
  std::vector<std::string> event_titles;
  std::vector<std::string> deleted_titles;
  std::vector<std::string> settings;
  // The reminders' ledger was not written: its error.
  std::optional<std::string> ledger_error;
  // Whether a quit now keeps them until the next start in the runtime
  // folder (which the system empties at log-out and restart): there is
  // one, and it has room for them now. Else a quit loses them.
  bool kept_until_logout = false;
  bool any() const { return state_error || ledger_error; }
};

// Tries the failed saves once more (space may have been freed since the
// last try) and gives what is still unwritten. Main thread.
UnsavedAtQuit unsaved_at_quit(App& app);

// The question of a Quit with something unsaved, in Persian when
// `persian`, else in English.
Question quit_question(const UnsavedAtQuit& unsaved, bool persian);

// The settings that differ from `before` to `after`, as UnsavedAtQuit
// names them: by the page's record where it changed (every other setting
// follows from it), else by the shell's fields (`changed`, as
// changed_settings names them), each once.
std::vector<std::string> settings_at_risk(const std::vector<std::string>& changed,
                                          const std::optional<kavra::json::JsonValue>& before,
                                          const std::optional<kavra::json::JsonValue>& after);

// A Quit: ends the program with exit code 0 when nothing is unsaved, else
// asks (once: a Quit while the question stands changes nothing). Main
// thread.
void request_quit(App& app);

// A notice of the shell state (any thread): when it tells that everything
// is written while the question of a Quit stands, the question goes and the
// quit goes ahead as one with everything saved.
void quit_once_saved(App& app, const PersonalNotice& notice);

}  // namespace norvel
