#include "quit_request.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_shell_app.hpp"
#include "state/state_test_files.hpp"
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

// The program with its tray and a state file in a folder of its own; the
// disk "fails" while a folder stands where saves write first.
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
  // No event among the changes: the question names none.
  EXPECT_NE(t.fake->question->detail.find("Your newest changes are not saved"), std::string::npos);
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
