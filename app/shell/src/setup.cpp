#include <cstdio>
#include <system_error>

#include "app_config.hpp"
#include "main_window.hpp"
#include "tray/notifier.hpp"
#include "page_background.hpp"
#include "page/page_languages.hpp"
#include "packages/package_service.hpp"
#include "platform/private_folder.hpp"
#include "shell.hpp"
#include "shell_services.hpp"
#include "state/disk_reserve.hpp"
#include "state/save_retries.hpp"
#include "state/unsaved_rescue.hpp"
#include "tray/tray.hpp"

namespace norvel {

bool has_hidden_flag(const std::vector<std::string>& args) {
  for (const auto& arg : args)
    if (arg == "--hidden") return true;  // the same eight bytes, nothing else
  return false;
}

void on_second_instance(App& app, const std::vector<std::string>& args, const std::string&) {
  if (!has_hidden_flag(args)) reveal_main_window(app);
}

bool on_close_requested(App& app, std::string_view label) {
  if (label != "main") return true;
  // Closing the main window hides it: the program stays in the tray, and
  // the tray's "quit" ends it.
  if (auto window = app.get_window("main")) (void)window->hide();
  return false;
}

Expected<void, std::string> setup_shell(App& app) {
  auto folder = app_data_dir_for(app.config().identifier);
  std::optional<std::filesystem::path> state_path;
  std::optional<std::filesystem::path> rescue_file;
  std::optional<KeptChanges> kept_changes;
  OpenedShellState opened;
  if (folder) {
    // Private before anything is read or written in it; what an earlier
    // version left open to other users is narrowed now.
    make_private_folder(*folder);
    make_private_tree(*folder);
    state_path = *folder / "shell-state.json";
    opened = open_shell_state(*state_path);
    rescue_file = rescue_file_for(*folder);
    if (rescue_file) {
      if (auto read = read_kept_changes(*rescue_file)) kept_changes = std::move(*read);
      else std::fprintf(stderr, "norvel: the changes kept in %s are not read: %s\n", rescue_file->c_str(),
                        read.error().c_str());
    }
  }
  // What the last run could not write: made again on the state when the
  // file is the one they were made on, else offered on the page.
  KeptAtStart kept_at_start;
  if (kept_changes) kept_at_start = take_kept_changes(*kept_changes, opened.state, opened.seen);
  // The list the last run held (and changed) is the shell's now, though the file never had one.
  if (kept_at_start.applied && !kept_changes->personal.empty()) opened.held_personal = true;
  // The steps below read the state as loaded: no command changes it while
  // setup runs on the main thread.
  const ShellState state = opened.state;
  app.manage_new<Store>(state_path, std::move(opened.state), std::move(opened.kept), opened.held_personal,
                        std::move(opened.seen), kept_at_start.offered);
  auto& store = app.state<Store>();
  store.set_rescue_file(rescue_file);
  // The kept file at start is the copy of the file as it was, when the read left anything out.
  if (const auto kept = store.kept_file(); kept && !opened.left_out.empty())
    store.set_left_out(*kept, std::move(opened.left_out));
  if (kept_changes) {
    store.set_rescue_settler([file = *rescue_file, kept = *kept_changes](bool applied_unwritten,
                                                                         const PersonalChanges& offered) {
      settle_kept_file(file, kept, applied_unwritten, offered);
    });
    if (kept_at_start.applied) {
      // Written now; while it cannot be, the kept file stays, the page says
      // "Not saved" and the retry loop goes on.
      store.mark_rescue_applied();
      (void)store.update([](ShellState&) {});
    } else {
      settle_kept_file(*rescue_file, *kept_changes, false, kept_at_start.offered);
    }
  }
  // Every window hears of a change of the list or of its save state (a
  // retry that wrote, a save that failed), and the retry loop wakes.
  store.set_notice_listener([&app](const PersonalNotice& notice) {
    tell_personal_notice(app, notice);
    app.wake_background();
  });
  // Room on the disk for the saves below, kept while there is room.
  if (folder) start_disk_reserve(app, *folder);
  // Before the first page loads, so that it starts in its own language, and
  // its window in its own background.
  apply_page_locale(app, state.locale);
  apply_page_theme(app, state.widget_theme);
  // A save that fails is the shell's to finish, even with no window open.
  start_save_retries(app);
  app.manage_new<PendingDay>();
  app.manage_new<ShellServices>();
  app.state<ShellServices>().refresh_tray = [](App& on, const TrayPrefs& prefs) { refresh_tray(on, prefs); };
  if (!folder) {
    // The tray still comes up (and the step then fails), but no window.
    if (auto tray = setup_tray(app, state.tray); !tray) return tray;
    return unexpected(std::string("no data folder"));
  }

  // The main window first: its web process starts and its page loads while
  // the tray and the services below are set up. This step runs as one job
  // on the main thread, so no command of the page (which all run there) can
  // come before the states they look up.
  // Stay hidden exactly when launched with "--hidden" and start_minimized
  // is not false (a first run has none, which counts as true).
  if (!has_hidden_flag(app.args()) || state.start_minimized == false) reveal_main_window(app);
  if (auto tray = setup_tray(app, state.tray); !tray) return tray;

  // The reminder service keeps its ledger in the data folder, and starts
  // from the installed package's events, so the package commands come first.
  install_package_commands(app);
  start_reminder_service(app, *folder, state, kept_at_start.shown);

  // Last: the package commands, and the package-update thread when the
  // program registered its data server.
  start_package_service(app);
  return {};
}

}  // namespace norvel
