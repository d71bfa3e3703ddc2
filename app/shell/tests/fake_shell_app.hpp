// The App as the headless tests start it: on the fake backend, with the
// check page and the configuration generated from it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_config.hpp"
#include "shell.hpp"
#include "shell_services.hpp"
#include "waiting.hpp"

namespace norvel {
extern const EmbeddedAssets e2e_assets;
}

namespace norvel::testing {

// The App and its fake backend, which the test drives and inspects.
struct FakeApp {
  FakeBackend* fake;  // owned by `app`
  std::unique_ptr<App> app;

  explicit FakeApp(AppConfig config = build_generated_config(e2e_assets))
      : FakeApp(std::make_unique<FakeBackend>(), std::move(config)) {}

 private:
  FakeApp(std::unique_ptr<FakeBackend> backend, AppConfig config)
      : fake(backend.get()),
        app(std::make_unique<App>(std::move(backend), std::move(config), e2e_assets,
                                  std::vector<std::string>{"norvel"})) {}
};

// The shell's commands, as setup plugs them in: the dispatcher, the shell
// state, the pending day and the hooks.
inline void manage_shell_commands(App& app, ShellState state = {}) {
  app.set_command_handler(dispatch_command);
  app.manage_new<Store>(std::nullopt, std::move(state));
  app.manage_new<PendingDay>();
  app.manage_new<ShellServices>();
}

}  // namespace norvel::testing
