// Reading, writing and saving "shell-state.json", and keeping a file that
// does not read aside before it is written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "../captured_stderr.hpp"
#include "state/save_retries.hpp"
#include "state_test_files.hpp"
#include "state/shell_state.hpp"

using namespace norvel;
using namespace std::string_literals;

namespace {

using norvel::testing::read_file;
using norvel::testing::TempFolder;
using norvel::testing::write_file;

ShellState load_text(std::string_view text) {
  TempFolder folder;
  write_file(folder.path / "shell-state.json", text);
  return load_shell_state(folder.path / "shell-state.json");
}

constexpr std::string_view kDefaultText =
    R"({"tray":null,"notifications":null,"personal":[],"channel":null,"start_minimized":null,)"
    R"("locale":null,"week_start":null,"weekend":null,"groups":null,"picks":[],"widget_theme":null,"era":null})";

constexpr std::string_view kEvent =
    R"({"id":"a","title":"T","calendar":"jalali","month":1,"day":2,"year":1405,"repeat":"yearly","remind":true,"remindTime":"09:00"})";

}  // namespace

TEST(ShellStateFile, TheDefaultStateIsWrittenExactly) {
  EXPECT_EQ(write_shell_state_json(ShellState{}), kDefaultText);
  EXPECT_EQ(load_text(kDefaultText), ShellState{});
}

TEST(ShellStateFile, InvalidFilesGiveTheWholeDefaultState) {
  for (std::string_view text : {
           R"({"personal":null})",
           R"({"notifications":{"holidays":true,"holidayTime":"18:00","festivals":true}})",
           R"({"personal":[{"id":"a","title":"T","calendar":"jalali","month":13.0,"day":2,"year":1,"repeat":"once","remind":true,"remindTime":"09:00"}]})",
           R"({"personal":[{"id":"a","title":"T","calendar":"jalali","month":256,"day":2,"year":1,"repeat":"once","remind":true,"remindTime":"09:00"}]})",
           R"({"personal":[{"id":"a","title":"T","calendar":"jalali","month":1,"day":2,"year":1,"repeat":"once","remind":true}]})",
           R"({"personal":[["a","T","jalali",1,2,1405,"yearly",true]]})",
           R"({"personal":[["a","T","jalali",1,2,1405,"yearly",true,"09:00",1]]})",
           R"({"groups":["iran"]} x)",
           "\xEF\xBB\xBF{\"groups\":[\"iran\"]}",
           R"({"groups":["iran"],"locale":"fa)",
           R"(["stable",true])",
           R"(42)",
           "{\"groups\":[\"\xFF\"]}",
       }) {
    EXPECT_EQ(load_text(text), ShellState{}) << text;
  }
  // A wrong member of a file that is JSON and an object costs only itself.
  for (std::string_view text : {
           R"({"groups":["iran"],"tray":{"persian_digits":true,"persian":true}})",
           R"({"week_start":-1,"groups":["iran"]})",
           R"({"groups":["iran"],"groups":["uk"]})",
       }) {
    EXPECT_EQ(load_text(text), ShellState{.groups = std::vector<std::string>{"iran"}}) << text;
  }
  TempFolder folder;
  EXPECT_EQ(load_shell_state(folder.path / "missing.json"), ShellState{});
}

TEST(ShellStateFile, ObjectAndArrayFormsWithDefaultsAndSkippedKeys) {
  ShellState groups_only = load_text(R"( {"groups":["iran"],"theme":{"dark":[1,2]}} )");
  EXPECT_EQ(groups_only.groups, std::vector<std::string>{"iran"});
  EXPECT_FALSE(groups_only.tray);
  ASSERT_EQ(groups_only.unknown.size(), 1u);  // kept for the next write
  EXPECT_EQ(groups_only.unknown[0].name, "theme");
  EXPECT_EQ(load_text("{}"), ShellState{});
  EXPECT_EQ(load_text("[]"), ShellState{});
  EXPECT_FALSE(load_text(R"({"groups":null})").groups);

  ShellState tray = load_text(R"({"tray":{"persian_digits":true,"gregorian":false,"persian":true}})");
  ASSERT_TRUE(tray.tray);
  EXPECT_EQ(*tray.tray, (TrayPrefs{true, false, true, false}));
  EXPECT_EQ(load_text(R"({"tray":[false,true,false]})").tray, (TrayPrefs{false, true, false, false}));

  ShellState notes = load_text(R"({"notifications":{"holidays":true,"holidayTime":"18:00","festivals":false,"locale":"fa"}})");
  ASSERT_TRUE(notes.notifications);
  EXPECT_FALSE(notes.notifications->personal);

  ShellState personal = load_text(std::string(R"({"personal":[)") + std::string(kEvent) +
                                  R"(,["b","U","gregorian",12,31,-5,"once",false,"07:30"]]})");
  ASSERT_EQ(personal.personal.size(), 2u);
  EXPECT_EQ(personal.personal[1].year, -5);
  EXPECT_EQ(personal.personal[1].calendar, "gregorian");

  ShellState numbers = load_text(R"({"week_start":0,"weekend":[0,1],"start_minimized":false})");
  EXPECT_EQ(numbers.week_start, 0);
  EXPECT_EQ(numbers.weekend, (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(numbers.start_minimized, false);

  ShellState sequence = load_text(R"([null,null,[],"preview",true])");
  EXPECT_EQ(sequence.channel, "preview");
  EXPECT_EQ(sequence.start_minimized, true);
}

TEST(ShellStateFile, WritingRoundTripsAndEscapesStrings) {
  ShellState state;
  state.tray = TrayPrefs{true, false, true, false};
  state.notifications = NotificationPrefs{true, "18:00", false, true, "fa"};
  state.personal.push_back(PersonalEvent{"x\"1", "تولد\n\x01\x7f", "gregorian", 2, 29, -44, "once",
                                         true, "08:00"});
  state.channel = "stable";
  state.start_minimized = false;
  state.weekend = std::vector<std::uint8_t>{5, 6};
  state.groups = std::vector<std::string>{};
  state.picks = {"nowruz"};
  std::string text = write_shell_state_json(state);
  EXPECT_NE(text.find(R"("tray":{"persian_digits":true,"gregorian":false,"persian":true,"imperial":false})"),
            std::string::npos);
  EXPECT_NE(text.find("\"title\":\"تولد\\n\\u0001\x7f\""), std::string::npos);
  EXPECT_NE(text.find(R"("id":"x\"1")"), std::string::npos);
  EXPECT_NE(text.find(R"("year":-44)"), std::string::npos);
  EXPECT_NE(text.find(R"("groups":[],"picks":["nowruz"])"), std::string::npos);
  EXPECT_EQ(load_text(text), state);
}

TEST(AtomicWriter, TempNamesReplaceTheExtension) {
  EXPECT_EQ(atomic_temp_path("/d/shell-state.json"), "/d/shell-state.tmp");
  EXPECT_EQ(atomic_temp_path("/d/x.y.json"), "/d/x.y.tmp");
  EXPECT_EQ(atomic_temp_path("/d/data"), "/d/data.tmp");
  EXPECT_EQ(atomic_temp_path("/d/.hidden"), "/d/.hidden.tmp");
}

TEST(AtomicWriter, ReplacesTheFileAndRemovesTheTempFileWhenTheRenameFails) {
  TempFolder folder;
  auto target = folder.path / "state.json";
  ASSERT_TRUE(write_atomically(target, "one"));
  ASSERT_TRUE(write_atomically(target, "two"));
  EXPECT_EQ(read_file(target), "two");
  EXPECT_FALSE(std::filesystem::exists(folder.path / "state.tmp"));

  auto blocked = folder.path / "blocked.json";
  std::filesystem::create_directory(blocked);
  std::filesystem::create_directory(blocked / "inside");  // a non-empty folder cannot be replaced
  auto failed = write_atomically(blocked, "three");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("os error"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "blocked.tmp"));

  EXPECT_FALSE(write_atomically(folder.path / "no" / "such.json", "x"));
}

TEST(StoreSaves, EveryUpdateSavesAndAFailedSaveKeepsTheChange) {
  TempFolder folder;
  Store store(folder.path / "shell-state.json", ShellState{});
  store.update([](ShellState& state) { state.channel = "preview"; });
  EXPECT_EQ(load_shell_state(folder.path / "shell-state.json").channel, "preview");

  Store nowhere(std::nullopt, ShellState{});
  nowhere.update([](ShellState& state) { state.locale = "fa"; });
  EXPECT_EQ(nowhere.snapshot().locale, "fa");

  Store unwritable(folder.path / "missing" / "shell-state.json", ShellState{});
  auto failed = unwritable.update([](ShellState& state) { state.era = "imperial"; });
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("No such file or directory (os error 2)"), std::string::npos) << failed.error();
  EXPECT_EQ(unwritable.snapshot().era, "imperial");
  // Written once the folder is back: flush tries a failed save again.
  std::filesystem::create_directory(folder.path / "missing");
  unwritable.flush();
  EXPECT_EQ(load_shell_state(folder.path / "missing" / "shell-state.json").era, "imperial");
}

TEST(ShellStateFile, MembersOfTheFileAndOfEachEventThatThisVersionDoesNotKnowAreWrittenBack) {
  const std::string text =
      R"({"personal":[{"colour":"teal","id":"a","title":"T","calendar":"jalali","month":1,"day":2,"year":1405,)"
      R"("repeat":"yearly","remind":true,"remindTime":"09:00","alarms":[{"at":-15,"by":1.5e-3}]}],)"
      R"("era":null,"future":{"sync":true,"peers":[null,"x",18446744073709551615,-9223372036854775808]},"future":0})";
  const ShellState state = load_text(text);
  ASSERT_EQ(state.personal.size(), 1u);
  ASSERT_EQ(state.personal[0].unknown.size(), 2u);
  ASSERT_EQ(state.unknown.size(), 2u);  // a repeated unknown member stays as it was
  const std::string written = write_shell_state_json(state);
  EXPECT_NE(written.find(R"("remindTime":"09:00","colour":"teal","alarms":[{"at":-15,"by":0.0015}]})"),
            std::string::npos) << written;
  EXPECT_TRUE(written.ends_with(
      R"("era":null,"future":{"sync":true,"peers":[null,"x",18446744073709551615,-9223372036854775808]},"future":0})"))
      << written;
  EXPECT_EQ(load_text(written), state);
}

TEST(ShellStateFile, EventsThatShareAnIdGetNewIdsAfterTheFirst) {
  const std::string event = std::string(kEvent);
  const ShellState state = load_text(R"({"personal":[)" + event + "," + event + R"(,["","U","gregorian",1,1,2000,"once",false,"07:30"],["","V","gregorian",1,1,2000,"once",false,"07:30"],)" + event + "]}");
  ASSERT_EQ(state.personal.size(), 5u);
  std::set<std::string> ids;
  for (const auto& e : state.personal) ids.insert(e.id);
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(state.personal[0].id, "a");
  EXPECT_EQ(state.personal[2].id, "");
  for (std::size_t at : {1u, 3u, 4u}) {
    EXPECT_EQ(state.personal[at].id.size(), 36u) << state.personal[at].id;
    EXPECT_EQ(state.personal[at].id[14], '4') << state.personal[at].id;  // version 4
  }
  EXPECT_EQ(state.personal[1].title, "T");  // nothing else changes
}

TEST(StorePersonal, AListBasedOnAnOlderRevisionIsRefusedWithTheCurrentOne) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  Store store(path, ShellState{});
  const PersonalEvent a{"a", "A", "jalali", 1, 2, 1405, "yearly", true, "09:00"};
  const PersonalEvent b{"b", "B", "jalali", 1, 2, 1405, "yearly", true, "09:00"};
  EXPECT_EQ(store.personal().revision, 1u);

  auto saved = store.set_personal({a, b}, 1);
  EXPECT_EQ(saved.outcome, PersonalChange::Outcome::Saved);
  EXPECT_EQ(saved.revision, 2u);
  EXPECT_EQ(load_shell_state(path).personal, (std::vector<PersonalEvent>{a, b}));

  // A window that loaded at revision 1 sends a list without "b": refused.
  auto stale = store.set_personal({a}, 1);
  EXPECT_EQ(stale.outcome, PersonalChange::Outcome::Stale);
  EXPECT_EQ(stale.revision, 2u);
  EXPECT_EQ(stale.events, (std::vector<PersonalEvent>{a, b}));
  EXPECT_EQ(store.snapshot().personal, (std::vector<PersonalEvent>{a, b}));
  EXPECT_EQ(load_shell_state(path).personal, (std::vector<PersonalEvent>{a, b}));

  // Without a revision the list is taken as it is; ids are made unique.
  auto taken = store.set_personal({a, a}, std::nullopt);
  EXPECT_EQ(taken.outcome, PersonalChange::Outcome::Saved);
  EXPECT_EQ(taken.revision, 3u);
  ASSERT_EQ(taken.events.size(), 2u);
  EXPECT_NE(taken.events[1].id, "a");
  EXPECT_EQ(store.personal().events, taken.events);
}

TEST(StorePersonal, AFailedSaveSaysWhyKeepsTheListAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const auto data = folder.path / "data";
  std::filesystem::create_directory(data);
  Store store(data / "shell-state.json", ShellState{});
  const PersonalEvent a{"a", "A", "jalali", 1, 2, 1405, "yearly", true, "09:00"};
  ASSERT_EQ(store.set_personal({a}, 1).outcome, PersonalChange::Outcome::Saved);
  // The folder gone, as a cleaner or an unmounted disk leaves it.
  std::filesystem::remove_all(data);
  auto failed = store.set_personal({}, 2);
  EXPECT_EQ(failed.outcome, PersonalChange::Outcome::Failed);
  EXPECT_EQ(failed.revision, 3u);
  EXPECT_NE(failed.error.find("os error"), std::string::npos) << failed.error;
  EXPECT_TRUE(store.snapshot().personal.empty());
  std::filesystem::create_directory(data);
  auto again = store.set_personal({a}, 3);
  EXPECT_EQ(again.outcome, PersonalChange::Outcome::Saved);
  EXPECT_EQ(load_shell_state(data / "shell-state.json").personal, std::vector<PersonalEvent>{a});
  EXPECT_FALSE(std::filesystem::exists(data / "shell-state.tmp"));
}

TEST(StorePersonal, SavesFromManyThreadsLeaveTheNewestStateInTheFile) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  Store store(path, ShellState{});
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&store, t] {
      for (int i = 0; i < 30; ++i) {
        PersonalEvent event{std::to_string(t) + "-" + std::to_string(i), "T", "jalali", 1, 2, 1405, "yearly", true, "09:00"};
        (void)store.set_personal({event}, std::nullopt);
        (void)store.update([&](ShellState& state) { state.channel = std::to_string(t); });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Never an older state after a newer one: the file holds the last change.
  EXPECT_EQ(load_shell_state(path), store.snapshot());
  EXPECT_EQ(store.personal().revision, 181u);
}

TEST(StateFileKeptAside, OpeningKeepsAnUnreadableFileAsideAtOnceAndTheStoreNamesItUntilDismissed) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  write_file(path, R"({"personal":[{"id":"x"}],})");
  OpenedShellState opened;
  const std::string said = norvel::testing::stderr_of([&] { opened = open_shell_state(path); });
  EXPECT_EQ(opened.state, ShellState{});
  ASSERT_TRUE(opened.kept);
  EXPECT_EQ(read_file(*opened.kept), R"({"personal":[{"id":"x"}],})");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_NE(said.find(opened.kept->filename().string()), std::string::npos) << said;
  Store store(path, opened.state, opened.kept, opened.held_personal, opened.seen);
  EXPECT_TRUE(store.personal().held);  // what the unreadable file held is not known
  EXPECT_EQ(store.kept_file(), opened.kept);
  EXPECT_EQ(store.personal().kept, opened.kept);  // a reloaded window is told again
  store.dismiss_kept_file(folder.path / "another");
  EXPECT_EQ(store.kept_file(), opened.kept);
  store.dismiss_kept_file(*opened.kept);
  EXPECT_EQ(store.kept_file(), std::nullopt);

  // A file that reads, or none at all, keeps nothing.
  write_file(path, R"({"groups":["iran"]})");
  EXPECT_FALSE(open_shell_state(path).kept);
  EXPECT_FALSE(open_shell_state(folder.path / "none.json").kept);
}

namespace {

// The kept copies of `file` in `folder`, by name (their names sort by time).
std::vector<std::string> kept_copies(const std::filesystem::path& folder, std::string_view file) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(std::string(file) + ".unreadable-")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

using norvel::testing::stderr_of;

}  // namespace

TEST(StateFileKeptAside, ABrokenFileGivesTheDefaultsAndIsKeptBeforeTheFirstSave) {
  // `read`: what the store starts from; a file that is JSON and an object
  // loses only what is wrong in it.
  struct Case { const char* name; std::string bytes; const char* reason; ShellState read = {}; };
  const Case cases[] = {
      {"garbage", "calendar settings", "expected value at line 1 column 1"},
      {"empty", "", "EOF while parsing a value at line 1 column 0"},
      {"truncated", R"({"groups":["iran"],"locale":"f)", "EOF while parsing a string at line 1 column 30"},
      {"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "not UTF-8 text at line 1 column 0"},
      {"one bad field", R"({"groups":["iran"],
"week_start": 300})", "invalid value: integer `300`, expected u8 at line 2 column 17",
       ShellState{.groups = std::vector<std::string>{"iran"}}},
      {"personal null", R"({"personal":null})", "invalid type: null, expected a sequence at line 1 column 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path / "shell-state.json";
    write_file(path, c.bytes);
    Store store(path, load_shell_state(path));
    EXPECT_EQ(store.snapshot(), c.read);
    EXPECT_EQ(read_file(path), c.bytes);  // reading changes nothing

    const std::string said = stderr_of([&] { store.update([](ShellState& s) { s.locale = "fa"; }); });
    const auto kept = kept_copies(folder.path, "shell-state.json");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read_file(folder.path / kept[0]), c.bytes);
    EXPECT_EQ(load_shell_state(path).locale, "fa");
    EXPECT_NE(said.find(path.string()), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(said.find(kept[0]), std::string::npos) << said;

    // The file now reads: later saves keep nothing more and say nothing.
    EXPECT_EQ(stderr_of([&] { store.update([](ShellState& s) { s.era = "imperial"; }); }), "");
    EXPECT_EQ(kept_copies(folder.path, "shell-state.json").size(), 1u);
  }
}

TEST(StateFileKeptAside, AValidFileIsNeverMovedAndCopiesStayFew) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  write_file(path, R"({"groups":["iran"]})");
  Store store(path, load_shell_state(path));
  EXPECT_EQ(stderr_of([&] { store.update([](ShellState& s) { s.locale = "fa"; }); }), "");
  EXPECT_TRUE(kept_copies(folder.path, "shell-state.json").empty());
  EXPECT_EQ(load_shell_state(path).groups, std::vector<std::string>{"iran"});

  // Broken again and again, within one second or across several: the
  // newest three are kept.
  for (int i = 0; i < 5; ++i) {
    write_file(path, "broken " + std::to_string(i));
    store.update([](ShellState&) {});
  }
  std::set<std::string> kept;
  for (const auto& name : kept_copies(folder.path, "shell-state.json")) kept.insert(read_file(folder.path / name));
  EXPECT_EQ(kept, (std::set<std::string>{"broken 2", "broken 3", "broken 4"}));

  // A folder where the file should be cannot be read: it is moved aside whole.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path / "inside");
  const std::string said = stderr_of([&] { store.update([](ShellState&) {}); });
  EXPECT_NE(said.find("Is a directory"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  const auto copies = kept_copies(folder.path, "shell-state.json");
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path / copies.back() / "inside"));
}

// Whether the shell has ever held a list of personal events: a page may hand
// over the list it kept only where it has not.
TEST(ShellStateFile, WhetherTheFileHeldPersonalEvents) {
  struct Case { const char* text; bool held; };
  const Case cases[] = {
      {R"({})", false}, {R"({"groups":["iran"]})", false}, {R"({"personal":[]})", true},
      {R"([null,null])", false}, {R"([null,null,[]])", true}, {R"({"future":{"personal":[]}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder folder;
    write_file(folder.path / "shell-state.json", c.text);
    EXPECT_EQ(open_shell_state(folder.path / "shell-state.json").held_personal, c.held);
  }
  TempFolder none;
  EXPECT_FALSE(open_shell_state(none.path / "shell-state.json").held_personal);
}

// A failed save stands until it is written: `unsaved` says why meanwhile,
// and flush (the retries, a window's asking, the end of the program)
// writes it once it can.
TEST(StoreSaves, AFailedSaveIsUnsavedUntilAFlushWritesIt) {
  TempFolder folder;
  const auto data = folder.path / "data";
  Store store(data / "shell-state.json", ShellState{});
  EXPECT_EQ(store.unsaved(), std::nullopt);
  const PersonalEvent golf{"g", "Golf", "gregorian", 2, 11, 2027, "once", false, "09:00"};
  ASSERT_EQ(store.set_personal({golf}, 1).outcome, PersonalChange::Outcome::Failed);
  ASSERT_TRUE(store.unsaved());
  EXPECT_NE(store.unsaved()->find("os error 2"), std::string::npos) << *store.unsaved();
  EXPECT_EQ(store.personal().unsaved, store.unsaved());
  EXPECT_FALSE(store.flush());
  std::filesystem::create_directory(data);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.unsaved(), std::nullopt);
  EXPECT_EQ(load_shell_state(data / "shell-state.json").personal, std::vector<PersonalEvent>{golf});
}

TEST(StoreSaves, TheRetriesPauseLongerAfterEachFailureUpToAMinute) {
  EXPECT_EQ(save_retry_pause(1), std::chrono::seconds(2));
  EXPECT_EQ(save_retry_pause(2), std::chrono::seconds(4));
  EXPECT_EQ(save_retry_pause(5), std::chrono::seconds(32));
  EXPECT_EQ(save_retry_pause(6), std::chrono::seconds(60));
  EXPECT_EQ(save_retry_pause(4000000000u), std::chrono::seconds(60));
}

// Another program that wrote the file since this one read or wrote it (an
// older copy of this one, a sync tool, a hand edit): its copy is kept aside
// and named, never written over; the program's own writes are no change.
TEST(StateFileKeptAside, AFileWrittenBySomeoneElseIsKeptAsideNotWrittenOver) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  write_file(path, R"({"personal":[],"locale":"fa"})");
  auto opened = open_shell_state(path);
  Store store(path, opened.state, opened.kept, opened.held_personal, opened.seen);
  const PersonalEvent one{"1", "One", "gregorian", 2, 11, 2027, "once", false, "09:00"};
  const PersonalEvent two{"2", "Two", "gregorian", 2, 11, 2027, "once", false, "09:00"};
  EXPECT_EQ(stderr_of([&] { store.set_personal({one}, 1); }), "");
  EXPECT_EQ(stderr_of([&] { store.set_personal({one, one}, std::nullopt); }), "");  // its own writes

  const std::string theirs = R"({"personal":[{"id":"2","title":"Two","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}]})";
  write_file(path, theirs);
  const std::string said = stderr_of([&] { EXPECT_EQ(store.set_personal({one}, 3).outcome, PersonalChange::Outcome::Saved); });
  ASSERT_TRUE(store.kept_file());
  EXPECT_TRUE(store.kept_file()->filename().string().starts_with("shell-state.json.changed-")) << *store.kept_file();
  EXPECT_EQ(read_file(*store.kept_file()), theirs);
  EXPECT_NE(said.find(store.kept_file()->filename().string()), std::string::npos) << said;
  EXPECT_EQ(load_shell_state(path).personal, std::vector<PersonalEvent>{one});

  // A file that appears where there was none counts too.
  TempFolder empty;
  const auto fresh = empty.path / "shell-state.json";
  auto none = open_shell_state(fresh);
  Store late(fresh, none.state, none.kept, none.held_personal, none.seen);
  write_file(fresh, theirs);
  (void)stderr_of([&] { late.update([](ShellState& s) { s.locale = "en"; }); });
  ASSERT_TRUE(late.kept_file());
  EXPECT_EQ(read_file(*late.kept_file()), theirs);
  EXPECT_EQ(load_shell_state(fresh).locale, "en");
}
