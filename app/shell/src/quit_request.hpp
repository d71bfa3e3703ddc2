// The user's Quit (the tray menu's, or the last window closed): it ends the
// program at once when everything is saved; otherwise the user hears, in
// the pages' language, what is not saved and why, and chooses between
// keeping Norvel open (it goes on trying to save) and quitting anyway
// (the end then keeps what it can, as a stop does).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform.hpp"

namespace norvel {

// What an end now would leave unwritten.
struct UnsavedAtQuit {
  // The shell state's last save failed: its error, and the titles of the
  // personal events the file lacks (none when only settings differ).
  std::optional<std::string> state_error;
  std::vector<std::string> event_titles;
  // The reminders' ledger was not written: its error.
  std::optional<std::string> ledger_error;
  // Whether a quit now keeps them until the next start in the runtime
  // folder (which the system empties at log-out and restart), or has
  // nowhere to keep them.
  bool kept_until_logout = false;
  bool any() const { return state_error || ledger_error; }
};

// Tries the failed saves once more (space may have been freed since the
// last try) and gives what is still unwritten. Main thread.
UnsavedAtQuit unsaved_at_quit(App& app);

// The question of a Quit with something unsaved, in Persian when
// `persian`, else in English.
Question quit_question(const UnsavedAtQuit& unsaved, bool persian);

// A Quit: ends the program with exit code 0 when nothing is unsaved, else
// asks (once: a Quit while the question stands changes nothing). Main
// thread.
void request_quit(App& app);

}  // namespace norvel
