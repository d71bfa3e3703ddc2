// A stand-in for the program in the restart and update tests: it claims the
// single instance and restarts itself, or updates the release installation
// it runs from and restarts into the new version, through the shell's own
// code.
//
//   probe version                         prints the running version
//   probe instance FOLDER                 see run_instance
//   probe update ENDPOINT CA KEY [STEP]   check, download, install, restart;
//                                         killed after STEP when given
//   probe verify KEY SIGFILE ARCHIVE URL VERSION
//                                         the updater's check of an offered
//                                         archive: "ok" (exit 0) or its refusal
//                                         (exit 1)
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app_config.hpp"
#include "updates/process_restart.hpp"
#include "updates/updater.hpp"

using namespace norvel;

namespace {

bool present(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The first run claims the instance in FOLDER and restarts; the restarted
// run, finding "restarted", must claim it again itself, writes "ready" and
// waits for a later launch to be handed over (exit 0) or not (exit 4). A
// launch that hands over exits 3.
int run_instance(const std::vector<std::string>& args) {
  const std::filesystem::path folder = args.at(2);
  auto on_launch = [folder](Launch launch) {
    std::ofstream(folder / "launches", std::ios::app) << launch.args.size() << "\n";
  };
  SingleInstance::Outcome outcome;
  InstanceClaim claim;
  claim.instance = SingleInstance::acquire({folder / "socket"}, Launch{args, "/"}, on_launch, outcome);
  if (outcome == SingleInstance::Outcome::Forwarded) return 3;
  if (outcome != SingleInstance::Outcome::Primary) return 5;
  if (!present(folder / "restarted")) {
    std::ofstream(folder / "restarted") << ::getpid() << "\n";
    auto done = restart_program(claim, restart_program_path(), args);
    std::fprintf(stderr, "%s\n", done.error().c_str());
    return 2;
  }
  std::ofstream(folder / "ready.tmp") << ::getpid() << "\n";
  std::filesystem::rename(folder / "ready.tmp", folder / "ready");
  // 60 s: the test's later launch may be slow to come on a busy machine.
  for (int i = 0; i < 1200; ++i) {
    if (present(folder / "launches")) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 4;
}

// Updates the installation this program runs from; exit 0 never comes:
// the restart replaces it with the new version.
int run_update(const std::vector<std::string>& args) {
  UpdaterOptions options;
  options.endpoints = {args.at(2)};
  options.ca_file = args.at(3);
  options.pubkey = args.at(4);
  options.running_version = std::string(kAppVersion);
  options.install = find_release_install();
  if (args.size() > 5) {
    const int die_at = std::stoi(args[5]);
    options.after_step = [die_at](InstallStep step) {
      if (static_cast<int>(step) == die_at) ::kill(::getpid(), SIGKILL);
    };
  }
  Updater updater(std::move(options));
  auto offer = updater.check();
  if (!offer) {
    std::fprintf(stderr, "check: %s\n", offer.error().c_str());
    return 2;
  }
  if (*offer == "null") return 3;
  if (auto done = updater.download(1); !done) {
    std::fprintf(stderr, "download: %s\n", done.error().c_str());
    return 4;
  }
  if (auto done = updater.install(1); !done) {
    std::fprintf(stderr, "install: %s\n", done.error().c_str());
    return 5;
  }
  InstanceClaim claim;
  auto restarted = restart_program(claim, restart_program_path(), restart_arguments(args));
  std::fprintf(stderr, "%s\n", restarted.error().c_str());
  return 6;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run_verify(const std::vector<std::string>& args) {
  ReleaseOffer offer;
  offer.signature = file_bytes(args.at(3));
  offer.url = args.at(5);
  offer.version = args.at(6);
  auto verified = verify_release(args.at(2), offer, file_bytes(args.at(4)));
  std::printf("%s\n", verified ? "ok" : verified.error().c_str());
  return verified ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (args.size() >= 2 && args[1] == "version") {
    std::printf("%s\n", std::string(kAppVersion).c_str());
    return 0;
  }
  if (args.size() >= 3 && args[1] == "instance") return run_instance(args);
  if (args.size() >= 5 && args[1] == "update") return run_update(args);
  if (args.size() == 7 && args[1] == "verify") return run_verify(args);
  std::fprintf(stderr,
               "usage: probe version | instance FOLDER | update ENDPOINT CA KEY [STEP] | "
               "verify KEY SIGFILE ARCHIVE URL VERSION\n");
  return 64;
}
