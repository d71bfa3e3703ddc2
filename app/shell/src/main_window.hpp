// The main window "main": built from its configuration entry when needed,
// and the two commands of the page that concern it.
#pragma once

#include "platform.hpp"

namespace norvel {

// Brings the main window up: builds it from the entry "main" when it does
// not exist, then unminimises, shows and focuses it. Failures are dropped.
// Callable from the main thread and from tasks.
void reveal_main_window(App& app);

// The bodies of the commands `show_main_window` and `print_main_window`:
// replies null, or (print) "no main window" or the print request's error.
void show_main_window(App& app);
Expected<void, std::string> print_main_window(App& app);

}  // namespace norvel
