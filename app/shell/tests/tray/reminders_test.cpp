// The reminder service through the fake backend: what is due when, the
// texts in both languages, the ledger and its file, retries.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <sstream>

#include "../fake_shell_app.hpp"
#include "../captured_stderr.hpp"
#include "../small_disk.hpp"
#include "state/disk_reserve.hpp"
#include "state/unsaved_rescue.hpp"
#include "tray/notifier.hpp"

using namespace norvel;

namespace {

// Nowruz week: 2 Farvardin is a day off; 1 Farvardin has festivals of each
// kind that do and do not qualify.
constexpr std::string_view kEvents = R"({
  "events": [
    {"key": "farvardin2", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 2},
     "category": "national", "title": {"en": "Second of Farvardin", "fa": "دوم فروردین"}},
    {"key": "spring", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1},
     "importance": 1, "category": "cultural", "title": {"en": "", "fa": "بهار"}},
    {"key": "minor", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1},
     "importance": 2, "category": "cultural", "title": {"en": "Minor"}},
    {"key": "prefix", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1},
     "importance": 1, "category": "cultural_heritage", "title": {"en": "Prefix"}},
    {"key": "fire", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1},
     "importance": 1, "category": "ancient_festival", "title": {"en": "Fire"}}
  ],
  "groups": [
    {"key": "iran", "events": [
      {"event": "farvardin2", "day_off": true}, {"event": "spring"}, {"event": "minor"},
      {"event": "prefix"}, {"event": "fire"}]},
    {"key": "other", "events": [{"event": "fire", "day_off": true}]}
  ]
})";

struct ReminderShell : norvel::testing::FakeApp {
  std::filesystem::path folder;
  std::shared_ptr<Notifier> notifier;

  explicit ReminderShell(ReminderLedger ledger = {}) {
    folder = std::filesystem::temp_directory_path() /
             ("norvel-reminders-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    notifier = std::make_shared<Notifier>(folder / "notified.json", EventDataText(std::string(kEvents)), std::move(ledger));
    rebuild_notifier_events(*notifier);
    at(2025, 3, 21, 8, 0);  // 1 Farvardin 1404; tomorrow is 2 Farvardin
  }
  ~ReminderShell() { std::filesystem::remove_all(folder); }
  static int& counter() { static int n = 0; return n; }

  void at(int year, int month, int day, int hour, int minute) {
    fake->local = LocalDateTime{year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day),
                                static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute), 0};
  }
  void prefs(NotificationPrefs p) { *notifier->prefs.lock() = std::move(p); }
  void check() { check_reminders(*notifier, *app); }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& [title, body] : fake->notifications) out.push_back(title);
    return out;
  }
  std::optional<std::string> ledger_file() const {
    std::ifstream in(folder / "notified.json", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

NotificationPrefs english(bool holidays, bool festivals, bool personal = false) {
  return NotificationPrefs{holidays, "07:30", festivals, personal, "en"};
}

TEST(Reminders, HolidayOfTomorrowAndFestivalsOfTodayEachAtTheirTimeAndOnce) {
  ReminderShell shell;
  shell.prefs(english(true, true));
  shell.at(2025, 3, 21, 7, 29);
  shell.check();
  EXPECT_TRUE(shell.fake->notifications.empty());
  EXPECT_FALSE(shell.ledger_file());

  shell.at(2025, 3, 21, 7, 30);
  shell.check();
  ASSERT_EQ(shell.fake->notifications.size(), 1u);
  EXPECT_EQ(shell.fake->notifications[0].first, "Tomorrow is Second of Farvardin");
  EXPECT_EQ(shell.fake->notifications[0].second, "2 Farvardin \u00B7 Saturday, March 22");

  // Festivals come at 09:00: level 1 and a festival category, exactly; an
  // empty English title falls back on the Persian one.
  shell.at(2025, 3, 21, 20, 0);
  shell.check();
  shell.check();
  EXPECT_EQ(shell.titles(), (std::vector<std::string>{"Tomorrow is Second of Farvardin", "Today is بهار",
                                                      "Today is Fire"}));
  EXPECT_EQ(shell.fake->notifications[1].second, "1 Farvardin");
  EXPECT_EQ(shell.ledger_file(), R"(["h:farvardin2@2460757","f:spring@2460756","f:fire@2460756"])");
}

// The set is first built on the reminder thread, off the main thread; a
// check that a command starts before that build has ended builds it itself
// rather than passing for want of events.
TEST(Reminders, ACheckBeforeTheFirstBuildBuildsTheSetItself) {
  ReminderShell shell;
  shell.notifier->events.lock()->reset();  // as made at setup, before the reminder thread's build
  shell.prefs(english(true, false));
  shell.check();
  EXPECT_EQ(shell.titles(), std::vector<std::string>{"Tomorrow is Second of Farvardin"});
  EXPECT_NE(*shell.notifier->events.lock(), nullptr);
}

TEST(Reminders, PersianTextsStartWithTheRightToLeftMark) {
  ReminderShell shell;
  shell.prefs(NotificationPrefs{true, "00:00", false, false, "fa"});
  shell.check();
  ASSERT_EQ(shell.fake->notifications.size(), 1u);
  EXPECT_EQ(shell.fake->notifications[0].first, "\u200Fفردا: دوم فروردین");
  EXPECT_EQ(shell.fake->notifications[0].second, "\u200F۲ فروردین\u060C شنبه\u060C March 22");

  ReminderShell regional;
  regional.prefs(NotificationPrefs{true, "00:00", false, false, "fa-IR"});
  regional.check();
  ASSERT_EQ(regional.fake->notifications.size(), 1u);
  EXPECT_EQ(regional.fake->notifications[0].first, "Tomorrow is Second of Farvardin");
}

TEST(Reminders, NothingWithoutPreferencesAndAFailedNotificationIsRetried) {
  ReminderShell shell;
  shell.check();
  EXPECT_TRUE(shell.fake->notifications.empty());

  shell.prefs(english(true, false));
  shell.fake->failing = {"notify"};
  shell.check();
  EXPECT_TRUE(shell.fake->notifications.empty());
  EXPECT_FALSE(shell.ledger_file());
  EXPECT_TRUE(shell.notifier->ledger.lock()->empty());

  shell.fake->failing.clear();
  shell.check();
  EXPECT_EQ(shell.titles(), std::vector<std::string>{"Tomorrow is Second of Farvardin"});
}

TEST(Reminders, LedgerKeepsTheNewest400AndSurvivesARestart) {
  ReminderLedger full;
  for (int i = 0; i < 400; ++i) full.push_back("old" + std::to_string(i));
  ReminderShell shell(full);
  shell.prefs(english(true, false));
  shell.check();
  auto saved = read_reminder_ledger(shell.folder / "notified.json");
  ASSERT_EQ(saved.size(), 400u);
  EXPECT_EQ(saved.front(), "old1");
  EXPECT_EQ(saved.back(), "h:farvardin2@2460757");

  // A restart reads the file back: the reminder is not shown again.
  auto restarted = std::make_shared<Notifier>(shell.folder / "notified.json", EventDataText(std::string(kEvents)),
                                              read_reminder_ledger(shell.folder / "notified.json"));
  rebuild_notifier_events(*restarted);
  *restarted->prefs.lock() = english(true, false);
  shell.fake->notifications.clear();
  check_reminders(*restarted, *shell.app);
  EXPECT_TRUE(shell.fake->notifications.empty());
}

TEST(Reminders, LedgerFileForms) {
  const auto folder = std::filesystem::temp_directory_path() / ("norvel-ledger-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case { std::string text; std::vector<std::string> keys; };
  for (const auto& [text, keys] : std::vector<Case>{
           {"[]", {}},
           {" \n[\"a\",\"b\"]\t", {"a", "b"}},
           {"[\"a\",1]", {}},
           {"[\"a\"] x", {}},
           {"{\"a\":1}", {}},
           {"", {}},
       }) {
    std::ofstream(folder / "notified.json", std::ios::binary) << text;
    auto ledger = read_reminder_ledger(folder / "notified.json");
    EXPECT_EQ(std::vector<std::string>(ledger.begin(), ledger.end()), keys) << text;
  }
  EXPECT_TRUE(read_reminder_ledger(folder / "missing.json").empty());
  EXPECT_EQ(reminder_ledger_json({"a", "q\"t"}), R"(["a","q\"t"])");
  std::filesystem::remove_all(folder);
}

TEST(Reminders, SelectionFollowsIranWithoutGroupsAndNothingWithAnEmptyList) {
  ReminderShell shell;
  shell.prefs(NotificationPrefs{true, "00:00", true, false, "en"});
  shell.at(2025, 3, 21, 10, 0);
  set_notifier_source(*shell.notifier, std::vector<std::string>{}, {});
  shell.check();
  EXPECT_TRUE(shell.fake->notifications.empty());

  set_notifier_source(*shell.notifier, std::nullopt, {});
  shell.check();
  EXPECT_EQ(shell.fake->notifications.size(), 3u);

  // A package text that does not read falls back on the built-in data with
  // the selection kept; it never leaves the service without events.
  set_notifier_event_data(*shell.notifier, "{not json");
  EXPECT_NE(*shell.notifier->events.lock(), nullptr);
}

TEST(PersonalReminders, DayClampedToTheMonthOfTheCurrentYear) {
  const auto day = [](int y, int m, int d) { return kavra::gregorian_to_jdn(y, m, d); };
  struct Case {
    std::string calendar, repeat;
    std::int32_t year;
    std::uint8_t month, day;
    kavra::DayNumber today;
    bool due;
  };
  const Case cases[] = {
      // 30 Esfand in 1404, whose Esfand has 29 days: reminded on 29 Esfand.
      {"jalali", "yearly", 1390, 12, 30, day(2026, 3, 20), true},
      // 1403 has a 30 Esfand, so the 29th is not the day.
      {"jalali", "yearly", 1390, 12, 30, day(2025, 3, 19), false},
      {"jalali", "yearly", 1390, 12, 30, day(2025, 3, 20), true},
      {"gregorian", "yearly", 2000, 2, 29, day(2025, 2, 28), true},
      {"gregorian", "yearly", 2000, 2, 29, day(2024, 2, 28), false},
      {"gregorian", "yearly", 2000, 2, 29, day(2024, 2, 29), true},
      {"gregorian", "once", 2024, 5, 5, day(2025, 5, 5), false},
      {"gregorian", "once", 2025, 5, 5, day(2025, 5, 5), true},
      {"gregorian", "yearly", 2030, 5, 5, day(2025, 5, 5), false},
      {"gregorian", "yearly", 2025, 5, 5, day(2025, 5, 5), true},  // the year it was made
      // Any calendar text but "gregorian" is Jalali (1 Farvardin 1404).
      {"", "yearly", 1400, 1, 1, day(2025, 3, 21), true},
      {"Gregorian", "yearly", 1400, 1, 1, day(2025, 3, 21), true},
      {"gregorian", "yearly", 2000, 0, 1, day(2025, 1, 1), false},
      {"gregorian", "yearly", 2000, 13, 1, day(2025, 1, 1), false},
      {"gregorian", "yearly", 2000, 1, 0, day(2025, 1, 1), false},
  };
  for (const Case& c : cases) {
    PersonalEvent event{"id", "t", c.calendar, c.month, c.day, c.year, c.repeat, true, "09:00"};
    EXPECT_EQ(personal_event_is_today(event, c.today), c.due)
        << c.calendar << " " << c.repeat << " " << c.year << "/" << int(c.month) << "/" << int(c.day);
  }
}

TEST(PersonalReminders, TitleBodyAndTime) {
  ReminderShell shell;
  shell.prefs(NotificationPrefs{false, "07:30", false, true, "en"});
  *shell.notifier->personal.lock() = {
      PersonalEvent{"p1", "Call home", "gregorian", 3, 21, 2020, "yearly", true, "10:15"},
      PersonalEvent{"p2", "Silent", "gregorian", 3, 21, 2020, "yearly", false, "00:00"}};
  shell.at(2025, 3, 21, 10, 14);
  shell.check();
  EXPECT_TRUE(shell.fake->notifications.empty());
  shell.at(2025, 3, 21, 10, 15);
  shell.check();
  ASSERT_EQ(shell.fake->notifications.size(), 1u);
  EXPECT_EQ(shell.fake->notifications[0], (std::pair<std::string, std::string>{"Today: Call home", "1 Farvardin"}));
  EXPECT_EQ(shell.ledger_file(), R"(["p:p1@2460756"])");
}

// The ledger is written on a full disk in the room kept for it, so that a
// one-off reminder shown then is not shown again after a restart.
TEST(PersonalReminders, AOneOffShownWhileTheDiskIsFullIsShownOnce) {
  norvel::testing::on_small_disk(4 * 1024 * 1024, [](const std::filesystem::path& disk) {
    const auto folder = disk / "data";
    std::filesystem::create_directory(folder);
    auto reserve = std::make_shared<DiskReserve>(folder, std::vector<std::string>{"notified.json"});
    ASSERT_TRUE(reserve->make());
    install_disk_reserve(reserve);
    ReminderShell shell;
    // The service as a start makes it: the ledger read from its file.
    const auto started = [&] {
      auto notifier = std::make_shared<Notifier>(folder / "notified.json", EventDataText(std::string(kEvents)),
                                                 read_reminder_ledger(folder / "notified.json"));
      rebuild_notifier_events(*notifier);
      *notifier->prefs.lock() = NotificationPrefs{false, "07:30", false, true, "en"};
      *notifier->personal.lock() = {PersonalEvent{"p1", "Dentist", "gregorian", 3, 21, 2025, "once", true, "08:00"}};
      return notifier;
    };
    norvel::testing::fill_disk(disk);
    check_reminders(*started(), *shell.app);
    ASSERT_EQ(shell.titles(), std::vector<std::string>{"Today: Dentist"});
    EXPECT_TRUE(reserve->used());
    check_reminders(*started(), *shell.app);
    EXPECT_EQ(shell.titles(), std::vector<std::string>{"Today: Dentist"}) << "shown again after a restart";
    install_disk_reserve(nullptr);
  });
}

// The service as setup builds it and the page's commands reach it. The
// test's thread never runs the main thread's jobs while it waits for a
// notification, so each one proves that the check and the notification
// ran without the main thread: the window never waits on them.
TEST(ReminderService, CommandsReachTheServiceAndItsChecksRunOffTheMainThread) {
  ReminderShell shell;
  App& app = *shell.app;
  app.set_command_handler(dispatch_command);
  ShellState stored;
  stored.groups = std::vector<std::string>{"other"};  // no holiday tomorrow
  stored.notifications = english(true, false, true);
  app.manage_new<Store>(std::nullopt, stored);
  app.manage_new<ShellServices>();
  app.state<ShellServices>().read_package_file = [](App&, const std::string& name) {
    return name == "events.json" ? std::optional<std::string>(kEvents) : std::nullopt;
  };
  start_reminder_service(app, shell.folder, stored);
  const auto call = [&](std::string name, std::string args) {
    return shell.fake->wait(shell.fake->invoke(app, "main", std::move(name), std::move(args))).text;
  };
  // The service's thread works out the day's reminders, which a busy
  // machine may take seconds to do.
  const auto shown_without_main_thread = [&](std::size_t count) {
    norvel::testing::eventually([&] { return shell.fake->shown_notifications().size() >= count; });
    return shell.fake->shown_notifications().size() == count;
  };

  // 08:00 on 1 Farvardin 1404: a personal event due at 08:00 today.
  EXPECT_TRUE(call("set_personal_events",
                  R"({"events":[["p1","Call home","gregorian",3,21,2020,"yearly",true,"08:00"]]})")
                  .starts_with(R"({"outcome":"saved","revision":2,)"));
  ASSERT_TRUE(shown_without_main_thread(1));
  EXPECT_EQ(shell.fake->shown_notifications()[0].first, "Today: Call home");

  // Groups dropped: the service follows "iran", whose day off is tomorrow.
  EXPECT_EQ(call("set_shell_prefs", R"({"channel":"stable","startMinimized":true})"), "null");
  ASSERT_TRUE(shown_without_main_thread(2));
  EXPECT_EQ(shell.fake->shown_notifications()[1].first, "Tomorrow is Second of Farvardin");

  // New preferences: in Persian now, but both keys are in the ledger.
  EXPECT_EQ(call("set_notification_prefs", R"({"prefs":[true,"07:30",false,true,"fa"]})"), "null");
  EXPECT_EQ(app.state<Notifier>().prefs.lock()->value().locale, "fa");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(shell.fake->shown_notifications().size(), 2u);
  EXPECT_EQ(shell.ledger_file(), R"(["p:p1@2460756","h:farvardin2@2460757"])");
}

// A reminder shown while "notified.json" cannot be written (here a folder
// stands where it is written first) is kept by the end of the program and
// merged into the ledger at the next start: it is not shown again, and a
// stop of that run while the ledger still cannot be written keeps it again.
TEST(ReminderService, AReminderShownWhileItsLedgerCannotBeWrittenIsShownOnceThroughAStop) {
  ReminderShell shell;
  ShellState stored;
  stored.notifications = english(false, false, true);
  stored.personal = {{"p1", "Call home", "gregorian", 3, 21, 2020, "yearly", true, "08:00", {}}};
  const auto rescue = shell.folder / "run" / "unsaved.json";
  std::filesystem::create_directories(shell.folder / "notified.tmp" / "in-the-way");
  const auto run = [&](norvel::testing::FakeApp& one, const std::vector<std::string>& shown_before) {
    one.fake->local = shell.fake->local;
    one.app->manage_new<Store>(std::nullopt, stored);
    one.app->manage_new<ShellServices>();
    start_reminder_service(*one.app, shell.folder, stored, shown_before);
    check_reminders(one.app->state<Notifier>(), *one.app);
    return one.fake->shown_notifications().size();
  };
  norvel::testing::FakeApp first;
  ASSERT_EQ(run(first, {}), 1u);
  bool finished = true;
  const auto said = norvel::testing::stderr_of([&] { finished = finish_saving(first.app->state<Store>(), rescue); });
  EXPECT_FALSE(finished);
  EXPECT_NE(said.find("1 reminder(s) shown"), std::string::npos) << said;

  const auto shown_kept = [&] {
    auto kept = read_kept_changes(rescue);
    EXPECT_TRUE(kept && *kept);
    ShellState at_start = stored;
    KeptAtStart taken;
    if (kept && *kept)
      (void)norvel::testing::stderr_of([&] { taken = take_kept_changes(**kept, at_start, FileSeen{}); });
    return taken.shown;
  };
  norvel::testing::FakeApp second;
  EXPECT_EQ(run(second, shown_kept()), 0u);
  EXPECT_NE(norvel::testing::stderr_of([&] { finished = finish_saving(second.app->state<Store>(), rescue); })
                .find("1 reminder(s) shown"),
            std::string::npos);
  EXPECT_FALSE(finished);

  std::filesystem::remove_all(shell.folder / "notified.tmp");
  norvel::testing::FakeApp third;
  EXPECT_EQ(run(third, shown_kept()), 0u);
  EXPECT_EQ(shell.ledger_file(), R"(["p:p1@2460756"])");
}

// The pop-over's page asks the service for the occurrences it shows: those
// of the followed groups, named as the page names them, a substitute day
// with its group's name; a change of groups answers for the new ones.
TEST(ReminderService, FollowedOccurrencesAnswerForTheSelectionThePagesPushed) {
  // 1 January 2023 is a Sunday: the "us" group keeps New Year on Monday the 2nd.
  constexpr std::string_view kNewYear = R"({
    "events": [
      {"key": "new-year", "rule": {"kind": "fixed", "calendar": "gregorian", "month": 1, "day": 1},
       "category": "national_holiday", "title": {"en": "New Year", "fa": "سال نو"}, "translit": "Sal-e No"},
      {"key": "eve", "rule": {"kind": "fixed", "calendar": "gregorian", "month": 1, "day": 2},
       "importance": 2, "category": "cultural", "title": {"en": "Eve \"2\""}}
    ],
    "groups": [
      {"key": "us", "name": {"en": "United States", "fa": "آمریکا"},
       "events": [{"event": "new-year", "day_off": true, "substitute": "nearest_weekday"}]},
      {"key": "other", "events": [{"event": "eve"}]}
    ]
  })";
  ReminderShell shell;
  App& app = *shell.app;
  app.set_command_handler(dispatch_command);
  ShellState stored;
  stored.groups = std::vector<std::string>{"us"};
  app.manage_new<Store>(std::nullopt, stored);
  app.manage_new<ShellServices>();
  app.state<ShellServices>().read_package_file = [kNewYear](App&, const std::string& name) {
    return name == "events.json" ? std::optional<std::string>(kNewYear) : std::nullopt;
  };
  start_reminder_service(app, shell.folder, stored);
  const auto call = [&](std::string args, std::string window = "tray") {
    return shell.fake->wait(shell.fake->invoke(app, std::move(window), "followed_occurrences", std::move(args)));
  };

  EXPECT_EQ(call(R"({"first":2459946,"last":2459947})").text,
            R"([{"event":0,"date":2459946,"observed":2459946,"spanIndex":0,"holiday":true,"moved":false,)"
            R"("substitute":false,"level":1,"info":{"key":"new-year","title":{"fa":"سال نو","en":"New Year"},)"
            R"("translit":"Sal-e No","category":"national_holiday"}},)"
            R"({"event":0,"date":2459947,"observed":2459946,"spanIndex":0,"holiday":true,"moved":false,)"
            R"("substitute":true,"group":0,"level":1,"info":{"key":"new-year","title":{"fa":"سال نو","en":"New Year"},)"
            R"("translit":"Sal-e No","category":"national_holiday"},"substituteGroup":{"key":"us","name":{"fa":"آمریکا","en":"United States"}}}])");
  EXPECT_EQ(call(R"({"first":2459947,"last":2459947})", "main").text.substr(0, 11), R"([{"event":0)");
  EXPECT_EQ(call(R"({"first":2459948,"last":2459948})").text, "[]");

  // The pages push other groups: the answer follows them at once.
  ASSERT_EQ(shell.fake->wait(shell.fake->invoke(app, "main", "set_shell_prefs",
                                                R"({"channel":"stable","startMinimized":true,"groups":["other"]})")).text,
            "null");
  EXPECT_EQ(call(R"({"first":2459946,"last":2459947})").text,
            R"([{"event":1,"date":2459947,"observed":2459947,"spanIndex":0,"holiday":false,"moved":false,)"
            R"("substitute":false,"level":2,"info":{"key":"eve","title":{"en":"Eve \"2\""},"category":"cultural"}}])");

  // Spans: one day to 1000 days; a reversed or longer span is refused.
  struct Case { std::string args; bool ok; };
  for (const auto& [args, ok] : std::vector<Case>{
           {R"({"first":2459000,"last":2459999})", true},
           {R"({"first":2459000,"last":2460000})", false},
           {R"({"first":2459947,"last":2459946})", false},
           {R"({"first":-2147483648,"last":2147483647})", false},
           {R"({"first":2459946})", false},
       }) {
    EXPECT_EQ(call(args).ok, ok) << args;
  }
  EXPECT_EQ(call(R"({"first":2459947,"last":2459946})").text, "first and last must span 1 to 1000 days");
}

// A package's events and a change of groups arriving at once: whichever
// rebuild ends last, the set in place is built from the newest source.
TEST(ReminderService, RebuildsRacingEachOtherLeaveTheNewestSource) {
  ReminderShell shell;
  Notifier& notifier = *shell.notifier;
  const auto text = [](int round) {
    return R"({"events":[{"key":"e)" + std::to_string(round) +
           R"(","rule":{"kind":"fixed","calendar":"jalali","month":1,"day":2}}],)"
           R"("groups":[{"key":"a","events":[{"event":"e)" + std::to_string(round) + R"("}]},{"key":"b","events":[]}]})";
  };
  int stale = 0;
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> ready{0};
    const auto together = [&] {
      ready.fetch_add(1);
      // Yielding: on a single busy core the other thread needs this one's turn.
      while (ready.load() < 2) std::this_thread::yield();
    };
    const std::string group = round % 2 ? "a" : "b";
    std::thread package([&] {
      together();
      set_notifier_event_data(notifier, text(round));
    });
    std::thread settings([&] {
      together();
      set_notifier_source(notifier, std::vector<std::string>{group}, {});
    });
    package.join();
    settings.join();
    auto set = *notifier.events.lock();
    ASSERT_EQ(set->display.size(), 1u);
    ASSERT_TRUE(set->selection);
    if (set->display[0].key != "e" + std::to_string(round) || set->selection->selected[0] != (group == "a"))
      ++stale;
  }
  EXPECT_EQ(stale, 0);
}

}  // namespace
