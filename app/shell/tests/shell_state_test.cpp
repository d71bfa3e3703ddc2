// Reading, writing and saving "shell-state.json".
#include <gtest/gtest.h>

#include <fstream>

#include "shell_state.hpp"

using namespace norvel;

namespace {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char pattern[] = "/tmp/norvel-state-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
           R"({"groups":["iran"],"tray":{"persian_digits":true,"persian":true}})",
           R"({"notifications":{"holidays":true,"holidayTime":"18:00","festivals":true}})",
           R"({"personal":[{"id":"a","title":"T","calendar":"jalali","month":13.0,"day":2,"year":1,"repeat":"once","remind":true,"remindTime":"09:00"}]})",
           R"({"personal":[{"id":"a","title":"T","calendar":"jalali","month":256,"day":2,"year":1,"repeat":"once","remind":true,"remindTime":"09:00"}]})",
           R"({"personal":[{"id":"a","title":"T","calendar":"jalali","month":1,"day":2,"year":1,"repeat":"once","remind":true}]})",
           R"({"personal":[["a","T","jalali",1,2,1405,"yearly",true]]})",
           R"({"personal":[["a","T","jalali",1,2,1405,"yearly",true,"09:00",1]]})",
           R"({"week_start":-1,"groups":["iran"]})",
           R"({"groups":["iran"],"groups":["iran"]})",
           R"({"groups":["iran"]} x)",
           "\xEF\xBB\xBF{\"groups\":[\"iran\"]}",
           R"({"groups":["iran"],"locale":"fa)",
           R"(["stable",true])",
           R"(42)",
           "{\"groups\":[\"\xFF\"]}",
       }) {
    EXPECT_EQ(load_text(text), ShellState{}) << text;
  }
  TempFolder folder;
  EXPECT_EQ(load_shell_state(folder.path / "missing.json"), ShellState{});
}

TEST(ShellStateFile, ObjectAndArrayFormsWithDefaultsAndSkippedKeys) {
  ShellState groups_only = load_text(R"( {"groups":["iran"],"theme":{"dark":[1,2]}} )");
  EXPECT_EQ(groups_only.groups, std::vector<std::string>{"iran"});
  EXPECT_FALSE(groups_only.tray);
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

TEST(AtomicWriter, ReplacesTheFileAndLeavesTheTempFileWhenTheRenameFails) {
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
  EXPECT_EQ(read_file(folder.path / "blocked.tmp"), "three");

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
  unwritable.update([](ShellState& state) { state.era = "imperial"; });
  EXPECT_EQ(unwritable.snapshot().era, "imperial");
}
