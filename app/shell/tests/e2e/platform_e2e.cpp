// Drives two real webview windows over the embedded check page and judges
// what their pages report: commands with values and errors, tasks, an event
// sent to one window only, the security policy, WebAssembly, the page
// lookup, navigation kept on our pages, and local storage across runs
// (argument: the run number, which the stored counter must equal).
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "platform.hpp"

namespace norvel {
extern const EmbeddedAssets e2e_assets;
}

using namespace norvel;

namespace {

struct Seen {
  std::map<std::string, std::string> reports;  // window -> report JSON
  std::set<std::string> pinged;
  std::set<std::string> stayed;
  bool pinged_sent = false;
};

WindowConfig check_window(const std::string& label, double x) {
  WindowConfig window;
  window.label = label;
  window.url = "e2e/index.html";
  window.title = "check " + label;
  window.width = 480;
  window.height = 360;
  window.x = x;
  window.y = 40;
  window.visible = true;
  return window;
}

int fail(App& app, const std::string& why) {
  std::fprintf(stderr, "platform e2e: FAILED: %s\n", why.c_str());
  app.exit(1);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int run = argc > 1 ? std::atoi(argv[1]) : 1;
  auto backend = make_gtk_backend(&argc, &argv);
  AppConfig config;
  config.product_name = "Norvel";
  config.identifier = "com.norvel.app";
  config.content_security_policy =
      "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data:; font-src 'self' data:; connect-src 'self'";
  App app(std::move(backend), config, e2e_assets, {});
  auto seen = std::make_shared<Seen>();

  auto judge = [seen, run](App& on) {
    for (const auto& [label, report] : seen->reports) {
      if (report.find("\"ok\":true") == std::string::npos)
        return fail(on, "window " + label + " reported " + report);
    }
    std::string counted = "\"count\":" + std::to_string(run);
    if (seen->reports["one"].find(counted) == std::string::npos)
      return fail(on, "local storage did not hold run " + std::to_string(run) + ": " + seen->reports["one"]);
    if (seen->pinged != std::set<std::string>{"two"})
      return fail(on, "the event reached " + std::to_string(seen->pinged.size()) + " windows, not only two");
    if (seen->stayed != std::set<std::string>{"two"})
      return fail(on, "the page left our pages or did not answer after navigating");
    std::puts("platform e2e: all checks passed");
    on.exit(0);
    return 0;
  };

  app.set_command_handler([seen, judge](CommandRequest& request) {
    App& on = *request.app;
    const std::string args = request.json_args.value_or("");
    if (request.name == "echo") {
      request.responder.resolve(args);
    } else if (request.name == "fail") {
      request.responder.reject("boom");
    } else if (request.name == "slow") {
      on.spawn([responder = std::make_shared<Responder>(std::move(request.responder))] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        responder->resolve("42");
      });
    } else if (request.name == "report") {
      seen->reports[request.window] = args;
      std::printf("platform e2e: %s reported %s\n", request.window.c_str(), args.c_str());
      request.responder.resolve("null");
      if (seen->reports.size() == 2 && !seen->pinged_sent) {
        seen->pinged_sent = true;
        (void)on.emit_to("two", "ping", "{\"n\":7}");
        // Give a stray delivery to window one, and the navigation attempt,
        // time to show before judging.
        std::thread([&on, judge] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2500));
          on.post([&on, judge] { judge(on); });
        }).detach();
      }
    } else if (request.name == "pinged") {
      if (args == "{\"n\":7}") seen->pinged.insert(request.window);
      request.responder.resolve("null");
    } else if (request.name == "stayed") {
      if (args.find("norvel://localhost/") != std::string::npos) seen->stayed.insert(request.window);
      request.responder.resolve("null");
    } else {
      return false;
    }
    return true;
  });

  // A limit for a hang: a loaded machine takes many times a quiet one's few
  // seconds to load the pages, and the script's own limit is longer.
  std::thread([&app] {
    std::this_thread::sleep_for(std::chrono::seconds(300));
    std::fputs("platform e2e: FAILED: timed out waiting for the pages\n", stderr);
    std::fflush(stderr);
    std::_Exit(3);
  }).detach();

  return app.run([](App& ready) {
    // The tray: built from PNG bytes, its image, tooltip and menu texts
    // changed in place; a broken image and an unknown item are refused.
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
        "\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf"
        "\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        69);
    TrayIconSpec tray{"main", png, "today", {{"open", "Open Norvel"}, {"quit", "Quit"}}, false, {}, {}};
    if (!ready.build_tray(tray) || !ready.set_tray_image("main", png) ||
        !ready.set_tray_tooltip("main", "tomorrow") || !ready.set_menu_item_text("quit", "خروج") ||
        ready.set_tray_image("main", "not a png") || ready.set_menu_item_text("gone", "x") ||
        ready.build_tray(tray)) {
      fail(ready, "the tray hooks misbehaved");
      return;
    }
    for (auto [label, x] : {std::pair{"one", 20.0}, std::pair{"two", 520.0}}) {
      auto built = ready.build_window(check_window(label, x));
      if (!built) {
        fail(ready, "window " + std::string(label) + ": " + built.error());
        return;
      }
    }
  });
}
