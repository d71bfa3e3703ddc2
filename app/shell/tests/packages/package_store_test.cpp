// The package store on disk: "state.json", which package is active, reading
// a package's files by name, and removing other versions.
#include <gtest/gtest.h>

#include "kavra/prepared_event_set.hpp"
#include "packages/package_store.hpp"
#include "../package_test_files.hpp"

#include <algorithm>

using namespace norvel;
using namespace norvel::testing;

namespace {

// Default creation stamp of the built-in data. A package's own "created_at" is compared with it as
// raw bytes, and the package counts only when its stamp is not below this one.
constexpr std::string_view kBuiltin = "2026-11-12T23:52:26Z";

// Builds a state.json record for channel stable, seq 17 and package_version 3. The default dir
// "3-17" is exactly "{package_version}-{seq}", so passing any other dir gives a record that
// parse_installed refuses.
std::string state_text(std::string_view created_at, std::string_view dir = "3-17") {
  return R"({"channel":"stable","seq":17,"package_version":3,"dir":")" + std::string(dir) +
         R"(","created_at":")" + std::string(created_at) + R"("})";
}

// A package folder 3-17 whose manifest lists events.json and history.json.
struct Store {
  TempFolder folder;
  // Declared after folder, so folder is already built when this path is formed from it; members
  // are initialised in declaration order.
  std::filesystem::path packages = folder.path / "packages";
  // Lays out a complete active package: state.json points at 3-17, and the manifest lists
  // events.json as an object and history.json and bad.json as arrays. library.json is on disk but
  // unlisted, so reads can be checked against the manifest rather than the folder.
  explicit Store(std::string_view created_at = kBuiltin) {
    write_file(packages / "state.json", state_text(created_at));
    write_file(packages / "3-17" / "manifest.json",
               R"({"schema_version":1,"package_version":3,"channel":"stable","seq":17,"created_at":"x",)"
               R"("min_app_version":"0.1","key_id":"k","signature":"s","files":[)"
               R"({"name":"events.json","sha256":"00","bytes":1},["history.json","00",1],)"
               R"(["bad.json","00",1]]})");
    write_file(packages / "3-17" / "events.json", "{\"e\":1}");
    write_file(packages / "3-17" / "history.json", "{\"h\":1}");
    // Bytes that are not valid UTF-8, so a file that is listed and present can still be refused
    // for its content.
    write_file(packages / "3-17" / "bad.json", "\xff\xfe");
    write_file(packages / "3-17" / "library.json", "{}");
  }
  // Goes through read_package_file with the given built-in stamp, so a read succeeds only when the
  // package is also active against that stamp.
  std::optional<std::string> read(std::string_view name, std::string_view builtin = kBuiltin) const {
    return read_package_file(packages, builtin, name);
  }
};

}  // namespace

// seq is the largest 64-bit unsigned value and package_version the largest 32-bit unsigned value,
// so the round trip shows neither is narrowed. The expected text also fixes member order and
// spacing.
TEST(PackageState, IsWrittenExactlyAndReadBack) {
  Installed record{"preview", 18446744073709551615u, 4294967295u, "4294967295-18446744073709551615",
                   "2026-12-01T00:00:00Z"};
  const std::string text = installed_to_json(record);
  EXPECT_EQ(text, R"({"channel":"preview","seq":18446744073709551615,"package_version":4294967295,)"
                  R"("dir":"4294967295-18446744073709551615","created_at":"2026-12-01T00:00:00Z"})");
  // Trailing whitespace after the object is accepted, while trailing text (the "} x" case below)
  // is not.
  for (const std::string& form : {text, text + " \n"}) {
    const auto read = parse_installed(form);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, record);
  }
}

TEST(PackageState, RefusesRecordsThatDoNotFitOrPointElsewhere) {
  // Unknown members such as "extra" are skipped, and an empty created_at is still a valid record.
  EXPECT_TRUE(parse_installed(R"({"extra":[1],"channel":"stable","seq":17,"package_version":3,"dir":"3-17","created_at":""})"));
  // Refused in turn: a missing dir, a negative seq, a package_version one past the 32-bit limit,
  // text after the object, and every dir that is not the name derived from the record. "03-17"
  // shows the derived name is compared as text, not as numbers.
  for (std::string_view text : {
           R"({"channel":"stable","seq":17,"package_version":3,"created_at":""})",
           R"({"channel":"stable","seq":-1,"package_version":3,"dir":"3--1","created_at":""})",
           R"({"channel":"stable","seq":17,"package_version":4294967296,"dir":"4294967296-17","created_at":""})",
           R"({"channel":"stable","seq":17,"package_version":3,"dir":"3-17","created_at":""} x)",
           // A folder name other than "{package_version}-{seq}" is never joined to a path.
           R"({"channel":"stable","seq":17,"package_version":3,"dir":"..","created_at":""})",
           R"({"channel":"stable","seq":17,"package_version":3,"dir":"/etc","created_at":""})",
           R"({"channel":"stable","seq":17,"package_version":3,"dir":"3-17/../..","created_at":""})",
           R"({"channel":"stable","seq":17,"package_version":3,"dir":"3-18","created_at":""})",
           R"({"channel":"stable","seq":17,"package_version":3,"dir":"03-17","created_at":""})",
       }) {
    EXPECT_FALSE(parse_installed(text)) << text;
  }
}

TEST(PackageState, ARecordThatDoesNotReadIsKeptAsideBeforeItIsWrittenOver) {
  Store store;
  const auto state_file = store.packages / "state.json";
  // The record that replaces the bad one; seq 18 points at 3-18, so reading it back proves the new
  // bytes were written.
  const Installed record{"stable", 18, 3, "3-18", "x"};
  struct Case { std::string bytes; const char* reason; };
  // One record whose dir breaks the derived-name rule and one cut off mid-object. Each reason
  // string is what the failed read reports, and it must reach stderr.
  for (const Case& c : {Case{state_text(kBuiltin, "../3-17"), "dir is not 3-17"},
                        Case{R"({"channel":"stable","seq":17)", "EOF while parsing an object at line 1 column 28"}}) {
    write_file(state_file, c.bytes);
    EXPECT_FALSE(read_installed(store.packages));
    ::testing::internal::CaptureStderr();
    // Writing over an unreadable record still succeeds. Before that, the old bytes are moved to a
    // "state.json.unreadable-" file and stderr names the path and the reason.
    ASSERT_TRUE(write_installed(store.packages, record));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(state_file.string()), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(read_installed(store.packages)->record, record);
    // Scans the folder for a kept-aside file whose bytes equal the ones written, so the original
    // record is shown to survive unchanged.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(store.packages))
      kept |= entry.path().filename().string().starts_with("state.json.unreadable-") && read_file(entry.path()) == c.bytes;
    EXPECT_TRUE(kept) << c.bytes;
  }
}

TEST(ActivePackage, CountsOnlyWhenNotOlderThanTheBuiltInDataByBytes) {
  struct Case {
    std::string_view created_at, builtin;
    bool active;
  };
  // Stamps are compared byte by byte, not as times. One second later or earlier decides as
  // expected. ".5Z" loses because '.' (0x2E) is below 'Z' (0x5A) at the first differing byte. An
  // extra trailing byte wins as the longer string. An empty stamp ties only an empty built-in
  // stamp.
  for (const auto& [created_at, builtin, active] : std::vector<Case>{
           {"2026-11-12T23:52:26Z", kBuiltin, true},
           {"2026-11-12T23:52:27Z", kBuiltin, true},
           {"2026-11-12T23:52:25Z", kBuiltin, false},
           {"2026-11-12T23:52:26.5Z", kBuiltin, false},  // "." is below "Z"
           {"", kBuiltin, false},
           {"", "", true},
           {"2026-11-12T23:52:26Z0", kBuiltin, true},  // longer with the same start
       }) {
    Store store(created_at);
    EXPECT_EQ(active_package(store.packages, builtin).has_value(), active) << created_at;
    // File reads follow the same active test, so an older package's files are never served.
    EXPECT_EQ(store.read("events.json", builtin).has_value(), active) << created_at;
  }
  TempFolder empty;
  // No packages folder at all means no active package.
  EXPECT_FALSE(active_package(empty.path / "packages", kBuiltin));
  // The built-in data's own top-level "created_at".
  for (const auto& [text, created_at] : std::vector<std::pair<std::string_view, std::string_view>>{
           {R"({"schema_version":1,"created_at":"2026-11-12T23:52:26Z","events":[]})", "2026-11-12T23:52:26Z"},
           {R"({"events":[{"created_at":"inner"}],"groups":{"a":[1,{"b":null}]},"created_at":"late"})", "late"},
           {R"({"created_at":"2026-11"})", "2026-11"},
           {R"({"created_at":"early", "events": [ broken)", "early"},
           {R"({"created_at":20261112})", ""},
           {R"({"events":[]})", ""},
           {R"(["created_at","x"])", ""},
           {R"({"events":[}, "created_at":"x"})", ""},
           {"", ""},
       }) {
    EXPECT_EQ(top_level_created_at(text), created_at) << text;
  }
  // The compiled-in stamp must be non-empty and must appear verbatim as a "created_at" member of
  // the embedded events text, so both come from the same data.
  EXPECT_FALSE(builtin_created_at().empty());
  EXPECT_NE(kavra::builtin_events_text().find("\"created_at\":\"" + builtin_created_at() + "\""),
            std::string_view::npos);
}

TEST(PackageFiles, OnlyListedAllowedUtf8FilesAreRead) {
  Store store;
  EXPECT_EQ(store.read("events.json"), "{\"e\":1}");
  EXPECT_EQ(store.read("history.json"), "{\"h\":1}");
  // Being present in the package folder is not enough; the name must be in the manifest's files
  // list.
  EXPECT_FALSE(store.read("library.json"));   // in the folder, not in the manifest
  EXPECT_FALSE(store.read("manifest.json"));  // not listed
  EXPECT_FALSE(store.read("bad.json"));       // not UTF-8
  // A path that leads back into the same package is still refused, so names are not resolved
  // before checking.
  EXPECT_FALSE(store.read("../packages/3-17/events.json"));
  EXPECT_FALSE(store.read("/etc/passwd"));

  // A manifest lacking a required member makes every file unreadable.
  std::string manifest = read_file(store.packages / "3-17" / "manifest.json");
  // Cuts the 13 bytes `"key_id":"k",` out of the manifest, leaving it without a required member.
  write_file(store.packages / "3-17" / "manifest.json", manifest.replace(manifest.find(R"("key_id":"k",)"), 13, ""));
  EXPECT_FALSE(store.read("events.json"));

  // A record whose folder is missing stays active; its files are unreadable.
  std::filesystem::remove_all(store.packages / "3-17");
  // Activeness depends only on state.json and the stamps, not on the folder existing.
  EXPECT_TRUE(active_package(store.packages, kBuiltin));
  EXPECT_FALSE(store.read("events.json"));
}

TEST(PackageFiles, ANameOutsideTheRuleIsNeverReadEvenWhenListed) {
  Store store;
  write_file(store.folder.path / "secret.json", "{\"secret\":1}");
  // A manifest that lists a parent-directory path, with a real file waiting at that path outside
  // the packages folder.
  write_file(store.packages / "3-17" / "manifest.json",
             R"({"schema_version":1,"package_version":3,"channel":"stable","seq":17,"created_at":"x",)"
             R"("min_app_version":"0.1","key_id":"k","signature":"s","files":[["../../secret.json","00",1]]})");
  // The name rule is applied before the manifest is consulted, so listing a name does not make it
  // readable.
  EXPECT_FALSE(store.read("../../secret.json"));
}

TEST(RemoveOtherVersions, KeepsTheNamedFolderAndFilesAndNeverFollowsLinks) {
  TempFolder folder;
  const auto packages = folder.path / "packages";
  // "3-18.partial" and "other" are folders with no special standing; only the folder named in the
  // call survives.
  for (const char* name : {"3-17", "2-15", "3-18.partial", "other"})
    write_file(packages / name / "events.json", "{}");
  write_file(packages / "state.json", "{}");
  write_file(packages / "state.tmp", "{}");
  // Links planted in the folder: to a folder outside it, and to a file.
  write_file(folder.path / "outside" / "keep.json", "{}");
  std::filesystem::create_directory_symlink(folder.path / "outside", packages / "link-to-folder");
  std::filesystem::create_symlink(packages / "state.json", packages / "link-to-file");

  // Deletes every folder in packages except "3-17". Plain files are kept, and links are never
  // followed: the link to a folder is removed as an entry, and the folder it points to is left
  // alone.
  remove_other_versions(packages, "3-17");

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(packages)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  // link-to-file stays like the regular files it sits with; link-to-folder is gone.
  EXPECT_EQ(left, (std::vector<std::string>{"3-17", "link-to-file", "state.json", "state.tmp"}));
  EXPECT_TRUE(std::filesystem::exists(folder.path / "outside" / "keep.json"));
  EXPECT_TRUE(std::filesystem::exists(packages / "3-17" / "events.json"));

  // A folder that does not exist must not throw or abort the test.
  remove_other_versions(folder.path / "missing", "3-17");  // nothing to list: nothing happens
}
