#include <cstdio>

#include "app_config.hpp"
#include "main_window.hpp"
#include "shell.hpp"

namespace norvel {

int run(int argc, char** argv, const EmbeddedAssets& assets) {
  std::vector<std::string> args(argv, argv + argc);
  auto backend = make_gtk_backend(&argc, &argv);

  constexpr std::size_t kConfigStack = 8 * 1024 * 1024;
  auto config = build_on_thread(kConfigStack, [&assets] { return build_generated_config(assets); });
  if (!config) {
    if (config.error() == BuildThreadError::Spawn) fatal("unable to create thread with 8MiB stack");
    std::fputs("the generated configuration panicked during creation\n", stderr);
    return 101;
  }
  App app(std::move(backend), std::move(*config), assets, std::move(args));
  app.set_command_handler(dispatch_command);
  return app.run([](App& ready) {
    auto done = setup_shell(ready);
    if (!done) {
      std::fprintf(stderr, "error while running the Norvel setup step: %s\n", done.error().c_str());
      ready.exit(1);
    }
  });
}

}  // namespace norvel
