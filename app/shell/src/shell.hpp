// The shell's start-up and its command dispatcher.
#pragma once

#include "platform.hpp"

namespace norvel {

// The program: assembles the application on the window framework, builds
// the configuration on its 8 MiB thread and runs the event loop. Returns
// the exit code. `local_clock`, when given, stands in for the local wall
// clock; `after_setup`, when given, runs on the main thread once the setup
// step has succeeded; `configure`, when given, runs before the shell
// registers its own states, so that a state it registers first (a package
// service configuration, say) is the one used. Only test builds pass any.
int run(int argc, char** argv, const EmbeddedAssets& assets,
        std::function<LocalDateTime()> local_clock = {},
        std::function<void(App&)> after_setup = {},
        std::function<void(App&)> configure = {});

struct PersonalNotice;

// Tells every window that the personal list changed: the event
// "personal-events-changed" with {"revision":N} and, where they apply,
// "unsaved", "unsavedCause", "kept" and "reserveUsed". Posted to the main thread: the
// caller never waits for it.
void tell_personal_notice(App& app, const PersonalNotice& notice);

// The one handler of the page's commands. False for a name that is not one
// of the shell's commands.
bool dispatch_command(CommandRequest& request);

// Every command of the page, as the program registers it: the shell's own
// (dispatch_command), then the plug-ins' (handle_plugin_command). False for
// any other name.
bool handle_command(CommandRequest& request);

// Runs once when the event loop is ready: the shell state, then the main
// window unless the launch stays hidden (so that its page loads meanwhile),
// then the tray and the services whose states the commands look up.
Expected<void, std::string> setup_shell(App& app);

// True when an argument is exactly "--hidden".
bool has_hidden_flag(const std::vector<std::string>& args);
// A later launch's command line: reveals the main window unless "--hidden".
void on_second_instance(App& app, const std::vector<std::string>& args,
                        const std::string& working_folder);
// The window close handler: the main window hides instead of closing.
bool on_close_requested(App& app, std::string_view label);

}  // namespace norvel
