#include "process_restart.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/web_process_environment.hpp"
#include "release_install.hpp"
#include "updater.hpp"

namespace norvel {

std::vector<std::string> restart_arguments(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (i == 0 || args[i] != "--hidden") out.push_back(args[i]);
  if (out.empty()) out.push_back("norvel");
  return out;
}

std::filesystem::path restart_program_path() {
  if (auto install = find_release_install()) return install->current_program();
  return "/proc/self/exe";
}

Expected<void, std::string> restart_program(InstanceClaim& claim, const std::filesystem::path& program,
                                            const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The new process sets the variables for its web processes as its own
  // again, rather than taking them for the user's.
  std::vector<std::string> environment = environment_without_own_variables();
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::lock_guard lock(claim.mutex);
  claim.instance.reset();
  // Nothing of this process's open files reaches the new one; should the
  // replacement fail, they stay open here all the same.
  (void)::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execve(program.c_str(), argv.data(), envp.data());
  const int reason = errno;
  if (claim.reacquire) claim.instance = claim.reacquire();
  return unexpected("restart failed: " + std::string(std::strerror(reason)));
}

void run_process_command(CommandRequest& request) {
  App& app = *request.app;
  auto* claim = app.try_state<InstanceClaim>();
  if (!claim) {
    request.responder.reject("restart failed: the program holds no instance claim");
    return;
  }
  // The installation that the updater updated, so that the restart starts
  // the version it just put in place.
  const auto* updater = app.try_state<Updater>();
  const auto program = updater && updater->installation() ? updater->installation()->current_program()
                                                          : restart_program_path();
  auto done = restart_program(*claim, program, restart_arguments(app.args()));
  request.responder.reject(done.error());
}

}  // namespace norvel
