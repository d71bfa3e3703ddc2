// The App's background threads through the fake backend: a destroyed App or
// an ended event loop stops, wakes and joins them at once, none turns again
// afterwards, and a thread that waits for the main thread is answered
// "stopped" instead of waiting for ever. The shell's own loops (tray
// refresh, pop-over reaper, reminders, package update) end with the App.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "fake_shell_app.hpp"
#include "tray/notifier.hpp"
#include "packages/package_service.hpp"
#include "tray/tray.hpp"

using namespace norvel;
using namespace std::chrono_literals;

namespace {

using norvel::testing::eventually;
using norvel::testing::LoopSideThread;

// Far longer than any test: a loop still waiting when the App goes shows
// up as a destruction that does not come back.
constexpr auto kLongWait = 1h;
// What "at once" allows on a loaded machine; a hang takes kLongWait.
constexpr auto kPrompt = norvel::testing::kWaitLimit;

struct Harness : norvel::testing::FakeApp {
  // Destroys the App; gives how long that took.
  std::chrono::steady_clock::duration destroy() {
    const auto start = std::chrono::steady_clock::now();
    app.reset();
    return std::chrono::steady_clock::now() - start;
  }
};

}  // namespace

TEST(BackgroundThreads, DestroyingTheAppWakesAndJoinsEveryLoop) {
  Harness h;
  std::atomic<int> returned{0};
  for (int i = 0; i < 3; ++i)
    h.app->start_background([&returned](App& app) {
      while (app.wait_while_running(kLongWait)) {
      }
      ++returned;
    });
  EXPECT_LT(h.destroy(), kPrompt);
  EXPECT_EQ(returned.load(), 3);  // joined: every loop had returned when the destructor did
}

TEST(BackgroundThreads, NoTurnRunsOnceTheAppIsGone) {
  Harness h;
  std::atomic<int> turns{0};
  h.app->start_background([&turns](App& app) {
    while (app.wait_while_running(1ms)) ++turns;
  });
  ASSERT_TRUE(eventually([&] { return turns.load() >= 3; }));
  h.destroy();
  const int at_destruction = turns.load();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(turns.load(), at_destruction);
}

TEST(BackgroundThreads, AJobForTheMainThreadDroppedAtTheEndAnswersStopped) {
  Harness h;
  std::atomic<bool> job_ran{false};
  std::atomic<int> answer{0};
  h.app->start_background([&](App& app) {
    answer = app.run_on_main<int>(
        [&job_ran] {
          job_ran = true;
          return 1;
        },
        -1);
  });
  // The job is queued; the test never runs the main thread's jobs.
  ASSERT_TRUE(eventually([&] { return h.fake->queued_jobs() == 1; }));
  EXPECT_LT(h.destroy(), kPrompt);
  EXPECT_EQ(answer.load(), -1);
  EXPECT_FALSE(job_ran.load());
}

TEST(BackgroundThreads, ASaveDialogDroppedAtTheEndAnswersNoFile) {
  Harness h;
  h.fake->dialog_answer = [](const std::string&, const std::vector<DialogFilter>&) {
    return std::optional<std::filesystem::path>("/tmp/chosen.ics");
  };
  std::optional<std::filesystem::path> chosen("not answered");
  LoopSideThread asking(*h.fake, [&] { chosen = h.app->save_dialog("year.ics", {}); });
  ASSERT_TRUE(eventually([&] { return h.fake->queued_jobs() == 1; }));
  h.fake->stop_posts();
  ASSERT_TRUE(eventually([&] { return asking.finished(); }));
  asking.join();
  EXPECT_EQ(chosen, std::nullopt);
  EXPECT_FALSE(h.app->post([] {}));  // later jobs are refused
}

TEST(BackgroundThreads, TheEndOfTheEventLoopStopsThemAndNoneStartsAfter) {
  Harness h;
  std::atomic<bool> returned{false};
  int code = h.app->run([&returned](App& app) {
    app.start_background([&returned](App& on) {
      while (on.wait_while_running(kLongWait)) {
      }
      returned = true;
    });
    app.exit(7);
  });
  EXPECT_EQ(code, 7);
  EXPECT_TRUE(returned.load());  // joined before run() returned
  EXPECT_TRUE(h.app->stopping());
  EXPECT_FALSE(h.app->wait_while_running(kLongWait));

  std::atomic<bool> late_ran{false};
  h.app->start_background([&late_ran](App&) { late_ran = true; });
  h.destroy();
  EXPECT_FALSE(late_ran.load());
}

TEST(BackgroundThreads, TheShellsLoopsEndWithTheApp) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("norvel-background-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    Harness h;
    App& app = *h.app;
    app.manage_new<Store>(std::nullopt, ShellState{});
    app.manage_new<PendingDay>();
    app.manage_new<ShellServices>();
    ASSERT_TRUE(setup_tray(app, std::nullopt));  // the 30-second tray refresh
    hide_popover(app);                           // the 60-second reaper
    start_reminder_service(app, folder, ShellState{});  // the 30-second reminder check
    PackageServiceConfig packages;
    packages.base_url = "https://localhost:1/v1";
    packages.first_delay = 1h;
    app.manage_new<PackageServiceConfig>(std::move(packages));
    start_package_service(app);  // the daily package check
    EXPECT_LT(h.destroy(), kPrompt);
  }
  std::filesystem::remove_all(folder);
}
