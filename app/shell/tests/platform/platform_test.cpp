// The window framework through its fake backend: states, named locks,
// the main thread, the command channel, the page lookup and the main window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "../fake_shell_app.hpp"
#include "main_window.hpp"
#include "platform.hpp"
#include "platform/bridge_script.hpp"

using namespace norvel;
using ::testing::ElementsAre;

namespace {

using Harness = norvel::testing::FakeApp;

struct Counter {
  int value = 0;
};

}  // namespace

TEST(AppStates, RegisteredOnceAndTheFirstValueStays) {
  Harness h;
  EXPECT_EQ(h.app->try_state<Counter>(), nullptr);
  EXPECT_TRUE(h.app->manage_new<Counter>(Counter{1}));
  EXPECT_FALSE(h.app->manage_new<Counter>(Counter{2}));
  EXPECT_EQ(h.app->state<Counter>().value, 1);
}

TEST(AppStatesDeathTest, AMissingStateStopsTheProgramNamingIt) {
  EXPECT_EXIT(
      {
        Harness h;
        h.app->state<Counter>();
      },
      ::testing::ExitedWithCode(101), "state not managed: .*Counter");
}

TEST(NamedMutexDeathTest, PoisoningIsNeverClearedAndNamesTheLock) {
  EXPECT_EXIT(
      {
        NamedMutex<int> lock("shell state lock", 0);
        std::thread([&] {
          try {
            auto guard = lock.lock();
            *guard = 1;
            throw std::runtime_error("failed half-way");
          } catch (...) {
          }
        }).join();
        auto again = lock.lock();  // stops here
        std::fputs("survived\n", stderr);
      },
      ::testing::ExitedWithCode(101), "^shell state lock\n$");
}

TEST(NamedMutex, AGuardThatEndsNormallyLeavesTheLockUsable) {
  NamedMutex<std::vector<int>> lock("ledger lock");
  { lock.lock()->push_back(1); }
  { lock.lock()->push_back(2); }
  EXPECT_THAT(*lock.lock(), ElementsAre(1, 2));
}

TEST(MainThread, PostedJobsRunOnTheMainThreadInOrder) {
  Harness h;
  std::vector<int> order;
  std::thread worker([&] {
    EXPECT_FALSE(h.app->on_main_thread());
    h.app->post([&] { order.push_back(1); EXPECT_TRUE(h.app->on_main_thread()); });
    h.app->post([&] { order.push_back(2); });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(h.fake->run_pending(), 2u);
  EXPECT_THAT(order, ElementsAre(1, 2));
}

TEST(MainThread, RunOnMainWaitsForTheMainThreadsAnswer) {
  Harness h;
  std::atomic<int> answer{0};  // read here while the worker writes it
  norvel::testing::LoopSideThread worker(*h.fake, [&] { answer = h.app->run_on_main<int>([] { return 7; }, -1); });
  ASSERT_TRUE(h.fake->run_until([&] { return answer != 0; }));
  worker.join();
  EXPECT_EQ(answer.load(), 7);
  EXPECT_EQ(h.app->run_on_main<int>([] { return 8; }, -1), 8);  // on the main thread: at once
}

// A test whose wait fails turns the loop no more: a thread of it that then
// asks the main thread is answered "stopped" and can be joined. What was
// queued before still ran in the wait.
TEST(MainThread, AFailedWaitEndsTheLoopSoNoThreadWaitsForIt) {
  Harness h;
  std::atomic<bool> ask{false};
  std::atomic<int> queued_answer{0}, later_answer{0};
  norvel::testing::LoopSideThread queued(*h.fake, [&] { queued_answer = h.app->run_on_main<int>([] { return 7; }, -1); });
  norvel::testing::LoopSideThread later(*h.fake, [&] {
    while (!ask) std::this_thread::yield();
    later_answer = h.app->run_on_main<int>([] { return 8; }, -1);
  });
  ASSERT_TRUE(norvel::testing::eventually([&] { return h.fake->queued_jobs() == 1; }));
  EXPECT_FALSE(h.fake->run_until([] { return false; }, std::chrono::milliseconds(1)));
  ask = true;
  ASSERT_TRUE(norvel::testing::eventually([&] { return queued.finished() && later.finished(); }));
  EXPECT_EQ(queued_answer.load(), 7);
  EXPECT_EQ(later_answer.load(), -1);
  EXPECT_FALSE(h.app->post([] {}));
}

TEST(Commands, EachRequestIsAnsweredExactlyOnce) {
  Harness h;
  h.app->set_command_handler([](CommandRequest& request) {
    if (request.name == "twice") {
      request.responder.resolve("1");
      request.responder.resolve("2");
      request.responder.reject("3");
      return true;
    }
    if (request.name == "dropped") return true;  // the responder dies unanswered
    if (request.name == "later") {
      request.app->spawn([responder = std::make_shared<Responder>(std::move(request.responder))] {
        responder->resolve("{\"done\":true}");
      });
      return true;
    }
    return false;
  });
  auto twice = h.fake->wait(h.fake->invoke(*h.app, "main", "twice", "{}"));
  EXPECT_TRUE(twice.ok);
  EXPECT_EQ(twice.text, "1");
  EXPECT_EQ(twice.answers, 1);

  auto dropped = h.fake->wait(h.fake->invoke(*h.app, "main", "dropped", "{}"));
  EXPECT_FALSE(dropped.ok);
  EXPECT_EQ(dropped.answers, 1);

  auto later = h.fake->wait(h.fake->invoke(*h.app, "tray", "later", "{}"));
  EXPECT_TRUE(later.ok);
  EXPECT_EQ(later.text, "{\"done\":true}");

  auto unknown = h.fake->wait(h.fake->invoke(*h.app, "main", "open_Day", "{}"));
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.text, "Command open_Day not found");
}

TEST(Events, ReachAllWindowsOrOnlyTheOneNamed) {
  Harness h;
  WindowConfig second = h.app->config().windows.front();
  second.label = "tray";
  ASSERT_TRUE(h.app->build_window(h.app->config().windows.front()));
  ASSERT_TRUE(h.app->build_window(second));
  ASSERT_TRUE(h.app->emit_to("main", "open-day", "2460000"));
  ASSERT_TRUE(h.app->emit_all("package-installed", "null"));
  using Event = std::pair<std::string, std::string>;
  EXPECT_THAT(h.fake->windows["main"].events,
              ElementsAre(Event{"open-day", "2460000"}, Event{"package-installed", "null"}));
  EXPECT_THAT(h.fake->windows["tray"].events, ElementsAre(Event{"package-installed", "null"}));
  EXPECT_FALSE(h.app->emit_to("gone", "open-day", "1"));
}

TEST(Windows, OneWindowPerLabelAndHandlesFailOnceItIsGone) {
  Harness h;
  const auto& entry = h.app->config().windows.front();
  auto window = h.app->build_window(entry);
  ASSERT_TRUE(window);
  EXPECT_FALSE(h.app->build_window(entry));
  EXPECT_EQ(*window->scale_factor(), 1.0);
  ASSERT_TRUE(window->set_position({10, 20}));
  EXPECT_EQ(*window->outer_position(), (Position{10, 20}));
  EXPECT_EQ(h.app->available_monitors().size(), 1u);
  ASSERT_TRUE(window->destroy());
  EXPECT_FALSE(h.app->get_window("main"));
  EXPECT_EQ(window->show().error(), "window not found");
}

TEST(MainWindow, RevealBuildsShowsAndFocusesFromTheEntry) {
  Harness h;
  reveal_main_window(*h.app);
  auto& window = h.fake->windows.at("main");
  EXPECT_EQ(window.config.width, 1100);
  EXPECT_EQ(window.config.min_height, 520);
  EXPECT_TRUE(window.visible);
  EXPECT_TRUE(window.focused);
  EXPECT_THAT(h.fake->operations,
              ElementsAre("create main", "unminimize main", "show main", "focus main"));

  window.minimized = true;
  window.visible = false;
  reveal_main_window(*h.app);
  EXPECT_FALSE(window.minimized);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(h.fake->windows.size(), 1u);
}

TEST(MainWindow, RevealFromATaskRunsOnTheMainThread) {
  Harness h;
  std::atomic<bool> done = false;
  h.app->spawn([&] {
    show_main_window(*h.app);
    done = true;
  });
  ASSERT_TRUE(h.fake->run_until([&] { return done.load(); }));
  EXPECT_TRUE(h.fake->windows.at("main").visible);
}

TEST(MainWindow, FailuresAreDroppedAndEveryRequestIsStillMade) {
  Harness h;
  h.fake->failing = {"create main"};
  reveal_main_window(*h.app);
  EXPECT_TRUE(h.fake->windows.empty());

  h.fake->failing = {"unminimize main", "show main"};
  reveal_main_window(*h.app);
  EXPECT_THAT(h.fake->operations, ElementsAre("create main", "create main", "unminimize main",
                                              "show main", "focus main"));

  AppConfig without_main = build_generated_config(e2e_assets);
  without_main.windows.front().label = "Main";
  Harness other(without_main);
  reveal_main_window(*other.app);
  EXPECT_TRUE(other.fake->windows.empty());
}

TEST(MainWindow, PrintNeedsTheMainWindowAndNeverBuildsIt) {
  Harness h;
  EXPECT_EQ(print_main_window(*h.app).error(), "no main window");
  EXPECT_TRUE(h.fake->windows.empty());
  reveal_main_window(*h.app);
  EXPECT_TRUE(print_main_window(*h.app));
  EXPECT_EQ(h.fake->windows.at("main").prints, 1);
}

TEST(EmbeddedPage, LookupFollowsTheFallbackOrder) {
  struct Case {
    std::string request, served;
  };
  for (const auto& [request, served] : std::vector<Case>{
           {"/", "/index.html"},
           {"", "/index.html"},
           {"/index.html", "/index.html"},
           {"/tray", "/index.html"},
           {"/settings/", "/index.html"},
           {"/e2e", "/e2e/index.html"},
           {"/e2e/", "/e2e/index.html"},
           {"/e2e/index", "/e2e/index.html"},
           {"/e2e/add.wasm", "/e2e/add.wasm"},
           {"e2e/e2e.js", "/e2e/e2e.js"},
           {"/e2e/missing.js", "/index.html"},
       }) {
    auto answer = serve_asset(e2e_assets, kContentSecurityPolicy, request);
    ASSERT_TRUE(answer) << request;
    EXPECT_EQ(answer->path, served) << request;
  }
}

TEST(EmbeddedPage, MediaTypesAndThePolicyOfHtmlAnswers) {
  auto wasm = serve_asset(e2e_assets, kContentSecurityPolicy, "/e2e/add.wasm");
  ASSERT_TRUE(wasm);
  EXPECT_EQ(wasm->mime_type, "application/wasm");
  EXPECT_EQ(wasm->bytes.substr(0, 4), std::string("\0asm", 4));
  EXPECT_FALSE(wasm->content_security_policy);
  EXPECT_EQ(mime_type_for("/_app/immutable/entry/start.BxQ2.js"), "text/javascript");
  EXPECT_EQ(mime_type_for("/data/events.json"), "application/json");
  EXPECT_EQ(mime_type_for("/favicon.svg"), "image/svg+xml");
  EXPECT_EQ(mime_type_for("/fonts/material-symbols-outlined.ttf"), "font/ttf");
  EXPECT_EQ(mime_type_for("/LICENSE"), "application/octet-stream");

  auto page = serve_asset(e2e_assets, kContentSecurityPolicy, "/e2e/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->mime_type, "text/html");
  const std::string& policy = *page->content_security_policy;
  // Every script file's hash, and this document's inline script, join script-src.
  auto script_src = policy.substr(policy.find("script-src"));
  script_src = script_src.substr(0, script_src.find(';'));
  ASSERT_EQ(e2e_assets.script_hashes.size(), 2u);  // e2e.js and placeholder.js
  for (auto hash : e2e_assets.script_hashes)
    EXPECT_NE(script_src.find(hash), std::string::npos);
  // The inline script of /e2e/index.html, with its line breaks and indentation.
  EXPECT_NE(script_src.find("'sha256-"), std::string::npos);
  auto index_policy = *serve_asset(e2e_assets, kContentSecurityPolicy, "/")->content_security_policy;
  EXPECT_NE(policy, index_policy);  // each document lists its own inline scripts
  EXPECT_EQ(policy.rfind("default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-", 0), 0u);
}

TEST(EmbeddedPage, ACorruptStreamIsNotServed) {
  const unsigned char junk[] = {1, 2, 3};
  EXPECT_FALSE(brotli_decompress(junk, 3));
  auto good = serve_asset(e2e_assets, "", "/e2e/add.wasm");
  ASSERT_TRUE(good);
  // A stream that decodes to another size than recorded is refused.
  const EmbeddedFile& file = *std::find_if(e2e_assets.files.begin(), e2e_assets.files.end(),
                                           [](const EmbeddedFile& f) { return f.path == "/e2e/add.wasm"; });
  EXPECT_FALSE(brotli_decompress(file.brotli, file.size + 1));
  EXPECT_TRUE(brotli_decompress(file.brotli, file.size));
}

TEST(AppDataDir, XdgDataHomeElseHomeLocalShare) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const char* saved_xdg = std::getenv("XDG_DATA_HOME");
  const char* saved_home = std::getenv("HOME");
  std::string keep_xdg = saved_xdg ? saved_xdg : "", keep_home = saved_home ? saved_home : "";
  for (const auto& c : std::vector<Case>{
           {"/x/data", "/home/u", "/x/data/com.norvel.app"},
           {nullptr, "/home/u", "/home/u/.local/share/com.norvel.app"},
           {"", "/home/u", "/home/u/.local/share/com.norvel.app"},
           {"relative/data", "/home/u", "/home/u/.local/share/com.norvel.app"},
           {nullptr, nullptr, std::nullopt},
       }) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
    if (c.home) setenv("HOME", c.home, 1); else unsetenv("HOME");
    auto found = app_data_dir_for("com.norvel.app");
    EXPECT_EQ(found ? std::optional(found->string()) : std::nullopt, c.expected);
  }
  if (saved_xdg) setenv("XDG_DATA_HOME", keep_xdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (saved_home) setenv("HOME", keep_home.c_str(), 1); else unsetenv("HOME");
}

TEST(ConfigThread, BuildsOnAnEightMebibyteStackOrReportsAPanic) {
  auto built = build_on_thread(8 * 1024 * 1024, [] {
    // Uses more stack than a default thread gives on some systems.
    volatile char deep[6 * 1024 * 1024];
    deep[0] = 1;
    deep[sizeof deep - 1] = 2;
    AppConfig config = build_generated_config(e2e_assets);
    config.description = std::to_string(deep[0] + deep[sizeof deep - 1]);
    return config;
  });
  ASSERT_TRUE(built);
  EXPECT_EQ(built->description, "3");
  EXPECT_EQ(built->windows.size(), 1u);
  auto panicked = build_on_thread(8 * 1024 * 1024, []() -> AppConfig { throw std::runtime_error("x"); });
  ASSERT_FALSE(panicked);
  EXPECT_EQ(panicked.error(), BuildThreadError::Panic);
}

TEST(Bridge, StringsCrossIntoScriptsEscaped) {
  EXPECT_EQ(js_string_literal("a\"b\\c\n</script>"), "\"a\\\"b\\\\c\\n</script>\"");
  EXPECT_EQ(js_string_literal(std::string("\x01\x7f", 2)), "\"\\u0001\x7f\"");
  EXPECT_EQ(js_string_literal("\xE2\x80\xA8|\xE2\x80\xA9|نورول"), "\"\\u2028|\\u2029|نورول\"");
  EXPECT_EQ(event_script("open-day", "2460000"),
            "window.__NORVEL__&&window.__NORVEL__.deliver(\"open-day\",\"2460000\");");
}
