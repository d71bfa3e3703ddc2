// Restarting the program in place: the process plug-in's "restart".
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform.hpp"
#include "single_instance.hpp"

namespace norvel {

// The running instance's claim on the single-instance socket, held where a
// restart can give it up. `reacquire` claims it again (used when the
// program could not be replaced after all).
struct InstanceClaim {
  std::mutex mutex;
  std::unique_ptr<SingleInstance> instance;
  std::function<std::unique_ptr<SingleInstance>()> reacquire;
};

// The arguments of the restarted program: those of this one, less
// "--hidden": a restart is asked for from the main window, which the user
// expects to see again.
std::vector<std::string> restart_arguments(const std::vector<std::string>& args);

// The program to start: the release installation's link to the current
// version when the program runs from one (so a restart after an update runs
// the new version), else the running program itself.
std::filesystem::path restart_program_path();

// Gives up the single-instance socket (so the new process listens itself
// rather than handing its launch back to this one), then replaces this
// process with `program` and `args`. Returns only on failure: the claim is
// taken again and the error is "restart failed: {reason}".
Expected<void, std::string> restart_program(InstanceClaim& claim, const std::filesystem::path& program,
                                            const std::vector<std::string>& args);

// "plugin:process|restart" for a granted window: the program of the
// installation the updater serves (the same one in the shipped program),
// else restart_program_path().
void run_process_command(CommandRequest& request);

}  // namespace norvel
