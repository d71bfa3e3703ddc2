#include "main_window.hpp"
#include "shell.hpp"

namespace norvel {

bool dispatch_command(CommandRequest& request) {
  App& app = *request.app;
  if (request.name == "show_main_window") {
    app.spawn([&app, responder = std::make_shared<Responder>(std::move(request.responder))] {
      show_main_window(app);
      responder->resolve("null");
    });
    return true;
  }
  if (request.name == "print_main_window") {
    auto printed = print_main_window(app);
    if (printed) request.responder.resolve("null");
    else request.responder.reject(printed.error());
    return true;
  }
  return false;
}

Expected<void, std::string> setup_shell(App& app) {
  reveal_main_window(app);
  return {};
}

}  // namespace norvel
