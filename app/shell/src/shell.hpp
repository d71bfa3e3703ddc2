// The shell's start-up and its command dispatcher.
#pragma once

#include "platform.hpp"

namespace norvel {

// The program: assembles the application on the window framework, builds
// the configuration on its 8 MiB thread and runs the event loop. Returns
// the exit code.
int run(int argc, char** argv, const EmbeddedAssets& assets);

// The one handler of the page's commands. False for a name that is not one
// of the shell's commands.
bool dispatch_command(CommandRequest& request);

// Runs once when the event loop is ready.
Expected<void, std::string> setup_shell(App& app);

}  // namespace norvel
