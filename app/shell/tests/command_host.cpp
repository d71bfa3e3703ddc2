// The shell's side of the page-and-shell contract test: the program's own
// command handler (handle_command) behind the real configuration, the real
// setup step and the real plug-ins, on the headless backend, reached
// through the page's real bridge script. The page's test
// (app/web/tests/contract) runs its bridge module against it: every command
// the page sends is answered here exactly as the program answers it.
//
// Standard input, one JSON object a line, as the bridge script posts them:
//   {"id":N,"window":"main","cmd":"...","args":"{...}"}   (or "raw":"Base64")
// Standard output, one JSON object a line:
//   {"bridge":{"main":"...","tray":"..."}}   first: the bridge scripts
//   {"id":N,"ok":true,"text":"..."}          a reply: JSON text or an error
// A restart replaces this process with the installation's current program,
// which inherits both streams. The environment names private folders
// (HOME, XDG_*) and, for updates, a test release server
// (e2e/test_release_server.hpp); NORVEL_CONTRACT_WEB_SERVER
// ("127.0.0.1:PORT") sends the page's web-origin requests to a local server
// whose certificate, for the origin's host, NORVEL_E2E_RELEASE_CA signed.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app_config.hpp"
#include "json_text.hpp"
#include "page/page_http_client.hpp"
#include "kavra/json_reader.hpp"
#include "platform/bridge_script.hpp"
#include "updates/process_restart.hpp"
#include "shell.hpp"
#include "single_instance.hpp"
#include "test_release_server.hpp"

namespace norvel {
extern const EmbeddedAssets e2e_assets;
}

using namespace norvel;

namespace {

std::mutex output_mutex;

void write_line(const std::string& line) {
  std::lock_guard lock(output_mutex);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);  // a restart may replace the process at any moment
}

const kavra::json::JsonValue* member(const kavra::json::JsonValue& object, std::string_view name) {
  for (const auto& entry : object.object)
    if (entry.name == name) return &entry.value;
  return nullptr;
}

// The request of one line, as the GTK backend makes it of a posted message.
std::optional<std::pair<std::uint64_t, CommandRequest>> read_request(const std::string& line) {
  kavra::json::JsonValue message;
  std::string error;
  if (!kavra::json::parse_json(line, message, error) || message.type != kavra::json::JsonType::Object)
    return std::nullopt;
  const auto* id = member(message, "id");
  const auto* window = member(message, "window");
  const auto* cmd = member(message, "cmd");
  if (!id || id->type != kavra::json::JsonType::Number || !window || !cmd ||
      cmd->type != kavra::json::JsonType::String)
    return std::nullopt;
  CommandRequest request;
  request.name = cmd->string;
  request.window = window->string;
  if (const auto* args = member(message, "args"); args && args->type == kavra::json::JsonType::String)
    request.json_args = args->string;
  else if (const auto* raw = member(message, "raw"); raw && raw->type == kavra::json::JsonType::String)
    request.raw_bytes = raw->string;
  return std::make_pair(id->number.unsigned_value, std::move(request));
}

}  // namespace

int main(int argc, char** argv) {
  if (!e2e::test_release_settings_complete()) return 2;
  auto backend = std::make_unique<FakeBackend>();
  FakeBackend* fake = backend.get();
  App app(std::move(backend), build_generated_config(e2e_assets), e2e_assets,
          std::vector<std::string>(argv, argv + argc));
  e2e::manage_test_release_server(app);

  if (const char* server = std::getenv("NORVEL_CONTRACT_WEB_SERVER"); server && *server) {
    PageHttpOptions web;
    web.origin = std::string(kWebOrigin);
    web.connect_to = std::string(kWebOrigin.substr(std::string_view("https://").size())) + ":443:" + server;
    if (const char* ca = std::getenv("NORVEL_E2E_RELEASE_CA")) web.ca_file = std::filesystem::path(ca);
    app.manage_new<PageHttpClient>(std::move(web));
  }
  // The instance claim, which a restart gives up, as run() holds it.
  auto claim = std::make_shared<InstanceClaim>();
  if (auto folder = app_data_dir_for(app.config().identifier)) {
    SingleInstance::Outcome outcome;
    claim->instance =
        SingleInstance::acquire({*folder, instance_folder()}, Launch{app.args(), "/"}, [](Launch) {}, outcome);
  }
  app.manage(claim);
  app.set_command_handler(handle_command);
  fake->dialog_answer = [](const std::string&, const std::vector<DialogFilter>&) {
    return std::optional<std::filesystem::path>();  // the user cancels
  };

  const int code = app.run([](App& ready) {
    if (auto done = setup_shell(ready); !done) {
      std::fprintf(stderr, "setup failed: %s\n", done.error().c_str());
      ready.exit(3);
      return;
    }
    JsonText hello;
    hello.begin_object();
    hello.key("bridge").begin_object();
    hello.key("main").string(bridge_script("main"));
    hello.key("tray").string(bridge_script("tray"));
    hello.end_object();
    hello.end_object();
    write_line(hello.take());
    std::thread([&ready] {
      for (std::string line; std::getline(std::cin, line);) {
        auto request = read_request(line);
        if (!request) {
          std::fprintf(stderr, "not a request: %s\n", line.c_str());
          continue;
        }
        const std::uint64_t id = request->first;
        request->second.responder = Responder([id](bool ok, std::string text) {
          JsonText reply;
          reply.begin_object();
          reply.key("id").unsigned_integer(id);
          reply.key("ok").boolean(ok);
          reply.key("text").string(text);
          reply.end_object();
          write_line(reply.take());
        });
        // Commands reach the handler on the main thread, one at a time.
        (void)ready.post([&ready, request = std::make_shared<CommandRequest>(std::move(request->second))] {
          ready.deliver_command(std::move(*request));
        });
      }
      (void)ready.post([&ready] { ready.exit(0); });
    }).detach();
  });
  // As the program ends: without waiting for tasks that may still wait.
  std::fflush(stdout);
  std::_Exit(code);
}
