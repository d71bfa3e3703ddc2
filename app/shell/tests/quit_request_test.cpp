#include "quit_request.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "captured_stderr.hpp"
#include "fake_shell_app.hpp"
#include "small_disk.hpp"
#include "state/state_test_files.hpp"
#include "state/unsaved_rescue.hpp"
#include "tray/notifier.hpp"
#include "tray/tray.hpp"

using namespace norvel;
using norvel::testing::TempFolder;

namespace {

PersonalEvent event(std::string id, std::string title) {
  PersonalEvent e;
  e.id = std::move(id);
  e.title = std::move(title);
  e.calendar = "jalali";
  e.month = 1;
  e.day = 1;
  e.year = 1404;
  e.repeat = "yearly";
  return e;
}

// The page's settings record with these members, all text.
kavra::json::JsonValue record(std::vector<std::pair<std::string, std::string>> members) {
  kavra::json::JsonValue value;
  value.type = kavra::json::JsonType::Object;
  for (auto& [name, text] : members) {
    kavra::json::JsonValue member;
    member.type = kavra::json::JsonType::String;
    member.string = std::move(text);
    value.object.push_back({std::move(name), std::move(member)});
  }
  return value;
}

// The program with its tray and a state file in a folder of its own; the
// disk "fails" while a folder stands where saves write first. The Store's
// notices reach the Quit, as at setup.
struct QuitApp : norvel::testing::FakeApp {
  TempFolder folder;
  std::filesystem::path state_file = folder.path / "shell-state.json";

  explicit QuitApp(ShellState state = {}) {
    fake->local = {2025, 3, 21, 12, 0, 0};
    app->set_command_handler(dispatch_command);
    app->manage_new<Store>(state_file, std::move(state));
    app->manage_new<PendingDay>();
    app->manage_new<ShellServices>();
    app->set_quit_handler(request_quit);
    store().set_notice_listener([this](const PersonalNotice& notice) { quit_once_saved(*app, notice); });
    EXPECT_TRUE(setup_tray(*app, std::nullopt));
  }
  Store& store() { return app->state<Store>(); }
  void fail_saves() { std::filesystem::create_directories(folder.path / "shell-state.tmp" / "in-the-way"); }
  void mend_saves() { std::filesystem::remove_all(folder.path / "shell-state.tmp"); }
  void change_unsaved(std::vector<PersonalEvent> events) {
    fail_saves();
    ASSERT_EQ(store().set_personal(std::move(events), std::nullopt).outcome, PersonalChange::Outcome::Failed);
  }
  void quit() {
    fake->tray->on_menu("quit");
    fake->run_pending();
  }
  std::size_t questions() { return std::count(fake->operations.begin(), fake->operations.end(), "ask"); }
};

}  // namespace

TEST(Quit, WithEverythingSavedEndsAtOnceWithZero) {
  QuitApp t;
  ASSERT_TRUE(t.store().set_personal({event("a", "Alpha")}, std::nullopt).outcome == PersonalChange::Outcome::Saved);
  t.quit();
  EXPECT_EQ(t.questions(), 0u);
  EXPECT_EQ(t.fake->exit_code, 0);
}

TEST(Quit, WithAFailedSaveAsksAndKeepsRunningUntilAnswered) {
  QuitApp t;
  t.change_unsaved({event("g", "Golf")});
  t.quit();
  ASSERT_TRUE(t.fake->question);
  EXPECT_FALSE(t.fake->exit_code);
  const Question& q = *t.fake->question;
  EXPECT_FALSE(q.right_to_left);
  EXPECT_EQ(q.heading, "Some changes are not saved");
  EXPECT_NE(q.detail.find("Your event “\u2068Golf\u2069” is not saved, because something that is not Norvel’s file "
                          "stands where Norvel saves it ("),
            std::string::npos)
      << q.detail;
  EXPECT_EQ(q.stay, "Keep Norvel open");
  EXPECT_EQ(q.go, "Quit anyway");
  // A second Quit while the question stands puts no second one.
  t.quit();
  EXPECT_EQ(t.questions(), 1u);
  EXPECT_FALSE(t.fake->exit_code);
}

TEST(Quit, KeepingNorvelOpenKeepsItRunningAndTheChange) {
  QuitApp t;
  t.change_unsaved({event("g", "Golf")});
  t.quit();
  t.fake->answer_question(false);
  t.fake->run_pending();
  EXPECT_FALSE(t.fake->exit_code);
  EXPECT_EQ(t.store().personal().events, std::vector<PersonalEvent>{event("g", "Golf")});
  // The next Quit asks again.
  t.quit();
  EXPECT_EQ(t.questions(), 2u);
}

TEST(Quit, QuittingAnywayEndsAsAStopDoes) {
  QuitApp t;
  t.change_unsaved({event("g", "Golf")});
  t.quit();
  t.fake->answer_question(true);
  t.fake->run_pending();
  // The end's last save (run) then keeps what it can and sets the code.
  EXPECT_EQ(t.fake->exit_code, 0);
  EXPECT_TRUE(t.store().unsaved_now());
}

TEST(Quit, SavesFirstWhatCanBeWrittenNowAndThenEndsAtOnce) {
  QuitApp t;
  t.change_unsaved({event("g", "Golf")});
  t.mend_saves();  // space freed since the last try
  t.quit();
  EXPECT_EQ(t.questions(), 0u);
  EXPECT_EQ(t.fake->exit_code, 0);
  EXPECT_NE(norvel::testing::read_file(t.state_file).find("Golf"), std::string::npos);
}

TEST(Quit, AsksInPersianWhenThePagesArePersian) {
  ShellState state;
  state.locale = "fa";
  QuitApp t(state);
  t.change_unsaved({event("g", "Golf"), event("h", "هتل")});
  t.quit();
  ASSERT_TRUE(t.fake->question);
  const Question& q = *t.fake->question;
  EXPECT_TRUE(q.right_to_left);
  EXPECT_EQ(q.heading, "برخی از تغییرها ذخیره نشده‌اند");
  EXPECT_EQ(q.stay, "نورول باز بماند");
  EXPECT_EQ(q.go, "با این حال خارج شو");
  // The titles isolated in Persian quotes; the system's words isolated left
  // to right, with Persian digits, inside the brackets.
  EXPECT_NE(q.detail.find("رویدادهای «\u2068Golf\u2069» و «\u2068هتل\u2069» ذخیره نشده‌اند، زیرا چیزی جز پروندهٔ نورول"),
            std::string::npos)
      << q.detail;
  EXPECT_NE(q.detail.find("\u2066(Is a directory (os error ۲۱))\u2069."), std::string::npos) << q.detail;
}

TEST(Quit, AnUnwrittenReminderLedgerAsksToo) {
  QuitApp t;
  const auto ledger_file = t.folder.path / "notified.json";
  auto notifier = std::make_shared<Notifier>(ledger_file, EventDataText::builtin(), ReminderLedger{"shown"});
  t.app->manage<Notifier>(notifier);
  std::filesystem::create_directories(t.folder.path / "notified.tmp" / "in-the-way");
  ASSERT_FALSE(save_reminder_ledger(*notifier, ReminderLedger{"shown"}));
  t.quit();
  ASSERT_TRUE(t.fake->question);
  EXPECT_NE(t.fake->question->detail.find("The list of reminders already shown is not saved, because"),
            std::string::npos)
      << t.fake->question->detail;
  t.fake->answer_question(false);
  // Written since: the next Quit ends at once.
  std::filesystem::remove_all(t.folder.path / "notified.tmp");
  t.quit();
  EXPECT_EQ(t.fake->exit_code, 0);
  EXPECT_EQ(norvel::testing::read_file(ledger_file), R"(["shown"])");
}

TEST(Quit, TheLastWindowClosedAsksAsTheTraysQuitDoes) {
  norvel::testing::FakeApp t;
  TempFolder folder;
  t.app->manage_new<Store>(folder.path / "shell-state.json", ShellState{});
  t.app->set_quit_handler(request_quit);
  std::filesystem::create_directories(folder.path / "shell-state.tmp" / "in-the-way");
  ASSERT_FALSE(t.app->state<Store>().update([](ShellState& s) { s.widget_theme = "dark"; }));
  ASSERT_TRUE(t.app->build_window(WindowConfig{.label = "main"}));
  t.fake->close_window("main");
  t.fake->run_pending();
  ASSERT_TRUE(t.fake->question);
  // No event among the changes: the question names the setting alone.
  EXPECT_NE(t.fake->question->detail.find("Your change to the theme is not saved, because"), std::string::npos)
      << t.fake->question->detail;
  EXPECT_FALSE(t.fake->exit_code);
  t.fake->answer_question(true);
  t.fake->run_pending();
  EXPECT_EQ(t.fake->exit_code, 0);
}

TEST(QuitQuestion, NamesAFewTitlesShortAndCountsTheRest) {
  UnsavedAtQuit unsaved;
  unsaved.state_error = "No space left on device (os error 28)";
  for (const char* title : {"A", "B", "C", "D", "E", "F", "G"}) unsaved.event_titles.push_back(title);
  unsaved.event_titles[0] = std::string(70, 'x');
  const std::string shown = "“\u2068" + std::string(60, 'x') + "…\u2069”";
  EXPECT_NE(quit_question(unsaved, false)
                .detail.find("Your events " + shown +
                             ", “\u2068B\u2069”, “\u2068C\u2069”, “\u2068D\u2069”, “\u2068E\u2069” and 2 more are "
                             "not saved, because the disk is full (No space left on device (os error 28))."),
            std::string::npos)
      << quit_question(unsaved, false).detail;
  EXPECT_NE(quit_question(unsaved, true).detail.find("«\u2068E\u2069» و ۲ رویداد دیگر ذخیره نشده‌اند، زیرا دیسک پر است"),
            std::string::npos)
      << quit_question(unsaved, true).detail;
}

// What a quit now does with them: kept in the runtime folder, which a
// log-out or a restart empties (the user is told so), or lost where there
// is none.
TEST(QuitQuestion, SaysWhereAQuitKeepsThemAndWhatEmptiesIt) {
  struct Case {
    bool kept_until_logout;
    bool persian;
    std::string said;
  };
  const Case cases[] = {
      {true, false, "it keeps them until its next start in a folder that the system empties when you log out or restart"},
      {true, true, "در پوشه‌ای نگه می‌دارد که سیستم هنگام خروج از حساب کاربری یا راه‌اندازی دوباره خالی می‌کند"},
      {false, false, "If it quits now, they are lost."},
      {false, true, "اگر اکنون خارج شود، از دست می‌روند."},
  };
  for (const auto& c : cases) {
    UnsavedAtQuit unsaved;
    unsaved.state_error = "Read-only file system (os error 30)";
    unsaved.kept_until_logout = c.kept_until_logout;
    const auto detail = quit_question(unsaved, c.persian).detail;
    EXPECT_NE(detail.find(c.said), std::string::npos) << detail;
  }
}

// Every change at risk is named: events added and changed, those deleted,
// and the settings the user changed in the page (its record carries them;
// the shell's own fields follow from it), in the user's words.
TEST(Quit, NamesEveryChangeAtRiskDeletionsAndSettingsToo) {
  ShellState written;
  written.personal = {event("a", "Alpha"), event("b", "خرید نان"), event("c", "Charlie")};
  written.widget_theme = "light";
  written.page_settings = record({{"theme", "light"}, {"weekStart", "auto"}, {"changes", "1"}});
  QuitApp t(written);
  auto alpha = event("a", "Alpha edited");
  t.change_unsaved({alpha, event("c", "Charlie"), event("g", "Golf")});
  (void)t.store().update([](ShellState& s) {
    s.widget_theme = "dark";
    s.page_settings = record({{"theme", "dark"}, {"weekStart", "auto"}, {"changes", "2"}});
  });
  t.quit();
  ASSERT_TRUE(t.fake->question);
  EXPECT_NE(t.fake->question->detail.find(
                "Your events “\u2068Golf\u2069” and “\u2068Alpha edited\u2069” are not saved, because something that "
                "is not Norvel’s file stands where Norvel saves it (Is a directory (os error 21)). The deletion of "
                "your event “\u2068خرید نان\u2069” is not saved either. Your change to the theme is not saved "
                "either.\n\n"),
            std::string::npos)
      << t.fake->question->detail;
}

TEST(QuitQuestion, TellsDeletionsAndSettingsInEachLanguage) {
  struct Case {
    std::vector<std::string> events, deleted, settings;
    bool persian;
    std::string said;
  };
  const std::string because = ", because the disk is full (No space left on device (os error 28)).";
  const std::string چون = "، زیرا دیسک پر است \u2066(No space left on device (os error ۲۸))\u2069.";
  const Case cases[] = {
      {{}, {"Bread"}, {"theme"}, false,
       "The deletion of your event “\u2068Bread\u2069” is not saved" + because +
           " Your change to the theme is not saved either."},
      {{}, {"خرید نان"}, {"theme"}, true,
       "حذف رویداد «\u2068خرید نان\u2069» ذخیره نشده است" + چون + " تغییر پوسته نیز ذخیره نشده است."},
      {{}, {"A", "B"}, {}, false, "The deletion of your events “\u2068A\u2069” and “\u2068B\u2069” is not saved" + because},
      {{}, {}, {"theme", "weekStart", "other"}, false,
       "Your changes to the theme, the first day of the week and other settings are not saved" + because},
      {{}, {}, {"theme", "weekStart"}, true, "تغییر پوسته و روز آغاز هفته ذخیره نشده است" + چون},
      {{"Golf"}, {"Bread"}, {"all"}, false,
       "Your event “\u2068Golf\u2069” is not saved" + because +
           " The deletion of your event “\u2068Bread\u2069” is not saved either. Your change to the settings is not "
           "saved either."},
      {{"Golf", "هتل"}, {"Bread"}, {"locale"}, true,
       "رویدادهای «\u2068Golf\u2069» و «\u2068هتل\u2069» ذخیره نشده‌اند" + چون +
           " حذف رویداد «\u2068Bread\u2069» نیز ذخیره نشده است. تغییر زبان نیز ذخیره نشده است."},
  };
  for (const auto& c : cases) {
    UnsavedAtQuit unsaved;
    unsaved.state_error = "No space left on device (os error 28)";
    unsaved.event_titles = c.events;
    unsaved.deleted_titles = c.deleted;
    unsaved.settings = c.settings;
    const auto detail = quit_question(unsaved, c.persian).detail;
    EXPECT_EQ(detail.substr(0, detail.find("\n\n")), c.said);
  }
}

// The settings by the page's record where it changed (its count of changes
// is no setting), else by the shell's fields, each once.
TEST(QuitQuestion, NamesTheSettingsTheUserChanged) {
  struct Case {
    std::vector<std::string> changed;
    std::optional<kavra::json::JsonValue> before, after;
    std::vector<std::string> named;
  };
  const auto light = record({{"theme", "light"}, {"weekStart", "auto"}, {"groups", "ir"}, {"changes", "4"}});
  const Case cases[] = {
      // A theme change: the shell's theme follows the record's.
      {{"widget_theme", "page_settings"},
       light,
       record({{"theme", "dark"}, {"weekStart", "auto"}, {"groups", "ir"}, {"changes", "5"}}),
       {"theme"}},
      {{"week_start", "groups", "picks", "page_settings"},
       light,
       record({{"theme", "light"}, {"weekStart", "1"}, {"groups", "ir,au"}, {"picks", "x"}, {"changes", "6"}}),
       {"weekStart", "groups"}},
      // Members without words of their own come last; one gone counts.
      {{"page_settings"}, light, record({{"futureThing", "1"}, {"theme", "dark"}, {"weekStart", "auto"}}),
       {"theme", "groups", "other"}},
      {{"page_settings"}, std::nullopt, light, {"all"}},
      // No record, or an unchanged one: the shell's fields.
      {{"widget_theme", "tray", "notifications"}, std::nullopt, std::nullopt, {"theme", "tray", "notifications"}},
      {{"groups", "picks", "channel"}, light, light, {"groups", "dataChannel"}},
  };
  for (const auto& c : cases) EXPECT_EQ(settings_at_risk(c.changed, c.before, c.after), c.named);
}

// "Kept until the next start" only where the end can keep them: a runtime
// folder with no room left for them is told as "lost", as the end then
// says; the question itself leaves the kept file as it was.
TEST(Quit, SaysKeptOnlyWhereTheEndCanKeepThem) {
  struct Case {
    bool full;
    std::string asked, ended;
  };
  const Case cases[] = {
      {false, "If it quits now, it keeps them until its next start", "they are kept in "},
      {true, "If it quits now, they are lost.", "): they are lost"},
  };
  for (const auto& c : cases) {
    norvel::testing::on_small_disk(64 * 1024, [&c](const std::filesystem::path& disk) {
      const auto runtime = disk / "runtime";
      std::filesystem::create_directories(runtime);
      std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
      QuitApp t;
      const auto kept = runtime / "com.norvel.app" / "kept.json";
      t.store().set_rescue_file(kept);
      t.change_unsaved({event("g", "Golf")});
      if (c.full) {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
      }
      t.quit();
      ASSERT_TRUE(t.fake->question);
      EXPECT_NE(t.fake->question->detail.find(c.asked), std::string::npos) << t.fake->question->detail;
      EXPECT_FALSE(std::filesystem::exists(kept));
      EXPECT_FALSE(std::filesystem::exists(kept.string() + ".room"));
      t.fake->answer_question(true);
      t.fake->run_pending();
      const auto said = norvel::testing::stderr_of([&] { EXPECT_FALSE(finish_saving(t.store(), kept)); });
      EXPECT_NE(said.find(c.ended), std::string::npos) << said;
      EXPECT_EQ(std::filesystem::exists(kept), !c.full);
    });
  }
}

// A save that lands while the question stands (a retry, the page's own):
// the question goes and the quit goes ahead as one with everything saved.
// One that fails again, or lands after the user kept Norvel open, ends
// nothing.
TEST(Quit, ASaveThatLandsWhileAskingTakesTheQuestionAwayAndQuits) {
  QuitApp t;
  t.change_unsaved({event("g", "Golf")});
  t.quit();
  ASSERT_TRUE(t.fake->question);
  ASSERT_FALSE(t.store().flush());  // a retry while the disk still fails
  t.fake->run_pending();
  EXPECT_TRUE(t.fake->question);
  EXPECT_FALSE(t.fake->exit_code);

  t.mend_saves();
  ASSERT_TRUE(t.store().flush());  // the retry loop, space freed
  t.fake->run_pending();
  EXPECT_FALSE(t.fake->question);
  EXPECT_EQ(std::count(t.fake->operations.begin(), t.fake->operations.end(), "withdraw questions"), 1);
  EXPECT_EQ(t.fake->exit_code, 0);
  EXPECT_NE(norvel::testing::read_file(t.state_file).find("Golf"), std::string::npos);
}

TEST(Quit, ASaveThatLandsAfterNorvelWasKeptOpenEndsNothing) {
  QuitApp t;
  t.change_unsaved({event("g", "Golf")});
  t.quit();
  t.fake->answer_question(false);
  t.fake->run_pending();
  t.mend_saves();
  ASSERT_TRUE(t.store().flush());
  t.fake->run_pending();
  EXPECT_FALSE(t.fake->exit_code);
  EXPECT_EQ(std::count(t.fake->operations.begin(), t.fake->operations.end(), "withdraw questions"), 0);
}
