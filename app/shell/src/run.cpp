#include <glib-unix.h>
#include <unistd.h>

#include <csignal>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app_config.hpp"
#include "main_window.hpp"
#include "packages/package_fetch_child.hpp"
#include "packages/package_service.hpp"
#include "quit_request.hpp"
#include "platform/private_folder.hpp"
#include "page/plugins.hpp"
#include "state/shell_state.hpp"
#include "state/unsaved_rescue.hpp"
#include "updates/process_restart.hpp"
#include "shell.hpp"
#include "single_instance.hpp"

namespace norvel {

namespace {
std::string working_folder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Why this launch ends without a window, for stderr; none when it goes on.
std::optional<std::string> launch_refusal(SingleInstance::Outcome outcome,
                                          const std::optional<std::filesystem::path>& data_folder) {
  using Outcome = SingleInstance::Outcome;
  if (outcome != Outcome::Busy && outcome != Outcome::Unreachable) return std::nullopt;
  const std::string folder = data_folder ? data_folder->string() : std::string();
  const auto holder = data_folder ? program_holding(*data_folder) : std::nullopt;
  const std::string running = "Norvel is already running on the data folder " + folder +
                              (holder ? " (process " + std::to_string(*holder) + ")" : std::string());
  if (outcome == Outcome::Busy) return running + " but did not take this launch; this launch ends";
  return running + " and cannot be reached from this launch (its instance socket does not answer here: "
                   "another runtime folder, or none); this launch ends";
}
}  // namespace

bool handle_command(CommandRequest& request) { return dispatch_command(request) || handle_plugin_command(request); }

int run(int argc, char** argv, const EmbeddedAssets& assets,
        std::function<LocalDateTime()> local_clock, std::function<void(App&)> after_setup,
        std::function<void(App&)> configure) {
  // A download child of the program itself: nothing else starts.
  if (argc == 2 && argv[1] == kPackageFetchArgument) return run_package_fetch_child();
  adopt_private_umask();  // before GTK and WebKit start any thread or process
  std::vector<std::string> args(argv, argv + argc);
  auto backend = make_gtk_backend(&argc, &argv, std::move(local_clock));

  constexpr std::size_t kConfigStack = 8 * 1024 * 1024;
  auto config = build_on_thread(kConfigStack, [&assets] { return build_generated_config(assets); });
  if (!config) {
    if (config.error() == BuildThreadError::Spawn) fatal("unable to create thread with 8MiB stack");
    std::fputs("the generated configuration panicked during creation\n", stderr);
    return 101;
  }
  App app(std::move(backend), std::move(*config), assets, args);

  // One program per data folder, taken before anything reads the state: a
  // later launch on the same data hands its command line over here.
  const auto data_folder = app_data_dir_for(app.config().identifier);
  auto claim_instance = [&app, data_folder, launch = Launch{args, working_folder()}](
                            SingleInstance::Outcome& outcome) -> std::unique_ptr<SingleInstance> {
    outcome = SingleInstance::Outcome::Unavailable;
    if (!data_folder) return nullptr;  // no data to keep to one program (setup then fails)
    return SingleInstance::acquire(
        {*data_folder, instance_folder()}, launch,
        [&app](Launch later) {
          app.post([&app, later = std::move(later)] {
            on_second_instance(app, later.args, later.working_folder);
          });
        },
        outcome);
  };
  SingleInstance::Outcome outcome;
  auto claim = std::make_shared<InstanceClaim>();
  claim->instance = claim_instance(outcome);
  // The restart gives the claim up and, should it fail, takes it again.
  claim->reacquire = [claim_instance] {
    SingleInstance::Outcome ignored;
    return claim_instance(ignored);
  };
  if (outcome == SingleInstance::Outcome::Forwarded) return 0;
  if (auto refused = launch_refusal(outcome, data_folder)) {
    // Never a second program beside one that is running.
    std::fprintf(stderr, "norvel: %s\n", refused->c_str());
    return 1;
  }
  if (outcome == SingleInstance::Outcome::Unavailable && data_folder)
    std::fprintf(stderr, "norvel: the data folder %s could not be locked for this program; a later launch "
                 "may not find it\n", data_folder->c_str());
  app.manage(claim);

  // A log-out, a shutdown, kill or Ctrl+C in a terminal end the program as
  // its Quit does: the loop ends, and what is not saved yet is written below.
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(
        signal_number,
        [](gpointer data) -> gboolean {
          static_cast<App*>(data)->exit(0);
          return G_SOURCE_CONTINUE;
        },
        &app);
  }

  app.set_command_handler(handle_command);
  app.set_close_handler(on_close_requested);
  app.set_quit_handler(request_quit);
  if (configure) configure(app);
  register_release_package_config(app);
  int code = app.run([&after_setup](App& ready) {
    auto done = setup_shell(ready);
    if (!done) {
      std::fprintf(stderr, "error while running the Norvel setup step: %s\n", done.error().c_str());
      ready.exit(1);
      return;
    }
    if (after_setup) after_setup(ready);
  });
  // Tasks may still wait for the ended loop (a save dialog, a window
  // request): the process ends here rather than waiting for them. A save of
  // the shell state on its way, or one that failed, is written first; what
  // still cannot be written is named on stderr, kept for the next start
  // where it can be, and the program ends with a failure.
  if (auto* store = app.try_state<Store>(); store && !finish_saving(*store, store->rescue_file()) && code == 0)
    code = 1;
  {
    std::lock_guard lock(claim->mutex);
    claim->instance.reset();
  }
  std::exit(code);
}

}  // namespace norvel
