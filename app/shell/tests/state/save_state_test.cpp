// What the shell keeps so that no personal change is lost or brought back
// unasked: the ids the user deleted, the cause of a failed save, the notices
// of the list's save state, the retry loop, the rescue of what the end of
// the program could not write, and bounded reads of the state files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "../captured_stderr.hpp"
#include "json_text.hpp"
#include "state/save_retries.hpp"
#include "state/shell_state.hpp"
#include "state/unsaved_rescue.hpp"
#include "state_test_files.hpp"

using namespace norvel;
using norvel::testing::read_file;
using norvel::testing::stderr_of;
using norvel::testing::TempFolder;
using norvel::testing::write_file;

namespace {

PersonalEvent event(std::string id, std::string title = "") {
  if (title.empty()) title = "Event " + id;
  return {std::move(id), std::move(title), "gregorian", 2, 11, 2027, "once", false, "09:00"};
}

std::vector<PersonalEvent> events(std::initializer_list<const char*> ids) {
  std::vector<PersonalEvent> list;
  for (const char* id : ids) list.push_back(event(id));
  return list;
}

std::vector<std::string> numbered(const char* prefix, int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back(prefix + std::to_string(i));
  return ids;
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A file of `size` bytes that takes no room on the disk.
void make_sparse(const std::filesystem::path& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// Sets or removes an environment variable for one test.
struct ScopedEnv {
  std::string name;
  std::optional<std::string> old;
  ScopedEnv(std::string variable, std::optional<std::string> value) : name(std::move(variable)) {
    if (const char* was = std::getenv(name.c_str())) old = was;
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    if (old) ::setenv(name.c_str(), old->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
};

// A data folder and a runtime folder of a test's own, and the kept file
// that the data folder's stops write.
struct RescueWorld {
  TempFolder folder;
  ScopedEnv runtime{"XDG_RUNTIME_DIR", (folder.path / "run").string()};
  struct Places {
    std::filesystem::path data, state, rescue;
  } places;
  RescueWorld() {
    places.data = folder.path / "data";
    places.state = places.data / "shell-state.json";
    std::filesystem::create_directory(places.data);
    std::filesystem::create_directory(folder.path / "run");
    places.rescue = rescue_file_for(places.data).value_or("");
  }
};

}  // namespace

TEST(DeletedIds, AreNotedFromEachChangeOfTheList) {
  struct Case {
    const char* name;
    std::vector<std::string> deleted;
    std::vector<PersonalEvent> before, after;
    std::vector<std::string> expected;
  };
  auto renamed = event("a", "Renamed");
  const std::vector<Case> cases = {
      {"a deletion", {}, events({"a", "b", "c"}), events({"b", "c"}), {"a"}},
      {"deletions keep the list's order", {"x"}, events({"c", "a", "b"}), events({"b"}), {"x", "c", "a"}},
      {"a restored id leaves", {"x", "a", "y"}, events({"b"}), events({"a", "b"}), {"x", "y"}},
      {"ids unchanged (an edit) change nothing", {"x"}, events({"a"}), {renamed}, {"x"}},
      {"one deleted again is the newest", {"a", "y"}, events({"a"}), {}, {"y", "a"}},
      {"a taken-over list deletes nothing", {}, {}, events({"a"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto deleted = c.deleted;
    note_deleted_ids(c.before, c.after, deleted);
    EXPECT_EQ(deleted, c.expected);
  }
  // Only the newest 500 stay, the oldest going first.
  auto full = numbered("old", kPersonalDeletedKept);
  note_deleted_ids(events({"new1", "new2"}), {}, full);
  ASSERT_EQ(full.size(), kPersonalDeletedKept);
  EXPECT_EQ(full.front(), "old2");
  EXPECT_EQ(full[full.size() - 2], "new1");
  EXPECT_EQ(full.back(), "new2");
}

// The deletion is in the file the moment the list without the event is: a
// crash right after leaves no copy that could bring it back unknown.
TEST(DeletedIds, AreWrittenInTheSameSaveAsTheDeletionAndReadBack) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  Store store(path, ShellState{});
  ASSERT_EQ(store.set_personal(events({"Ann1", "Ann2", "Ann3"}), 1).outcome, PersonalChange::Outcome::Saved);
  EXPECT_EQ(read_file(path).find("personal_deleted"), std::string::npos) << "written only when there are any";
  ASSERT_EQ(store.set_personal(events({"Ann2", "Ann3"}), 2).outcome, PersonalChange::Outcome::Saved);
  const auto written = load_shell_state(path);
  EXPECT_EQ(written.personal, events({"Ann2", "Ann3"}));
  EXPECT_EQ(written.personal_deleted, std::vector<std::string>{"Ann1"});
  EXPECT_NE(read_file(path).find(R"("personal_deleted":["Ann1"])"), std::string::npos) << read_file(path);
  EXPECT_EQ(store.personal().deleted, std::vector<std::string>{"Ann1"});

  // The next start has them; a stale list changes nothing.
  auto opened = open_shell_state(path);
  Store next(path, opened.state, opened.kept, opened.held_personal, opened.seen);
  EXPECT_EQ(next.personal().deleted, std::vector<std::string>{"Ann1"});
  EXPECT_EQ(next.set_personal({}, 7).outcome, PersonalChange::Outcome::Stale);
  EXPECT_EQ(next.personal().deleted, std::vector<std::string>{"Ann1"});
}

TEST(SaveCauses, FollowTheErrorNumberOfTheFailingStep) {
  const std::vector<std::pair<int, std::string_view>> numbers = {
      {ENOSPC, "no_space"}, {EDQUOT, "no_space"},   {EACCES, "permission"}, {EPERM, "permission"},
      {EROFS, "read_only"}, {EIO, "io"},            {EISDIR, "in_the_way"}, {ENOTDIR, "in_the_way"},
      {ELOOP, "in_the_way"}, {ENAMETOOLONG, "other"}, {EMFILE, "other"},
  };
  for (const auto& [number, name] : numbers) {
    EXPECT_EQ(save_cause_name(save_cause_of_error_number(number)), name) << number;
    // As a save's error text carries it, also behind what it was doing.
    EXPECT_EQ(save_cause_name(save_cause_of(system_error_text(number))), name) << number;
    EXPECT_EQ(save_cause_name(save_cause_of("could not keep shell-state.json aside: " + system_error_text(number))),
              name);
  }
  EXPECT_EQ(save_cause_of("not a regular file but a FIFO"), SaveCause::InTheWay);
  EXPECT_EQ(save_cause_of("not a regular file but a socket"), SaveCause::InTheWay);
  EXPECT_EQ(save_cause_of("the state would take 70000000 bytes, more than the 67108864 that Norvel reads back"),
            SaveCause::Other);

  // Real saves: a folder in the temporary file's place, a missing folder.
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  std::filesystem::create_directories(folder.path / "shell-state.tmp" / "in-the-way");
  Store blocked(path, ShellState{});
  auto change = blocked.set_personal(events({"a"}), 1);
  ASSERT_EQ(change.outcome, PersonalChange::Outcome::Failed);
  EXPECT_EQ(change.cause, SaveCause::InTheWay) << change.error;
  EXPECT_EQ(blocked.personal().unsaved_cause, SaveCause::InTheWay);
  Store nowhere(folder.path / "missing" / "shell-state.json", ShellState{});
  EXPECT_EQ(nowhere.set_personal(events({"a"}), 1).cause, SaveCause::Other);  // ENOENT
}

// Every window is told when the revision, the save state or the kept file
// changes, and only then.
TEST(StoreNotices, AreToldOnEachChangeOfTheListOrItsSaveState) {
  TempFolder folder;
  const auto data = folder.path / "data";
  Store store(data / "shell-state.json", ShellState{}, std::filesystem::path("/d/kept"));
  std::vector<PersonalNotice> told;
  store.set_notice_listener([&told](const PersonalNotice& notice) { told.push_back(notice); });

  (void)store.set_personal(events({"a"}), 1);  // fails: no folder
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].revision, 2u);
  ASSERT_TRUE(told[0].unsaved);
  EXPECT_EQ(told[0].kept, std::filesystem::path("/d/kept"));
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(told.size(), 1u) << "the same failure again is no news";

  std::filesystem::create_directory(data);
  (void)stderr_of([&] { EXPECT_TRUE(store.flush()); });  // as the retry loop writes it
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].revision, 2u);
  EXPECT_FALSE(told[1].unsaved);
  EXPECT_TRUE(store.flush());
  store.dismiss_kept_file("/d/other");
  EXPECT_EQ(told.size(), 2u);
  store.dismiss_kept_file("/d/kept");
  ASSERT_EQ(told.size(), 3u);
  EXPECT_FALSE(told[2].kept);
}

namespace {

// The loop's waits, driven by the test: `until` never sleeps through a
// condition that is false (a real wait would sleep on, so the test ends
// the loop there and records it); each pause runs the test's step.
struct ScriptedWaits final : SaveRetryWaits {
  std::vector<std::chrono::seconds> pauses;
  int untils = 0;
  bool slept_with_nothing_unsaved = false;
  std::function<void(std::size_t)> on_pause;
  std::size_t max_pauses = 20;
  bool until(const std::function<bool()>& wanted) override {
    ++untils;
    if (wanted()) return true;
    slept_with_nothing_unsaved = true;
    return false;
  }
  bool pause(std::chrono::seconds pause) override {
    pauses.push_back(pause);
    if (on_pause) on_pause(pauses.size());
    return pauses.size() < max_pauses;
  }
};

}  // namespace

// With everything written the loop waits for a failure, not for a timer.
TEST(SaveRetryLoop, SleepsWithoutATimerWhileEverythingIsWritten) {
  TempFolder folder;
  Store store(folder.path / "shell-state.json", ShellState{});
  ASSERT_EQ(store.set_personal(events({"a"}), 1).outcome, PersonalChange::Outcome::Saved);
  ScriptedWaits waits;
  run_save_retries(store, waits);
  EXPECT_TRUE(waits.slept_with_nothing_unsaved);
  EXPECT_EQ(waits.untils, 1);
  EXPECT_TRUE(waits.pauses.empty());
}

// The loop alone writes a failed change once it can, with no window asking,
// pausing longer after each failure; then it sleeps again.
TEST(SaveRetryLoop, WritesAFailedChangeItselfOnceItCan) {
  TempFolder folder;
  const auto data = folder.path / "data";
  Store store(data / "shell-state.json", ShellState{});
  ASSERT_EQ(store.set_personal(events({"a"}), 1).outcome, PersonalChange::Outcome::Failed);
  ScriptedWaits waits;
  waits.on_pause = [&](std::size_t count) {
    if (count == 3) std::filesystem::create_directory(data);  // the disk has room again
  };
  (void)stderr_of([&] { run_save_retries(store, waits); });
  EXPECT_EQ(waits.pauses, (std::vector<std::chrono::seconds>{std::chrono::seconds(2), std::chrono::seconds(4),
                                                            std::chrono::seconds(8)}));
  EXPECT_EQ(load_shell_state(data / "shell-state.json").personal, events({"a"}));
  EXPECT_FALSE(store.unsaved());
  EXPECT_TRUE(waits.slept_with_nothing_unsaved);
  EXPECT_EQ(waits.untils, 2);
}

// A state too large to be written is not tried again until it changes:
// each try costs a whole write and gives the same answer. A change that
// fits is saved at once.
TEST(SaveRetryLoop, AStateThatDoesNotFitIsNotTriedAgainUntilItChanges) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  Store store(path, ShellState{});
  ASSERT_EQ(store.set_personal(events({"a"}), 1).outcome, PersonalChange::Outcome::Saved);
  const std::string saved = read_file(path);
  auto huge = event("huge", std::string(kStateFileReadLimit, 'x'));
  (void)stderr_of([&] {
    const auto change = store.set_personal({event("a"), huge}, 2);
    ASSERT_EQ(change.outcome, PersonalChange::Outcome::Failed);
    EXPECT_NE(change.error.find("that Norvel reads back"), std::string::npos) << change.error;
    // A page sends the same list again while it is not saved: no change, no new try.
    const auto again = store.set_personal({event("a"), huge}, change.revision);
    EXPECT_EQ(again.outcome, PersonalChange::Outcome::Failed);
    EXPECT_EQ(again.revision, change.revision);
    EXPECT_EQ(again.error, change.error);
  });
  EXPECT_TRUE(store.unsaved_now());
  EXPECT_FALSE(store.retry_wanted());
  ScriptedWaits waits;
  waits.on_pause = [&](std::size_t) { ADD_FAILURE() << "tried again with nothing changed"; };
  run_save_retries(store, waits);
  EXPECT_TRUE(waits.pauses.empty());
  EXPECT_TRUE(waits.slept_with_nothing_unsaved);
  // A window's asking, or the end of the program, does not write it again either.
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(read_file(path), saved);

  // A change: saved at once, and the loop has nothing to do.
  ASSERT_EQ(store.set_personal({event("a"), event("b")}, 3).outcome, PersonalChange::Outcome::Saved);
  EXPECT_FALSE(store.unsaved_now());
  EXPECT_EQ(load_shell_state(path).personal, events({"a", "b"}));
}

// The program never writes a file it would not read back.
TEST(StateFileLimits, NothingIsWrittenThatWouldNotReadBack) {
  const std::string text(kStateFileReadLimit + 1, 'x');
  EXPECT_EQ(state_text_too_large(std::string_view(text).substr(0, kStateFileReadLimit)), std::nullopt);
  const auto refused = state_text_too_large(text);
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, "the state would take " + std::to_string(kStateFileReadLimit + 1) + " bytes, more than the " +
                          std::to_string(kStateFileReadLimit) + " that Norvel reads back");
}

// A file of exactly kStateFileLimit is read, and a new event is written
// beside what it held, with what the writer adds to a file of another
// version's.
TEST(StateFileLimits, AFileOfExactlyTheLimitTakesANewEvent) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  const std::string head = R"({"personal":[{"id":"a","title":"Event a","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}],"newer":")";
  std::string text = head + std::string(kStateFileLimit - head.size() - 2, 'x') + "\"}";
  ASSERT_EQ(text.size(), kStateFileLimit);
  write_file(path, text);
  text.clear();
  auto opened = open_shell_state(path);
  ASSERT_FALSE(opened.kept);
  ASSERT_EQ(opened.state.personal, events({"a"}));
  Store store(path, opened.state, opened.kept, opened.held_personal, opened.seen);
  const auto change = store.set_personal(events({"a", "b"}), 1);
  EXPECT_EQ(change.outcome, PersonalChange::Outcome::Saved) << change.error;
  const auto written = load_shell_state(path);
  EXPECT_EQ(written.personal, events({"a", "b"}));
  ASSERT_EQ(written.unknown.size(), 1u);
  EXPECT_EQ(written.unknown[0].value.string.size(), kStateFileLimit - head.size() - 2);
  // A change that would take it past what is read is refused; a deletion still lands.
  const auto refused = store.set_personal({event("a"), event("b"), event("c", std::string(kStateSaveRoom, 'c'))}, 2);
  EXPECT_EQ(refused.outcome, PersonalChange::Outcome::Failed);
  EXPECT_NE(refused.error.find("that Norvel reads back"), std::string::npos) << refused.error;
  EXPECT_EQ(store.set_personal(events({"a"}), refused.revision).outcome, PersonalChange::Outcome::Saved);
  EXPECT_EQ(load_shell_state(path).personal, events({"a"}));
}

// Past the limit, what the shell adds by itself gives way, as much as the
// text must lose and no more: the page's settings record first, then the
// deleted ids, the oldest first; the events, the settings and another
// version's members never. Ten ids of 5 bytes each ("d0",), the last
// without its comma; all ten go with their member's 21 bytes.
TEST(StateFileLimits, WhatTheShellAddsGivesWayBeforeAnythingOfTheUsers) {
  ShellState state;
  state.personal = events({"a", "b"});
  state.locale = "fa";
  state.personal_deleted = numbered("d", 10);
  std::string error;
  state.page_settings = kavra::json::JsonValue{};
  ASSERT_TRUE(kavra::json::parse_json(R"({"theme":"dark","changes":7})", *state.page_settings, error)) << error;
  kavra::json::JsonMember newer;
  newer.name = "newer";
  newer.value.type = kavra::json::JsonType::String;
  newer.value.string = "kept";
  state.unknown.push_back(newer);
  const std::size_t whole = write_shell_state_json(state).size();
  auto without_settings = state;
  without_settings.page_settings.reset();
  const std::size_t settings = whole - write_shell_state_json(without_settings).size();
  const std::size_t all_ids = 21 + 10 * 5 - 1 + 1;  // ,"personal_deleted":[ ... ]
  struct Case {
    const char* name;
    std::size_t limit;
    bool settings_left_out;
    std::size_t ids_left_out;
  };
  const std::vector<Case> cases = {
      {"the whole fits", whole, false, 0},
      {"one byte over: the settings record", whole - 1, true, 0},
      {"exactly the settings record", whole - settings, true, 0},
      {"one byte more: the oldest id", whole - settings - 1, true, 1},
      {"exactly one id", whole - settings - 5, true, 1},
      {"one byte more: two ids", whole - settings - 6, true, 2},
      {"exactly nine ids", whole - settings - 45, true, 9},
      {"one byte more: the member", whole - settings - 46, true, 10},
      {"exactly the member", whole - settings - all_ids, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto saved = state_text_to_save(state, c.limit);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_LE(saved->text.size(), c.limit);
    EXPECT_EQ(saved->left_out, (LeftOutOfFile{c.settings_left_out, c.ids_left_out}));
    const auto read = read_shell_state_json(saved->text);
    ASSERT_TRUE(read) << read.error();
    auto expected = state;
    if (c.settings_left_out) expected.page_settings.reset();
    expected.personal_deleted.erase(expected.personal_deleted.begin(),
                                    expected.personal_deleted.begin() + static_cast<std::ptrdiff_t>(c.ids_left_out));
    EXPECT_EQ(*read, expected);
  }
  // Without a settings record the ids give way first.
  const auto ids_only = state_text_to_save(without_settings, whole - settings - 1);
  ASSERT_TRUE(ids_only);
  EXPECT_EQ(ids_only->left_out, (LeftOutOfFile{false, 1}));
  // The user's part alone does not fit: refused, for the least it could take.
  const std::size_t least = whole - settings - all_ids;
  const auto refused = state_text_to_save(state, least - 1);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the state would take " + std::to_string(least) + " bytes, more than the " +
                                 std::to_string(least - 1) + " that Norvel reads back");
}

// A file at the read limit that an older version wrote (every member but
// the page's settings record): the settings the page pushes at each start
// do not keep it from taking a deletion, which lands, and the end has
// nothing left to keep.
TEST(StateFileLimits, AFileAtTheReadLimitTakesThePagesSettingsAndADeletion) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  ShellState older;
  older.tray = TrayPrefs{true, false, true, false};
  older.notifications = NotificationPrefs{true, "18:00", true, true, "fa"};
  older.channel = "stable";
  older.start_minimized = false;
  older.locale = "fa";
  older.week_start = 0;
  older.weekend = std::vector<std::uint8_t>{6};
  older.groups = std::vector<std::string>{"iran"};
  older.widget_theme = "dark";
  older.era = "solar";
  older.personal_deleted = numbered("gone", 3);
  older.personal = events({"a", "b", "c"});
  older.personal.push_back(event("long", "x"));
  const std::size_t short_size = write_shell_state_json(older).size();
  older.personal.back().title.resize(kStateFileReadLimit - short_size + 1, 'x');
  std::string text = write_shell_state_json(older);
  ASSERT_EQ(text.size(), kStateFileReadLimit);
  write_file(path, text);
  text.clear();
  text.shrink_to_fit();

  auto opened = open_shell_state(path);
  ASSERT_FALSE(opened.kept);
  ASSERT_EQ(opened.state.personal.size(), 4u);
  Store store(path, std::move(opened.state), opened.kept, opened.held_personal, opened.seen);
  kavra::json::JsonValue settings;
  std::string error;
  // The page's whole record, as it sends it: larger than an event.
  ASSERT_TRUE(kavra::json::parse_json(
      R"({"locale":"fa","theme":"dark","widgetTheme":"app","primaryCalendar":"jalali","weekStart":null,)"
      R"("weekend":"fri","digits":"auto","era":"ordinary","showTehranClock":true,"dayBoundary":"local",)"
      R"("pronunciation":"ipa","country":"AU","groups":null,"picks":[],"notifyHolidays":true,)"
      R"("holidayNotifyTime":"18:00","notifyFestivals":true,"notifyPersonal":true,"launchAtLogin":false,)"
      R"("startMinimized":false,"colors":{"primaryLight":"","primaryDark":"","accentLight":"","accentDark":""},)"
      R"("dataChannel":"stable","testerOptions":false,"onboarded":true,"changes":12})",
      settings, error))
      << error;
  const std::string said = stderr_of([&] {
    // The page's push at its start: its settings stored beside the file's.
    EXPECT_TRUE(store.update([&](ShellState& state) { state.page_settings = settings; }));
    const auto deleted = store.set_personal({older.personal[0], older.personal[2], older.personal[3]}, 1);
    EXPECT_EQ(deleted.outcome, PersonalChange::Outcome::Saved) << deleted.error;
  });
  EXPECT_NE(said.find("shell-state.json is written without the page's copy of its settings (\"page_settings\""),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("personal_deleted"), std::string::npos) << said;
  EXPECT_LE(std::filesystem::file_size(path), kStateFileReadLimit);
  const auto written = load_shell_state(path);
  ASSERT_EQ(written.personal.size(), 3u);
  EXPECT_EQ(written.personal[1].id, "c");
  EXPECT_EQ(written.personal_deleted, (std::vector<std::string>{"gone0", "gone1", "gone2", "b"}));
  EXPECT_EQ(written.page_settings, std::nullopt);
  EXPECT_EQ(written.locale, "fa");
  // The run keeps the record for its windows, and an end finds nothing unwritten.
  EXPECT_EQ(store.page_settings(), settings);
  EXPECT_FALSE(store.unsaved_now());
  const auto unwritten = store.unwritten();
  EXPECT_TRUE(unwritten.personal.empty());
  EXPECT_EQ(unwritten.settings, std::vector<std::string>{});
}

// A save that does not fit leaves the file as another program wrote it
// that program's: the next save that fits keeps it aside, as any save does.
TEST(StateFileLimits, AStateThatDoesNotFitTakesOverNoFileSomeoneElseWrote) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  Store store(path, ShellState{});
  ASSERT_EQ(store.set_personal(events({"a"}), 1).outcome, PersonalChange::Outcome::Saved);
  const std::string theirs = R"({"personal":[],"locale":"en"})";
  std::filesystem::remove(path);
  write_file(path, theirs);
  (void)stderr_of([&] {
    EXPECT_EQ(store.set_personal({event("a"), event("huge", std::string(kStateFileReadLimit, 'x'))}, 2).outcome,
              PersonalChange::Outcome::Failed);
    EXPECT_EQ(store.set_personal(events({"a", "b"}), 3).outcome, PersonalChange::Outcome::Saved);
  });
  const auto kept = store.kept_file();
  ASSERT_TRUE(kept);
  EXPECT_EQ(read_file(*kept), theirs);
  EXPECT_EQ(load_shell_state(path).personal, events({"a", "b"}));
}

// The end of the program: what still cannot be written is named on stderr,
// change by change, and kept in the runtime folder as changes against the
// file; the next start, finding that file, makes them again and writes them.
TEST(UnsavedRescue, TheEndKeepsEveryChangeAndTheNextStartMakesThemAgainOnTheSameFile) {
  RescueWorld world;
  const auto& [data, path, rescue] = world.places;
  EXPECT_EQ(rescue.parent_path(), world.folder.path / "run" / "com.norvel.app");

  Store store(path, ShellState{}, std::nullopt, true, FileSeen::at(path));
  ASSERT_EQ(store.set_personal(events({"kept", "bravo", "charlie"}), 1).outcome, PersonalChange::Outcome::Saved);
  std::filesystem::create_directories(data / "shell-state.tmp" / "in-the-way");
  ASSERT_EQ(store.set_personal({event("kept"), event("bravo", "BravoEdited"), event("full", "FullTERM")}, 2).outcome,
            PersonalChange::Outcome::Failed);
  ASSERT_FALSE(store.update([](ShellState& state) { state.locale = "fa"; }));
  bool finished = true;
  const std::string said = stderr_of([&] { finished = finish_saving(store, rescue); });
  EXPECT_FALSE(finished);
  for (const char* named : {"added \"FullTERM\"", "changed \"BravoEdited\"", "deleted \"Event charlie\"",
                            "the settings locale", "log-out"})
    EXPECT_NE(said.find(named), std::string::npos) << named << " in " << said;
  EXPECT_EQ(said.find("Event kept"), std::string::npos) << "the file has that one: " << said;
  EXPECT_NE(said.find(rescue.string()), std::string::npos) << said;
  EXPECT_EQ(mode_of(rescue), 0600u);
  EXPECT_EQ(mode_of(rescue.parent_path()), 0700u);

  // The next start: the file is the one the changes were made on. Kept
  // while the save fails; gone once it is written.
  StoreAtStart next;
  const auto at_start = stderr_of([&] { next = start_store(path, open_shell_state(path), rescue); });
  EXPECT_NE(at_start.find("made again"), std::string::npos) << at_start;
  const auto made = std::vector<PersonalEvent>{event("kept"), event("bravo", "BravoEdited"), event("full", "FullTERM")};
  EXPECT_EQ(next.state.personal, made);
  EXPECT_EQ(next.state.personal_deleted, std::vector<std::string>{"charlie"});
  EXPECT_EQ(next.state.locale, "fa");
  EXPECT_EQ(next.store->snapshot(), next.state);
  EXPECT_TRUE(next.store->personal().rescued.empty());
  EXPECT_TRUE(std::filesystem::exists(rescue));
  std::filesystem::remove_all(data / "shell-state.tmp");
  EXPECT_TRUE(next.store->update([](ShellState&) {}));
  EXPECT_FALSE(std::filesystem::exists(rescue));
  EXPECT_EQ(load_shell_state(path).personal, made);
}

// Changes a stop kept and the next start made again are not written until a
// save writes them: the quit question names them, and a stop on a disk that
// stays full keeps them beside its own, however many stops come, the
// settings as well as the events. Once saving works, every change of every
// run is written, and the kept file is gone.
TEST(UnsavedRescue, StopAfterStopOnADiskThatStaysFullLosesNothing) {
  RescueWorld world;
  const auto& [data, path, rescue] = world.places;
  ShellState stored;
  stored.personal = events({"alpha", "bravo", "charlie"});
  write_file(path, write_shell_state_json(stored));
  // Full before the first start: no save lands.
  std::filesystem::create_directories(data / "shell-state.tmp" / "in-the-way");

  std::vector<PersonalEvent> want = {event("alpha"), event("bravo", "BravoEdited"), event("golf", "Golf")};
  constexpr int kStops = 10;
  for (int stop = 0; stop < kStops; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop + 1));
    StoreAtStart run;
    (void)stderr_of([&] { run = start_store(path, open_shell_state(path), rescue); });
    Store& store = *run.store;
    const auto revision = store.personal().revision;
    if (stop == 0) {
      ASSERT_EQ(store.set_personal(want, revision).outcome, PersonalChange::Outcome::Failed);
      ASSERT_FALSE(store.update([](ShellState& state) { state.locale = "fa"; }));
    } else {
      // What the earlier stops kept is listed, and counts as not written.
      EXPECT_EQ(store.personal().events, want);
      const auto unwritten = store.unwritten();
      EXPECT_EQ(unwritten.personal.deleted, (std::vector<DeletedEvent>{{"charlie", "Event charlie"}}));
      EXPECT_NE(std::find(unwritten.settings.begin(), unwritten.settings.end(), "locale"), unwritten.settings.end());
      want.push_back(event("round" + std::to_string(stop), "Round " + std::to_string(stop)));
      ASSERT_EQ(store.set_personal(want, revision).outcome, PersonalChange::Outcome::Failed);
      if (stop == 1) ASSERT_FALSE(store.update([](ShellState& state) { state.widget_theme = "dark"; }));
    }
    std::vector<std::string> added;
    for (const auto& event : store.unwritten_personal().added) added.push_back(event.title);
    EXPECT_EQ(added.size(), want.size() - 2) << "Golf and every round's";
    bool finished = true;
    const auto said = stderr_of([&] { finished = finish_saving(store, rescue); });
    EXPECT_FALSE(finished);
    for (const auto& title : added) EXPECT_NE(said.find(JsonText::quote(title)), std::string::npos) << title << ": " << said;
    for (const char* named : {"changed \"BravoEdited\"", "deleted \"Event charlie\"", "locale"})
      EXPECT_NE(said.find(named), std::string::npos) << named << ": " << said;
  }

  std::filesystem::remove_all(data / "shell-state.tmp");
  StoreAtStart last;
  (void)stderr_of([&] { last = start_store(path, open_shell_state(path), rescue); });
  const auto written = load_shell_state(path);
  EXPECT_EQ(written.personal, want);
  EXPECT_EQ(written.personal_deleted, std::vector<std::string>{"charlie"});
  EXPECT_EQ(written.locale, "fa");
  EXPECT_EQ(written.widget_theme, "dark");
  EXPECT_TRUE(last.store->unwritten().personal.empty());
  EXPECT_FALSE(std::filesystem::exists(rescue));
}

// A file that someone else wrote since: the personal changes are offered,
// not made, until the user answers; the settings stay as the newer file has
// them.
TEST(UnsavedRescue, ChangesMadeOnAnotherFileAreOfferedUntilAnswered) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  const auto rescue = folder.path / "run" / "unsaved.json";
  ShellState newer;
  newer.personal = events({"kept", "bravo", "charlie", "echo"});
  write_file(path, write_shell_state_json(newer));
  KeptChanges kept;
  kept.made_on = {true, FileIdentity{1, 2, 3, 4}};
  kept.personal = {{event("full", "FullTERM")}, {event("bravo", "BravoEdited")}, {{"charlie", "Event charlie"}}};
  kept.settings = {"locale"};
  kept.settings_values.locale = "fa";
  ASSERT_TRUE(write_kept_changes(rescue, kept));

  auto opened = open_shell_state(path);
  KeptAtStart taken;
  (void)stderr_of([&] { taken = take_kept_changes(kept, opened.state, opened.seen); });
  EXPECT_FALSE(taken.applied);
  EXPECT_EQ(taken.offered, kept.personal);
  EXPECT_EQ(opened.state, newer);
  Store store(path, opened.state, std::nullopt, true, opened.seen, taken.offered);
  store.set_rescue_file(rescue);
  store.set_rescue_settler([&](bool applied_unwritten, const PersonalChanges& offered) {
    settle_kept_file(rescue, kept, applied_unwritten, offered);
  });
  EXPECT_EQ(store.personal().rescued, kept.personal);
  // Made by the user (on the page): offered no more, one change at a time.
  ASSERT_EQ(store.set_personal(events({"kept", "bravo", "echo"}), 1).outcome, PersonalChange::Outcome::Saved);
  EXPECT_EQ(store.personal().rescued, (PersonalChanges{{event("full", "FullTERM")}, {event("bravo", "BravoEdited")}, {}}));
  EXPECT_TRUE(std::filesystem::exists(rescue));
  store.dismiss_rescued();
  EXPECT_TRUE(store.personal().rescued.empty());
  EXPECT_FALSE(std::filesystem::exists(rescue));
}

// Reminders shown whose keys the ledger file lacks are kept too, though the
// state itself was written.
TEST(UnsavedRescue, TheReminderLedgerKeysNotWrittenAreKept) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  const auto rescue = folder.path / "run" / "unsaved.json";
  Store store(path, ShellState{});
  store.set_ledger_at_end([&]() -> std::optional<Store::UnwrittenLedger> {
    return Store::UnwrittenLedger{folder.path / "notified.json", "No space left on device (os error 28)",
                                  {"p:golf@2461448"}};
  });
  bool finished = true;
  const auto said = stderr_of([&] { finished = finish_saving(store, rescue); });
  EXPECT_FALSE(finished);
  EXPECT_NE(said.find("1 reminder(s) shown"), std::string::npos) << said;
  auto kept = read_kept_changes(rescue);
  ASSERT_TRUE(kept && *kept);
  EXPECT_EQ((*kept)->shown, std::vector<std::string>{"p:golf@2461448"});
  EXPECT_TRUE((*kept)->personal.empty());
}

TEST(UnsavedRescue, WithoutARuntimeFolderStderrSaysTheEventsAreLost) {
  TempFolder folder;
  ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_FALSE(rescue_file_for(folder.path));
  Store store(folder.path / "missing" / "shell-state.json", ShellState{});
  ASSERT_EQ(store.set_personal({event("t", "Tennis")}, 1).outcome, PersonalChange::Outcome::Failed);
  bool finished = true;
  const std::string said = stderr_of([&] { finished = finish_saving(store, std::nullopt); });
  EXPECT_FALSE(finished);
  EXPECT_NE(said.find("\"Tennis\""), std::string::npos) << said;
  EXPECT_NE(said.find("no runtime folder"), std::string::npos) << said;
  // Once written, the end says nothing.
  std::filesystem::create_directory(folder.path / "missing");
  EXPECT_EQ(stderr_of([&] { EXPECT_TRUE(finish_saving(store, std::nullopt)); }).find("Norvel ends"),
            std::string::npos);
}

// A state file is judged by its size before it is read: one of gigabytes
// (sparse: no room on the disk) is kept aside at once, never read whole.
TEST(BoundedStateReads, AFileBeyondTheLimitIsKeptAsideUnread) {
  TempFolder folder;
  const auto small = folder.path / "small.json";
  write_file(small, "0123456789");
  EXPECT_TRUE(read_utf8_file(small, 10));
  auto over = read_utf8_file(small, 9);
  ASSERT_FALSE(over);
  EXPECT_FALSE(over.error().missing);
  EXPECT_EQ(over.error().reason, "too large: 10 bytes, more than the 9 bytes such a file holds");

  const auto path = folder.path / "shell-state.json";
  make_sparse(path, off_t{2} * 1024 * 1024 * 1024);
  OpenedShellState opened;
  const std::string said = stderr_of([&] { opened = open_shell_state(path); });
  ASSERT_TRUE(opened.kept);
  EXPECT_TRUE(opened.kept->filename().string().starts_with("shell-state.json.unreadable-"));
  EXPECT_NE(said.find("too large: 2147483648 bytes"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(path));

  // The reminder ledger and the packages' record: the default, at once;
  // and a save over such a file keeps it aside rather than reading it.
  const auto ledger = folder.path / "notified.json";
  make_sparse(ledger, off_t{kStateFileReadLimit} + 1);
  EXPECT_FALSE(read_text_file(ledger));
  EXPECT_FALSE(read_state_file(ledger, read_shell_state_json));
  std::optional<std::filesystem::path> kept;
  (void)stderr_of([&] {
    EXPECT_TRUE(write_state_file(ledger, "{}", read_shell_state_json, &kept));
  });
  EXPECT_TRUE(kept);
  EXPECT_EQ(read_file(ledger), "{}");
}

// A kept copy is as private as the file it stood for, whatever mode the
// program that wrote it gave it.
TEST(KeptCopies, ArePrivate) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  for (int round = 0; round < 2; ++round) {
    write_file(path, round == 0 ? "not json" : "{}");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    Expected<std::filesystem::path, std::string> kept = unexpected(std::string());
    (void)stderr_of([&] { kept = round == 0 ? keep_unusable_aside(path, "broken") : keep_changed_aside(path); });
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(mode_of(*kept), 0600u) << *kept;
  }
  std::filesystem::create_directory(path);
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
  Expected<std::filesystem::path, std::string> folder_kept = unexpected(std::string());
  (void)stderr_of([&] { folder_kept = keep_unusable_aside(path, "a folder"); });
  ASSERT_TRUE(folder_kept);
  EXPECT_EQ(mode_of(*folder_kept), 0700u);
  // A link is moved as it is; where it leads keeps its mode.
  const auto target = folder.path / "elsewhere";
  write_file(target, "{}");
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  std::filesystem::create_symlink(target, path);
  (void)stderr_of([&] { ASSERT_TRUE(keep_changed_aside(path)); });
  EXPECT_EQ(mode_of(target), 0644u);
}
