// The command dispatcher through the fake backend: names, argument errors,
// replies, and the commands' effects on the shell state and the windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../fake_shell_app.hpp"
#include "json_text.hpp"
#include "page_background.hpp"
#include "state/shell_state.hpp"

using namespace norvel;

namespace {

struct Shell : norvel::testing::FakeApp {
  // Registers the real shell commands on the fake app with the given starting state. call sends
  // one command as if from the named window, and waits on the fake backend for its reply.
  explicit Shell(ShellState state = {}) { norvel::testing::manage_shell_commands(*app, std::move(state)); }
  FakeBackend::Reply call(std::string name, std::optional<std::string> args = "{}",
                          std::string window = "main") {
    return fake->wait(fake->invoke(*app, std::move(window), std::move(name), std::move(args)));
  }
  // A copy of the stored state taken at this moment, compared by value with ShellState.
  ShellState state() { return app->state<Store>().snapshot(); }
};

}  // namespace

TEST(Dispatcher, OnlyTheTwelveExactNamesAreHandled) {
  Shell shell;
  // Matching is whole-name and case-sensitive: a wrong case, a trailing space, a missing or extra
  // character, a prefix and the empty name all get the same "not found" reply, even with plausible
  // arguments.
  for (std::string name : {"Open_day", "open_day ", "open", "share_text_file", "", "set_tray_prefs_",
                           "package_fila", "show_main_windoW"}) {
    auto reply = shell.call(name, R"({"fileName":"a.ics","contents":"x","mime":"text/calendar"})");
    EXPECT_FALSE(reply.ok) << name;
    EXPECT_EQ(reply.text, "Command " + name + " not found");
  }
  EXPECT_TRUE(shell.call("take_open_day").ok);
  EXPECT_TRUE(shell.call("package_info").ok);
  // Known, but answered only where the reminder service runs.
  EXPECT_EQ(shell.call("followed_occurrences", R"({"first":1,"last":1})").text,
            "occurrences are not available in this build");
}

TEST(Dispatcher, ArgumentErrorsNameTheKeyAndTheCommandAndNothingRuns) {
  struct Case {
    std::string command;
    std::optional<std::string> args;
    std::string starts;
  };
  Shell shell;
  // Each reply must start with "invalid args `<key>` for command `<command>`: " followed by the
  // cause. std::nullopt sends a bytes payload instead of JSON. A fractional jdn and 2147483648 are
  // refused, as are weekStart 256 and 1.5. An 8-element event array (the remind flag missing) is
  // refused, while the 9-element form is accepted later.
  for (const auto& [command, args, starts] : std::vector<Case>{
           {"package_file", "{}", "invalid args `name` for command `package_file`: command package_file missing required key name"},
           {"package_file", R"({"name":null})", "invalid args `name` for command `package_file`: invalid type: null"},
           {"package_file", std::nullopt, "invalid args `name` for command `package_file`: command package_file expected a value for key name but the IPC call used a bytes payload"},
           {"open_day", R"({"jdn":2460000.5})", "invalid args `jdn` for command `open_day`: "},
           {"open_day", R"({"jdn":2147483648})", "invalid args `jdn` for command `open_day`: "},
           {"set_tray_prefs", R"({"persianDigits":true,"gregorian":false})", "invalid args `persian` for command `set_tray_prefs`: command set_tray_prefs missing required key persian"},
           {"set_tray_prefs", R"({"persianDigits":"yes","gregorian":false})", "invalid args `persianDigits` for command `set_tray_prefs`: invalid type: string"},
           {"set_shell_prefs", R"({"startMinimized":true})", "invalid args `channel` for command `set_shell_prefs`: command set_shell_prefs missing required key channel"},
           {"set_shell_prefs", R"({"channel":"stable","startMinimized":true,"weekStart":256})", "invalid args `weekStart` for command `set_shell_prefs`: "},
           {"set_shell_prefs", R"({"channel":"stable","startMinimized":true,"weekStart":1.5})", "invalid args `weekStart` for command `set_shell_prefs`: "},
           {"set_personal_events", R"({"events":{}})", "invalid args `events` for command `set_personal_events`: "},
           {"set_personal_events", R"({"events":[["a","T","jalali",1,2,1405,"once","09:00"]]})", "invalid args `events` for command `set_personal_events`: "},
           {"set_notification_prefs", R"({"prefs":{"holidays":true,"holidayTime":"18:00","festivals":true}})", "invalid args `prefs` for command `set_notification_prefs`: missing field `locale`"},
           {"save_text_file", R"({"contents":"x"})", "invalid args `fileName` for command `save_text_file`: command save_text_file missing required key fileName"},
           {"check_package", R"({"channel":7})", "invalid args `channel` for command `check_package`: "},
       }) {
    auto reply = shell.call(command, args);
    EXPECT_FALSE(reply.ok) << command;
    EXPECT_EQ(reply.text.substr(0, starts.size()), starts) << reply.text;
  }
  // After every refusal above, the state, the windows and the parked day are all untouched, so
  // arguments are checked before any effect.
  EXPECT_EQ(shell.state(), ShellState{});
  EXPECT_TRUE(shell.fake->windows.empty());
  EXPECT_EQ(*shell.app->state<PendingDay>().day.lock(), std::nullopt);
}

TEST(Dispatcher, OpenDayLeavesThePendingDayForANewMainWindowTakenOnce) {
  Shell shell;
  // With no main window, open_day creates and shows one and parks the day instead of emitting it.
  // A new page picks it up through take_open_day, which hands it out once and then answers null.
  auto reply = shell.call("open_day", R"({"jdn":2460000})");
  EXPECT_TRUE(reply.ok);
  EXPECT_EQ(reply.text, "null");
  EXPECT_TRUE(shell.fake->windows.at("main").visible);
  EXPECT_TRUE(shell.fake->windows.at("main").events.empty());
  EXPECT_EQ(shell.call("take_open_day").text, "2460000");
  EXPECT_EQ(shell.call("take_open_day").text, "null");

  // With the window there, the day goes to it as an event, and -1 is a day.
  EXPECT_TRUE(shell.call("open_day", R"({"jdn":-1})").ok);
  using Event = std::pair<std::string, std::string>;
  // With the window present, the day is sent as an "open-day" event carrying the number as text,
  // and nothing is parked. A negative day number is accepted.
  EXPECT_THAT(shell.fake->windows.at("main").events, ::testing::ElementsAre(Event{"open-day", "-1"}));
  EXPECT_EQ(shell.call("take_open_day").text, "null");

  // A send that fails is the reply; the window is up all the same and the
  // day is not parked.
  shell.fake->windows.at("main").visible = false;
  // Makes the fake backend fail the emit to main, so the error text becomes the reply.
  shell.fake->failing = {"emit main"};
  auto failed = shell.call("open_day", R"({"jdn":2460002})");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.text, "fake failure: emit main");
  EXPECT_TRUE(shell.fake->windows.at("main").visible);
  EXPECT_EQ(shell.call("take_open_day").text, "null");
}

TEST(Dispatcher, OpenDayHidesThePopover) {
  Shell shell;
  WindowConfig popover = shell.app->config().windows.front();
  popover.label = "tray";
  popover.visible = true;
  // A second window labelled "tray", built from the first configured window and made visible.
  ASSERT_TRUE(shell.app->build_window(popover));
  // Called from the tray window: opening a day hides the window the request came from.
  EXPECT_TRUE(shell.call("open_day", R"({"jdn":2460001})", "tray").ok);
  EXPECT_FALSE(shell.fake->windows.at("tray").visible);
}

// The page's settings record rides along with its preferences: kept as sent,
// given back to a page whose own storage lost it, and left as it is by a
// page that sends none.
TEST(Dispatcher, ThePagesSettingsRecordIsKeptAndGivenBack) {
  // Nothing stored yet, so get_page_settings answers null.
  Shell shell;
  EXPECT_EQ(shell.call("get_page_settings", "{}").text, "null");
  const std::string record = R"({"theme":"dark","locale":"fa","changes":7,"colors":{"primaryLight":""}})";
  EXPECT_TRUE(shell.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"settings":)" + record + "}").ok);
  EXPECT_EQ(shell.call("get_page_settings", "{}").text, record);
  // set_shell_prefs without "settings" keeps the stored record, unlike "locale", which is cleared
  // when absent.
  EXPECT_TRUE(shell.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true})").ok);
  EXPECT_EQ(shell.call("get_page_settings", "{}").text, record);
  // And in the file, read back as it was.
  const ShellState state = shell.state();
  // The record survives writing and reading the shell state JSON byte for byte.
  auto read = read_shell_state_json(write_shell_state_json(state));
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->page_settings);
  EXPECT_EQ(write_held_json(*read->page_settings), record);
}

TEST(Dispatcher, PreferenceCommandsStoreWhatTheyReceive) {
  Shell shell;
  // A null "imperial" is stored as false.
  EXPECT_EQ(shell.call("set_tray_prefs", R"({"persianDigits":true,"gregorian":false,"persian":true,"imperial":null})").text, "null");
  EXPECT_EQ(shell.state().tray, (TrayPrefs{true, false, true, false}));

  ShellState before;
  before.locale = "fa";
  before.groups = std::vector<std::string>{"iran"};
  before.picks = {"yalda"};
  Shell prefs(before);
  int selections = 0;
  // Replaces the selection hook with a counter, so the test sees exactly when a changed group or
  // pick selection is reported.
  prefs.app->state<ShellServices>().set_selection =
      [&](App&, const std::optional<std::vector<std::string>>&, const std::vector<std::string>&) { ++selections; };
  // The extra "mime" member is ignored rather than refused.
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"preview","startMinimized":false,"groups":["iran"],"picks":["yalda"],"mime":1})").ok);
  ShellState after = prefs.state();
  EXPECT_EQ(after.channel, "preview");
  EXPECT_EQ(after.start_minimized, false);
  EXPECT_FALSE(after.locale);  // an absent argument clears the stored value
  EXPECT_EQ(selections, 0);    // the same groups and picks: no change
  // Groups and picks are compared with what is stored. Dropping picks reports a change. Absent
  // groups against a stored list is a change. An empty list against absent is also a change, so
  // "none" and "empty" are kept apart.
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"preview","startMinimized":false,"groups":["iran"]})").ok);
  EXPECT_EQ(selections, 1);  // the picks emptied
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true})").ok);
  EXPECT_EQ(selections, 2);  // groups none against present
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"groups":[]})").ok);
  EXPECT_EQ(selections, 3);  // an empty list against none

  // The page's language becomes the web views' language; none keeps it.
  EXPECT_TRUE(prefs.fake->page_languages.empty());
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"locale":"fa"})").ok);
  EXPECT_EQ(prefs.fake->page_languages, std::vector<std::string>{"fa"});
  // An absent locale leaves the web views' language alone, and an unknown locale "xx" becomes
  // "en".
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true})").ok);
  EXPECT_EQ(prefs.fake->page_languages, std::vector<std::string>{"fa"});
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"locale":"xx"})").ok);
  EXPECT_EQ(prefs.fake->page_languages, std::vector<std::string>{"en"});

  // GTK's direction follows the language, and the windows' background the theme.
  EXPECT_EQ(prefs.fake->default_right_to_left, false);
  // Locale "fa" turns right-to-left on, and "en" turns it off. widgetTheme "dark" or "light" sets
  // the page background theme, and leaving it out gives the system theme.
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"locale":"fa","widgetTheme":"dark"})").ok);
  EXPECT_EQ(prefs.fake->default_right_to_left, true);
  ASSERT_TRUE(prefs.fake->page_background);
  EXPECT_EQ(prefs.fake->page_background->theme, PageTheme::dark);
  EXPECT_EQ(prefs.fake->page_background->dark, kPageBackgroundDark);
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"locale":"fa","widgetTheme":"light"})").ok);
  EXPECT_EQ(prefs.fake->page_background->theme, PageTheme::light);
  EXPECT_TRUE(prefs.call("set_shell_prefs", R"({"channel":"stable","startMinimized":true,"locale":"en"})").ok);
  EXPECT_EQ(prefs.fake->page_background->theme, PageTheme::system);
  EXPECT_EQ(prefs.fake->default_right_to_left, false);

  // Personal events arrive as positional arrays, and the ninth element is the reminder time.
  EXPECT_TRUE(shell.call("set_personal_events", R"({"events":[["a","T","jalali",1,2,1405,"once",true,"09:00"]]})").ok);
  ASSERT_EQ(shell.state().personal.size(), 1u);
  EXPECT_EQ(shell.state().personal[0].remindTime, "09:00");
  // Notification prefs are accepted as a positional array in the order of NotificationPrefs'
  // fields.
  EXPECT_TRUE(shell.call("set_notification_prefs", R"({"prefs":[true,"18:00",false,true,"fa"]})").ok);
  EXPECT_EQ(shell.state().notifications, (NotificationPrefs{true, "18:00", false, true, "fa"}));
}

TEST(Dispatcher, GetPersonalEventsGivesTheShellsCopyAsStoredAndAfterEachChange) {
  ShellState stored;
  stored.personal = {PersonalEvent{"b", "Birthday \"Sara\"", "jalali", 12, 30, 1370, "yearly", true, "09:00"},
                     PersonalEvent{"a", "Dentist", "gregorian", 3, 4, 2027, "once", false, "18:30"}};
  Shell shell(stored);
  const std::string both =
      R"([{"id":"b","title":"Birthday \"Sara\"","calendar":"jalali","month":12,"day":30,"year":1370,)"
      R"("repeat":"yearly","remind":true,"remindTime":"09:00"},)"
      R"({"id":"a","title":"Dentist","calendar":"gregorian","month":3,"day":4,"year":2027,)"
      R"("repeat":"once","remind":false,"remindTime":"18:30"}])";
  // The first list is revision 1, and no arguments at all are accepted. The title's quotes come
  // back escaped in the JSON text.
  EXPECT_EQ(shell.call("get_personal_events", std::nullopt).text, R"({"revision":1,"events":)" + both + "}");
  EXPECT_EQ(shell.state(), stored);  // asking changes nothing
  // A list based on an older revision is refused with the current one, and nothing changes.
  EXPECT_EQ(shell.call("set_personal_events", R"({"events":[],"basedOn":0})").text,
            R"({"outcome":"stale","revision":1,"events":)" + both + "}");
  EXPECT_EQ(shell.state(), stored);
  // The ids the user deleted are given with the list from then on.
  EXPECT_EQ(shell.call("set_personal_events", R"({"events":[],"basedOn":1})").text,
            R"({"outcome":"saved","revision":2,"events":[],"deleted":["b","a"]})");
  EXPECT_EQ(shell.call("get_personal_events").text, R"({"revision":2,"events":[],"deleted":["b","a"]})");
  // Without a revision the list is taken; a later event of a taken id gets a new one.
  auto taken = shell.call("set_personal_events", R"({"events":[["d","T","jalali",1,2,1405,"once",true,"09:00"],)"
                                                 R"(["d","U","jalali",1,2,1405,"once",true,"09:00"]]})");
  EXPECT_TRUE(taken.text.starts_with(R"({"outcome":"saved","revision":3,"events":[{"id":"d","title":"T")")) << taken.text;
  ASSERT_EQ(shell.state().personal.size(), 2u);
  EXPECT_NE(shell.state().personal[1].id, "d");
  // A negative basedOn is an argument error, not a stale revision.
  EXPECT_EQ(shell.call("set_personal_events", R"({"events":[],"basedOn":-1})").text.find("invalid args `basedOn`"), 0u);
}

// Every window that loads is told of a file kept aside, until the user
// dismisses that file; and whether the shell has ever held a list.
TEST(Dispatcher, TheKeptStateFileIsNamedUntilDismissed) {
  norvel::testing::FakeApp fake;
  fake.app->set_command_handler(dispatch_command);
  // The Store is built with no state file path and with a kept-aside file path, so replies carry
  // "kept" with that path. The false argument shows up as "held":false.
  fake.app->manage_new<Store>(std::nullopt, ShellState{}, std::filesystem::path("/d/shell-state.json.unreadable-20261215T081600Z"),
                              false);
  fake.app->manage_new<PendingDay>();
  fake.app->manage_new<ShellServices>();
  auto call = [&](const char* name, const char* args) { return fake.fake->wait(fake.fake->invoke(*fake.app, "main", name, args)).text; };
  const std::string kept = R"("kept":"/d/shell-state.json.unreadable-20261215T081600Z")";
  EXPECT_EQ(call("get_personal_events", "{}"), R"({"revision":1,"events":[],"held":false,)" + kept + "}");
  EXPECT_EQ(call("get_personal_events", "{}"), R"({"revision":1,"events":[],"held":false,)" + kept + "}");
  // Dismissing a different path changes nothing, and the set reply still carries "kept".
  EXPECT_EQ(call("dismiss_kept_state_file", R"({"file":"/d/another"})"), "null");
  // Once a list has been saved, "held" is no longer reported.
  EXPECT_EQ(call("set_personal_events", R"({"events":[],"basedOn":1})"), R"({"outcome":"saved","revision":2,"events":[],)" + kept + "}");
  EXPECT_EQ(call("dismiss_kept_state_file", R"({"file":"/d/shell-state.json.unreadable-20261215T081600Z"})"), "null");
  // Dismissing the matching path removes "kept" from later replies.
  EXPECT_EQ(call("get_personal_events", "{}"), R"({"revision":2,"events":[]})");
}

// A save that failed is said to every window that loads (a reloaded page
// has nothing of its own pending), and asking has the shell try at once.
TEST(Dispatcher, GetPersonalEventsSaysTheListIsNotSavedAndTriesAgain) {
  char pattern[] = "/tmp/norvel-unsaved-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const auto data = folder / "data";
  norvel::testing::FakeApp fake;
  fake.app->set_command_handler(dispatch_command);
  // The state file sits in a "data" folder that does not exist yet, so the first save fails; "os
  // error 2" is the no-such-file error.
  fake.app->manage_new<Store>(data / "shell-state.json", ShellState{});
  fake.app->manage_new<PendingDay>();
  fake.app->manage_new<ShellServices>();
  auto call = [&](const char* name, const char* args) { return fake.fake->wait(fake.fake->invoke(*fake.app, "main", name, args)).text; };
  const std::string golf = R"([{"id":"g","title":"Golf","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}])";
  const auto failed = call("set_personal_events", (R"({"basedOn":1,"events":)" + golf + "}").c_str());
  // A failed save still raises the revision and keeps the list in memory.
  EXPECT_TRUE(failed.starts_with(R"({"outcome":"failed","revision":2,)")) << failed;
  const auto reloaded = call("get_personal_events", "{}");
  // Any window that asks gets the list and an "unsaved" message, not only the one that made the
  // change.
  EXPECT_TRUE(reloaded.starts_with(R"({"revision":2,"events":)" + golf + R"(,"unsaved":")")) << reloaded;
  EXPECT_NE(reloaded.find("os error 2"), std::string::npos) << reloaded;
  // Once the folder exists, the next request retries the save. The reply drops "unsaved", and the
  // file loads back with the event.
  std::filesystem::create_directory(data);
  EXPECT_EQ(call("get_personal_events", "{}"), R"({"revision":2,"events":)" + golf + "}");
  EXPECT_EQ(load_shell_state(data / "shell-state.json").personal.at(0).title, "Golf");
  std::filesystem::remove_all(folder);
}

// A window asks for the list every 2 s while it says "Not saved": where the
// state does not fit what is read back, no asking tries it again (each try
// is a whole pass over the state, with the same answer) until it changes.
TEST(Dispatcher, AskingForTheListTriesNoStateThatCannotFitAgain) {
  char pattern[] = "/tmp/norvel-unsaved-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  norvel::testing::FakeApp fake;
  fake.app->set_command_handler(dispatch_command);
  fake.app->manage_new<Store>(folder / "shell-state.json", ShellState{});
  fake.app->manage_new<PendingDay>();
  fake.app->manage_new<ShellServices>();
  auto& store = fake.app->state<Store>();
  auto call = [&](const char* name, const char* args) { return fake.fake->wait(fake.fake->invoke(*fake.app, "main", name, args)).text; };
  // Too large with the events listed small: another version's member.
  kavra::json::JsonMember newer;
  newer.name = "newer";
  newer.value.type = kavra::json::JsonType::String;
  // A string member of kStateFileReadLimit bytes makes the written state larger than the state
  // file read limit, so update refuses the save and returns false.
  newer.value.string.assign(kStateFileReadLimit, 'x');
  EXPECT_FALSE(store.update([&](ShellState& state) { state.unknown = {std::move(newer)}; }));
  // saves_tried counts save attempts; it must stay the same across the three requests below.
  const auto tried = store.saves_tried();
  for (int asked = 1; asked <= 3; ++asked) {
    const auto listed = call("get_personal_events", "{}");
    EXPECT_NE(listed.find(R"("unsaved":"the state would take )"), std::string::npos) << listed;
    EXPECT_EQ(store.saves_tried(), tried) << "tried again when asked " << asked << " time(s)";
  }
  // The refused state is never staged to a temporary file.
  EXPECT_FALSE(std::filesystem::exists(folder / "shell-state.tmp"));
  // A change is tried at once, and written.
  EXPECT_TRUE(store.update([](ShellState& state) { state.unknown.clear(); }));
  EXPECT_EQ(store.saves_tried(), tried + 1);
  EXPECT_EQ(call("get_personal_events", "{}"), R"({"revision":1,"events":[]})");
  std::filesystem::remove_all(folder);
}

// The list's save state for the page's own words, events an earlier run
// could not write until a window dismisses them, and a notice to every
// window whenever the list or its save state changes.
TEST(Dispatcher, TheListGivesTheCauseTheRescuedEventsAndEveryWindowIsTold) {
  char pattern[] = "/tmp/norvel-unsaved-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const auto data = folder / "data";
  // A directory sitting at the temporary file's path blocks every save, which the replies report
  // with cause "in_the_way".
  std::filesystem::create_directories(data / "shell-state.tmp" / "in-the-way");
  norvel::testing::FakeApp fake;
  fake.app->set_command_handler(dispatch_command);
  const PersonalEvent rescued{"r", "FullTERM", "gregorian", 2, 11, 2027, "once", false, "09:00"};
  // The Store starts with one rescued event, which is offered in replies until a window dismisses
  // it.
  fake.app->manage_new<Store>(data / "shell-state.json", ShellState{}, std::nullopt, true, FileSeen{},
                              PersonalChanges{{rescued}, {}, {}});
  fake.app->manage_new<PendingDay>();
  fake.app->manage_new<ShellServices>();
  // Routes every list or save-state notice to all windows through tell_personal_notice.
  fake.app->state<Store>().set_notice_listener(
      [&app = *fake.app](const PersonalNotice& notice) { tell_personal_notice(app, notice); });
  for (const char* label : {"main", "tray"}) {
    WindowConfig window = fake.app->config().windows.front();
    window.label = label;
    ASSERT_TRUE(fake.app->build_window(window));
  }
  auto call = [&](const char* window, const char* name, std::string args) {
    return fake.fake->wait(fake.fake->invoke(*fake.app, window, name, args)).text;
  };
  const std::string offered = R"("rescued":[{"id":"r","title":"FullTERM","calendar":"gregorian","month":2,"day":11,)"
                              R"("year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}])";
  // Any window, here the tray, is offered the rescued event along with the list.
  EXPECT_EQ(call("tray", "get_personal_events", "{}"), R"({"revision":1,"events":[],)" + offered + "}");

  const std::string golf = R"([["g","Golf","gregorian",2,11,2027,"once",false,"09:00"]])";
  // The failed save reply carries both "unsavedCause" and, last, "cause", each "in_the_way".
  const auto failed = call("main", "set_personal_events", R"({"basedOn":1,"events":)" + golf + "}");
  EXPECT_NE(failed.find(R"("unsavedCause":"in_the_way")"), std::string::npos) << failed;
  EXPECT_TRUE(failed.ends_with(R"(,"cause":"in_the_way"})")) << failed;
  const auto listed = call("tray", "get_personal_events", "{}");
  EXPECT_NE(listed.find(R"("unsaved":")"), std::string::npos) << listed;
  EXPECT_NE(listed.find(R"("unsavedCause":"in_the_way")"), std::string::npos) << listed;
  // Notices arrive asynchronously, so the loop runs until the tray has one before both windows are
  // checked.
  ASSERT_TRUE(fake.fake->run_until([&] { return !fake.fake->windows.at("tray").events.empty(); }));
  for (const char* label : {"main", "tray"}) {
    const auto& told = fake.fake->windows.at(label).events;
    ASSERT_EQ(told.size(), 1u) << label;
    EXPECT_EQ(told[0].first, "personal-events-changed");
    EXPECT_TRUE(told[0].second.starts_with(R"({"revision":2,"unsaved":")")) << told[0].second;
    EXPECT_TRUE(told[0].second.ends_with(R"(","unsavedCause":"in_the_way"})")) << told[0].second;
  }

  // Written once the way is clear: every window hears it, and neither
  // window is offered the rescued event after one dismissed it.
  std::filesystem::remove_all(data / "shell-state.tmp");
  // Once the obstruction is gone, the next request writes the list, the reply has no "unsaved",
  // and each window gets a second notice with just the revision.
  EXPECT_EQ(call("main", "get_personal_events", "{}").find(R"("unsaved")"), std::string::npos);
  ASSERT_TRUE(fake.fake->run_until([&] { return fake.fake->windows.at("tray").events.size() == 2; }));
  EXPECT_EQ(fake.fake->windows.at("main").events.at(1).second, R"({"revision":2})");
  // One window's dismissal stops the rescued event for every window, and dismissing again still
  // answers null.
  EXPECT_EQ(call("tray", "dismiss_rescued_events", "{}"), "null");
  EXPECT_EQ(call("main", "get_personal_events", "{}").find("rescued"), std::string::npos);
  EXPECT_EQ(call("main", "dismiss_rescued_events", "{}"), "null");
  std::filesystem::remove_all(folder);
}

TEST(Dispatcher, PackageCommandsAnswerNullUntilAPackageIsInstalled) {
  Shell shell;
  // The default services give null for both package commands until a package is active.
  EXPECT_EQ(shell.call("package_file", R"({"name":"events.json"})").text, "null");
  EXPECT_EQ(shell.call("package_info").text, "null");
  auto& services = shell.app->state<ShellServices>();
  // Stub services standing in for an installed package.
  services.read_package_file = [](App&, const std::string& name) -> std::optional<std::string> {
    return name == "events.json" ? std::optional<std::string>("{\"a\":\"\\\"\"}") : std::nullopt;
  };
  services.active_package = [](App&) {
    return std::optional<InstalledPackage>({"stable", 3, 18446744073709551615u, "2026-11-12T23:52:26Z"});
  };
  // The file is returned as a JSON string, so its own quotes and backslash are escaped once more.
  EXPECT_EQ(shell.call("package_file", R"({"name":"events.json"})").text, R"("{\"a\":\"\\\"\"}")");
  // seq up to the 64-bit limit is written as a plain JSON number.
  EXPECT_EQ(shell.call("package_info").text,
            R"({"channel":"stable","packageVersion":3,"seq":18446744073709551615,"createdAt":"2026-11-12T23:52:26Z"})");
}

TEST(Dispatcher, WindowCommands) {
  Shell shell;
  // Printing without a main window is an error, and no window is created for it.
  EXPECT_EQ(shell.call("print_main_window", "{}", "tray").text, "no main window");
  EXPECT_TRUE(shell.fake->windows.empty());
  shell.fake->failing = {"create main"};
  // A failed window creation still answers null. The next call creates the window and shows it.
  EXPECT_EQ(shell.call("show_main_window").text, "null");
  shell.fake->failing.clear();
  EXPECT_EQ(shell.call("show_main_window").text, "null");
  EXPECT_TRUE(shell.fake->windows.at("main").visible);
  EXPECT_EQ(shell.call("print_main_window").text, "null");
}

TEST(SaveTextFile, FilterFromTheExtensionAndTheFileWritten) {
  // The filter comes from the text after the last dot, and the label is that extension
  // upper-cased, including non-ASCII letters. A leading-dot name still has an extension, while no
  // dot or a trailing dot gives no filter.
  EXPECT_EQ(save_filter_for("calendar.ics")->label, "ICS");
  EXPECT_EQ(save_filter_for("archive.tar.gz")->extensions, std::vector<std::string>{"gz"});
  EXPECT_EQ(save_filter_for(".ics")->label, "ICS");
  EXPECT_EQ(save_filter_for("été.été")->label, "ÉTÉ");
  EXPECT_FALSE(save_filter_for("notes"));
  EXPECT_FALSE(save_filter_for("notes."));

  Shell shell;
  char pattern[] = "/tmp/norvel-save-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern);
  shell.fake->dialog_answer = [&](const std::string& name, const std::vector<DialogFilter>&) {
    return std::optional(folder / name);
  };
  EXPECT_EQ(shell.call("save_text_file", R"({"fileName":"year.ics","contents":"BEGIN:VCALENDAR\r\n"})").text, "true");
  // 17 bytes is the 15 of "BEGIN:VCALENDAR" plus CR and LF, so the contents are written unchanged.
  EXPECT_EQ(std::filesystem::file_size(folder / "year.ics"), 17u);
  // The dialog returns a path whose folders do not exist, so the write fails and the reply is an
  // error.
  auto denied = shell.call("save_text_file", R"({"fileName":"no/such/x.ics","contents":""})");
  EXPECT_FALSE(denied.ok);
  shell.fake->dialog_answer = nullptr;
  // With no dialog answer, as when the user cancels, the reply is false, not an error.
  EXPECT_EQ(shell.call("save_text_file", R"({"fileName":"year.ics","contents":""})").text, "false");
  std::filesystem::remove_all(folder);
}

TEST(Launches, HiddenFlagIsMatchedExactly) {
  // The flag must be an argument equal to "--hidden"; a different case, "=1", a leading space or a
  // single dash does not count.
  EXPECT_TRUE(has_hidden_flag({"/usr/bin/norvel", "--hidden"}));
  EXPECT_TRUE(has_hidden_flag({"--hidden"}));
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"/usr/bin/norvel"}, {"--Hidden"}, {"--hidden=1"}, {" --hidden"}, {"-hidden"}})
    EXPECT_FALSE(has_hidden_flag(args));

  Shell shell;
  // A second launch with --hidden opens no window. With "--HIDDEN", which does not match, the main
  // window is shown.
  on_second_instance(*shell.app, {"norvel", "--hidden"}, "/");
  EXPECT_TRUE(shell.fake->windows.empty());
  on_second_instance(*shell.app, {"norvel", "--HIDDEN"}, "/elsewhere");
  EXPECT_TRUE(shell.fake->windows.at("main").visible);
  // Closing main only hides it, and returns false so the window is not closed; closing tray
  // returns true.
  EXPECT_FALSE(on_close_requested(*shell.app, "main"));  // hidden, not closed
  EXPECT_FALSE(shell.fake->windows.at("main").visible);
  EXPECT_TRUE(on_close_requested(*shell.app, "tray"));
}


// The channel names the data server's folder that the daily check asks
// for: any other text is refused with the argument error, and nothing of the
// call is stored.
TEST(Dispatcher, SetShellPrefsRefusesAChannelThatIsNoChannel) {
  ShellState before;
  before.channel = "stable";
  before.locale = "en";
  Shell shell(before);
  // Only "stable" and "preview" are allowed. Path-like text, empty text, a different case, another
  // name and a name followed by a NUL byte (length 8) are all refused.
  for (const std::string& channel : std::vector<std::string>{"../../etc", "", "Stable", "beta", std::string("stable\0x", 8),
                                                             "preview/../stable"}) {
    SCOPED_TRACE(channel);
    auto reply = shell.call("set_shell_prefs", R"({"channel":)" + JsonText::quote(channel) +
                                                   R"(,"startMinimized":false,"locale":"fa"})");
    EXPECT_FALSE(reply.ok);
    // The refusal quotes the channel back as JSON, and the whole call is rejected, so the locale
    // in it is not stored either.
    EXPECT_EQ(reply.text, "invalid args `channel` for command `set_shell_prefs`: unknown channel " +
                              JsonText::quote(channel) + ", expected \"stable\" or \"preview\"");
    EXPECT_EQ(shell.state(), before);
  }
  for (std::string channel : {"stable", "preview"}) {
    EXPECT_TRUE(shell.call("set_shell_prefs", R"({"channel":")" + channel + R"(","startMinimized":false})").ok);
    EXPECT_EQ(shell.state().channel, channel);
  }
}

// A name is the whole text the page sent: one with a control byte in it is
// no command, not the command its first part names.
TEST(Dispatcher, ANameWithAControlByteRunsNothing) {
  Shell shell;
  const std::string events = R"({"events":[{"id":"a","title":"T","calendar":"jalali","year":1405,"month":1,"day":2,"repeat":"once","remind":true,"remindTime":"09:00"}]})";
  // Names with an embedded NUL, a trailing newline, DEL or a leading escape sequence are each
  // refused outright. None runs the command its readable part names, even with valid arguments.
  for (const std::string& name :
       std::vector<std::string>{std::string("set_personal_events\0x", 21), std::string("set_personal_events\0", 20),
                                "open_day\n", "take_open_day\x7f", "\x1b[2Jopen_day"}) {
    auto reply = shell.call(name, name.starts_with("set") ? events : R"({"jdn":2460000})");
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.text, "command names may not hold control characters");
  }
  EXPECT_EQ(shell.state(), ShellState{});
  EXPECT_TRUE(shell.fake->windows.empty());
}
