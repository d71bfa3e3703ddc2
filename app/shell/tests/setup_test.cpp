// The setup step through the fake backend: the stored state reaches the
// tray and the reminder service, the window shows or stays hidden, and a
// missing data folder stops the step after the tray is up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "app_config.hpp"
#include "kavra/prepared_event_set.hpp"
#include "tray/notifier.hpp"
#include "page_background.hpp"
#include "shell.hpp"
#include "shell_services.hpp"
#include "state/unsaved_rescue.hpp"
#include "tray/tray.hpp"

namespace norvel {
extern const EmbeddedAssets e2e_assets;
}

using namespace norvel;

namespace {

// One start of the program over a private data folder. The environment
// names the folder only while the step runs, and is put back after.
struct Start {
  FakeBackend* fake;
  std::unique_ptr<App> app;
  std::filesystem::path home;
  std::filesystem::path folder;  // the app-data folder

  explicit Start(std::vector<std::string> args = {"norvel"}) {
    auto backend = std::make_unique<FakeBackend>();
    fake = backend.get();
    fake->local = {2027, 2, 10, 21, 30, 0};  // eve of 22 Bahman 1405, a day off in Iran
    auto config = build_generated_config(e2e_assets);
    char pattern[] = "/tmp/norvel-setup-XXXXXX";
    home = ::mkdtemp(pattern);
    folder = home / "data" / config.identifier;
    app = std::make_unique<App>(std::move(backend), std::move(config), e2e_assets, std::move(args));
    app->set_command_handler(dispatch_command);
  }
  ~Start() {
    app.reset();  // its threads end before the folder goes
    std::filesystem::remove_all(home);
  }
  void write(const std::string& name, std::string_view text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  Expected<void, std::string> setup(bool with_data_folder = true) {
    const std::string saved_data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (with_data_folder) {
      ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
      ::unsetenv("HOME");
    }
    auto done = setup_shell(*app);
    if (saved_data.empty()) ::unsetenv("XDG_DATA_HOME");
    else ::setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
    if (!saved_home.empty()) ::setenv("HOME", saved_home.c_str(), 1);
    return done;
  }
  bool window_shown() { return fake->windows.count("main") && fake->windows.at("main").visible; }
};

}  // namespace

TEST(SetupStep, StoredStateReachesTheReminderServiceWhichFollowsIranWithoutGroups) {
  Start start;
  // No groups stored: the picks are ignored and the group "iran" followed.
  start.write("shell-state.json",
              R"({"notifications":{"holidays":true,"holidayTime":"21:00","festivals":false,"personal":true,"locale":"en"},)"
              R"("personal":[["p1","Call home","gregorian",2,10,2020,"yearly",true,"08:00"]],"picks":["nowruz"]})");
  start.write("notified.json", R"({"h:revolution-day@2461448":1})");  // not an array: an empty ledger
  ASSERT_TRUE(start.setup());

  Notifier& notifier = start.app->state<Notifier>();
  EXPECT_EQ(notifier.ledger_path, start.folder / "notified.json");
  EXPECT_TRUE(notifier.ledger.lock()->empty());
  EXPECT_EQ(notifier.source.lock()->groups, std::nullopt);
  EXPECT_TRUE(notifier.source.lock()->picks.empty());
  ASSERT_TRUE(*notifier.prefs.lock());
  EXPECT_EQ((*notifier.prefs.lock())->holidayTime, "21:00");
  ASSERT_EQ(notifier.personal.lock()->size(), 1u);

  ::testing::internal::CaptureStderr();
  check_reminders(notifier, *start.app);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(start.fake->notifications,
            (std::vector<std::pair<std::string, std::string>>{
                {"Tomorrow is Victory of the Islamic Revolution", "22 Bahman \u00B7 Thursday, February 11"},
                {"Today: Call home", "21 Bahman"}}));
  // The ledger that did not read is kept aside before the first save.
  EXPECT_NE(said.find((start.folder / "notified.json").string()), std::string::npos) << said;
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(start.folder))
    if (entry.path().filename().string().starts_with("notified.json.unreadable-")) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream copy(kept[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), R"({"h:revolution-day@2461448":1})");
  EXPECT_TRUE(start.window_shown());
  EXPECT_TRUE(start.fake->tray);
}

// Without an installed package the service builds its set from the
// built-in data where the program holds it, not from a copy that would
// stay in the heap for the whole run.
TEST(SetupStep, WithoutAPackageTheReminderServiceReadsTheProgramsOwnBuiltInData) {
  Start start;
  ASSERT_TRUE(start.setup());
  Notifier& notifier = start.app->state<Notifier>();
  const std::string_view text = notifier.source.lock()->text;
  const std::string_view builtin = kavra::builtin_events_text();
  EXPECT_EQ(text.size(), builtin.size());
  EXPECT_EQ(static_cast<const void*>(text.data()), static_cast<const void*>(builtin.data()));
}

TEST(SetupStep, StoredEmptyGroupsFollowNoGroup) {
  Start start;
  start.write("shell-state.json",
              R"({"notifications":[true,"21:00",true,false,"en"],"groups":[],"picks":["revolution-day"]})");
  ASSERT_TRUE(start.setup());
  Notifier& notifier = start.app->state<Notifier>();
  EXPECT_EQ(notifier.source.lock()->groups, std::vector<std::string>{});
  EXPECT_EQ(notifier.source.lock()->picks, std::vector<std::string>{"revolution-day"});
  // A picked event is no day off, so no holiday reminder is due.
  check_reminders(notifier, *start.app);
  EXPECT_TRUE(start.fake->notifications.empty());
}

// What a stop kept in the runtime folder: made again on the state file it
// was made on, written, and the kept file removed; a kept file open to
// other users is not read, and stderr says so. Where the save still fails,
// the changes made again are the user's that the file lacks: what the quit
// question names and another stop keeps, and the kept file stays.
TEST(SetupStep, ChangesAStopKeptAreMadeAgainOnTheirFileAndAFileOpenToOthersIsNotRead) {
  enum class Case { OpenToOthers, Written, SaveStillFails };
  for (const Case c : {Case::OpenToOthers, Case::Written, Case::SaveStillFails}) {
    const bool private_file = c != Case::OpenToOthers;
    Start start;
    start.write("shell-state.json", R"({"personal":[["a","Alpha","gregorian",2,10,2027,"once",false,"09:00"],)"
                                    R"(["c","Charlie","gregorian",2,10,2027,"once",false,"09:00"]]})");
    const std::string saved_runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    ::setenv("XDG_RUNTIME_DIR", (start.home / "run").c_str(), 1);
    std::filesystem::create_directories(start.home / "run");
    const auto rescue = rescue_file_for(start.folder);
    ASSERT_TRUE(rescue);
    KeptChanges kept;
    kept.made_on = {true, file_identity(start.folder / "shell-state.json")};
    kept.personal.added = {{"d", "Delta", "gregorian", 2, 10, 2027, "once", false, "09:00", {}}};
    kept.personal.deleted = {{"c", "Charlie"}};
    kept.settings = {"widget_theme"};
    kept.settings_values.widget_theme = "dark";
    kept.shown = {"p:d@2461447"};
    ASSERT_TRUE(write_kept_changes(*rescue, kept));
    if (!private_file) ::chmod(rescue->c_str(), 0644);
    if (c == Case::SaveStillFails) std::filesystem::create_directories(start.folder / "shell-state.tmp" / "in-the-way");
    ::testing::internal::CaptureStderr();
    const auto done = start.setup();
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (saved_runtime.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
    ASSERT_TRUE(done);
    const auto state = start.app->state<Store>().snapshot();
    std::vector<std::string> titles;
    for (const auto& event : state.personal) titles.push_back(event.title);
    if (!private_file) {
      EXPECT_NE(said.find("are not read: it is open to other users (mode 0644)"), std::string::npos) << said;
      EXPECT_EQ(titles, (std::vector<std::string>{"Alpha", "Charlie"}));
      EXPECT_TRUE(std::filesystem::exists(*rescue)) << "not the program's to remove";
      continue;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Alpha", "Delta"}));
    EXPECT_EQ(state.widget_theme, "dark");
    EXPECT_TRUE(start.app->state<Store>().personal().rescued.empty());
    if (c == Case::SaveStillFails) {
      const auto unwritten = start.app->state<Store>().unwritten();
      EXPECT_EQ(unwritten.personal, kept.personal);
      EXPECT_EQ(unwritten.settings, kept.settings);
      EXPECT_EQ(unwritten.file.identity, kept.made_on.file);
      EXPECT_TRUE(std::filesystem::exists(*rescue));
      continue;
    }
    EXPECT_EQ(load_shell_state(start.folder / "shell-state.json"), state);
    EXPECT_FALSE(std::filesystem::exists(*rescue));
    auto ledger = *start.app->state<Notifier>().ledger.lock();
    EXPECT_EQ(std::vector<std::string>(ledger.begin(), ledger.end()), kept.shown);
  }
}

TEST(SetupStep, TheStoredLanguageReachesTheWebViewsAndNoneLeavesTheSystemsLanguages) {
  Start persian;
  persian.write("shell-state.json", R"({"locale":"fa"})");
  ASSERT_TRUE(persian.setup());
  EXPECT_EQ(persian.fake->page_languages, std::vector<std::string>{"fa"});

  Start first_run;
  ASSERT_TRUE(first_run.setup());
  EXPECT_TRUE(first_run.fake->page_languages.empty());
}

// The colours a window shows before its page paints are the page's own
// background tokens, as its style sheet defines them for each theme.
TEST(PageBackground, IsThePageStyleSheetsBackgroundInEachTheme) {
  std::ifstream file(std::filesystem::path(NORVEL_WEB_DIR) / "lib" / "app.css");
  ASSERT_TRUE(file) << "no style sheet";
  const std::string css((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto token = [&](const std::string& role) -> std::uint32_t {
    const std::string start = "--nv-bg: var(--nv-u-bg-" + role + ", #";
    const auto at = css.find(start);
    if (at == std::string::npos) return 0x1000000;  // no such colour
    return static_cast<std::uint32_t>(std::stoul(css.substr(at + start.size(), 6), nullptr, 16));
  };
  EXPECT_EQ(token("l"), kPageBackgroundLight);
  EXPECT_EQ(token("d"), kPageBackgroundDark);
}

// The main window is built in the page's own background and direction, read
// from the stored state, so that its first frame is the theme's colour.
TEST(SetupStep, TheMainWindowStartsInTheStoredThemesBackgroundAndTheLanguagesDirection) {
  struct Case {
    const char* state;  // none: no "shell-state.json"
    PageTheme theme;
    std::optional<bool> right_to_left;
  };
  const Case cases[] = {
      {R"({"locale":"fa","widget_theme":"dark"})", PageTheme::dark, true},
      {R"({"locale":"en","widget_theme":"light"})", PageTheme::light, false},
      {R"({"widget_theme":"system"})", PageTheme::system, std::nullopt},
      {R"({"widget_theme":"sepia"})", PageTheme::system, std::nullopt},
      {nullptr, PageTheme::system, std::nullopt},
  };
  for (const Case& c : cases) {
    Start start;
    if (c.state) start.write("shell-state.json", c.state);
    ASSERT_TRUE(start.setup());
    const std::string name = c.state ? c.state : "no state";
    ASSERT_TRUE(start.fake->windows.count("main")) << name;
    const auto& background = start.fake->windows.at("main").background;
    ASSERT_TRUE(background) << name << ": built before its background was known";
    EXPECT_EQ(*background, (PageBackground{kPageBackgroundLight, kPageBackgroundDark, c.theme})) << name;
    EXPECT_EQ(start.fake->default_right_to_left, c.right_to_left) << name;
  }
}

TEST(SetupStep, HiddenOnlyWithTheFlagAndStartMinimizedNotFalse) {
  struct Case {
    std::vector<std::string> args;
    const char* state;  // none: no "shell-state.json"
    bool shown;
  };
  const Case cases[] = {
      {{"norvel", "--hidden"}, nullptr, false},
      {{"norvel"}, nullptr, true},
      {{"norvel", "--hidden"}, R"({"start_minimized":false})", true},
      {{"norvel", "--hidden"}, R"({"start_minimized":true})", false},
      {{"norvel"}, R"({"start_minimized":true})", true},
      {{"norvel", "--Hidden"}, nullptr, true},
  };
  for (const Case& c : cases) {
    Start start(c.args);
    if (c.state) start.write("shell-state.json", c.state);
    ASSERT_TRUE(start.setup());
    EXPECT_EQ(start.window_shown(), c.shown) << c.args.back() << " " << (c.state ? c.state : "no state");
    EXPECT_TRUE(start.app->try_state<Notifier>());
  }
}

// The main window's page loads while the tray and the services are set up:
// its window is built before the tray, after the stored language is set.
TEST(SetupStep, TheMainWindowIsBuiltBeforeTheTrayInItsStoredLanguage) {
  Start start;
  start.write("shell-state.json", R"({"locale":"fa"})");
  ASSERT_TRUE(start.setup());
  const auto& done = start.fake->operations;
  const auto window = std::find(done.begin(), done.end(), "create main");
  const auto tray = std::find(done.begin(), done.end(), "tray main");
  ASSERT_NE(window, done.end());
  ASSERT_NE(tray, done.end());
  EXPECT_LT(window, tray);
  EXPECT_EQ(start.fake->page_languages, std::vector<std::string>{"fa"});
  EXPECT_TRUE(start.window_shown());
}

TEST(SetupStep, NoDataFolderStopsTheStepAfterTheTray) {
  Start start;
  auto done = start.setup(false);
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "no data folder");
  EXPECT_TRUE(start.fake->tray);
  EXPECT_TRUE(start.app->try_state<TrayState>());
  EXPECT_FALSE(start.app->try_state<Notifier>());
  EXPECT_FALSE(start.window_shown());
}
