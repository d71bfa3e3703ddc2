#include "main_window.hpp"

namespace norvel {

void reveal_main_window(App& app) {
  // Run as one step on the main thread, so two callers that both find no
  // window cannot both build one: the second finds the first's window.
  app.run_on_main<bool>(
      [&app] {
        auto window = app.get_window("main");
        if (!window) {
          const WindowConfig* entry = nullptr;
          for (const auto& candidate : app.config().windows)
            if (candidate.label == "main") {
              entry = &candidate;
              break;
            }
          if (!entry) return false;
          auto built = app.build_window(*entry);
          if (!built) return false;
          window = *built;
        }
        (void)window->unminimize();
        (void)window->show();
        (void)window->set_focus();
        return true;
      },
      false);
}

void show_main_window(App& app) { reveal_main_window(app); }

Expected<void, std::string> print_main_window(App& app) {
  auto window = app.get_window("main");
  if (!window) return unexpected(std::string("no main window"));
  return window->print();
}

}  // namespace norvel
