// The package check against a real HTTPS data server on 127.0.0.1: install,
// the install decision, every refusal, interrupted installations, two checks
// at once, the publishing tool, the command and the background check.
#include <gtest/gtest.h>

// Test packages are written with designated initializers that leave the
// other members at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "../fake_shell_app.hpp"
#include "packages/package_service.hpp"
#include "../package_test_server.hpp"

using namespace norvel;
using namespace norvel::testing;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kBuiltinTime = "2026-11-12T23:52:26Z";
const std::string kEvents = R"({"created_at":"2026-12-01T00:00:00Z","events":[]})";
const std::string kHistory = R"({"entries":["one","two"]})";

class PackageCheck : public ::testing::Test {
 public:
  static void SetUpTestSuite() { server_ = new PackageServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    site_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    config_.base_url = server().base_url(site_);
    config_.trusted_keys = server().trusted_keys();
    config_.ca_file = server().ca_file();
    config_.timeout = 30s;
    // Every download in a child process, as the program makes them.
    config_.fetch_program = std::filesystem::path(NORVEL_PACKAGE_FETCH_PROBE);
    context_.config = &config_;
    context_.packages = packages();
    context_.app_version = "1.2.3";
    context_.builtin_created_at = std::string(kBuiltinTime);
    context_.hand_over_events = [this](const std::string& events) { handed_over_.push_back(events); };
  }

  static PackageServer& server() { return *server_; }
  // Whether a request of this test has reached the server (waits for one).
  bool a_request_arrived() const {
    return eventually([this] { return !server().requests(site_).empty(); });
  }
  std::filesystem::path packages() const { return data_.path / "packages"; }
  kavra::Expected<CheckOutcome, std::string> check(const std::string& channel = "stable") {
    return check_and_install_package(context_, channel);
  }
  std::string publish(PackageSpec spec, const std::string& site = {}) {
    if (spec.files.empty()) spec.files = {{"events.json", kEvents}, {"history.json", kHistory}};
    return server().publish(site.empty() ? site_ : site, spec);
  }
  // The entries of the packages folder, sorted, "/" after folders.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (std::filesystem::directory_iterator it(packages(), ignored), end; !ignored && it != end; ++it)
      names.push_back(it->path().filename().string() + (it->is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }
  // "highest-seq.json" without its digests: the numbers alone.
  std::string highest_seq_numbers() const {
    std::string text = read_file(packages() / "highest-seq.json");
    const auto digests = text.find(R"(,"digests":{)");
    if (digests != std::string::npos) text.erase(digests, text.find('}', digests) + 1 - digests);
    return text;
  }
  std::optional<std::string> package_file(std::string_view name) const {
    return read_package_file(packages(), kBuiltinTime, name);
  }
  // An installed record with its folder, as a finished installation leaves them.
  void install_record(const std::string& channel, std::uint64_t seq, std::uint32_t version) {
    std::filesystem::remove_all(packages());
    Installed record{channel, seq, version, version_folder_name(version, seq), "2026-12-01T00:00:00Z"};
    std::filesystem::create_directories(packages() / record.dir);
    write_file(packages() / "state.json", installed_to_json(record));
  }

  static PackageServer* server_;
  std::string site_;
  TempFolder data_;
  PackageServiceConfig config_;
  PackageCheckContext context_;
  std::vector<std::string> handed_over_;
};

PackageServer* PackageCheck::server_ = nullptr;

std::string outcome_text(const kavra::Expected<CheckOutcome, std::string>& outcome) {
  return outcome ? check_outcome_json(*outcome) : "error: " + outcome.error();
}

// A check on a thread of its own, stopped when the test ends, so that a
// test that ends early on a failed assertion never waits out a download's
// time-out (an hour, in the tests of stalled downloads).
class CheckThread {
 public:
  CheckThread(PackageCheckContext context, std::string channel) {
    context.cancelled = [this] { return cancelled_.load(); };
    outcome_ = std::async(std::launch::async, [context = std::move(context), channel = std::move(channel)] {
      return check_and_install_package(context, channel);
    });
  }
  CheckThread(const CheckThread&) = delete;
  CheckThread& operator=(const CheckThread&) = delete;
  ~CheckThread() { cancel(); }  // the future's end waits for the thread

  void cancel() { cancelled_ = true; }
  // The check's outcome as text; "still running" after kWaitLimit.
  std::string outcome() {
    if (outcome_.wait_for(kWaitLimit) != std::future_status::ready) return "still running";
    return outcome_text(outcome_.get());
  }

 private:
  std::atomic<bool> cancelled_{false};
  std::future<kavra::Expected<CheckOutcome, std::string>> outcome_;
};

}  // namespace

TEST_F(PackageCheck, InstallsANewPackageThenAnswersCurrent) {
  const std::string manifest = publish({.seq = 17, .package_version = 3});
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");
  EXPECT_EQ(read_file(packages() / "state.json"),
            R"({"channel":"stable","seq":17,"package_version":3,"dir":"3-17","created_at":"2026-12-01T00:00:00Z"})");
  EXPECT_EQ(listing(), (std::vector<std::string>{"3-17/", "highest-seq.json", "state.json"}));
  EXPECT_EQ(highest_seq_numbers(), R"({"stable":17,"preview":0})");
  EXPECT_EQ(read_file(packages() / "3-17" / "manifest.json"), manifest);  // byte for byte
  EXPECT_EQ(package_file("history.json"), kHistory);
  EXPECT_EQ(handed_over_, std::vector<std::string>{kEvents});
  const std::string base = "/ok/" + site_ + "/v1";
  EXPECT_EQ(server().requests(site_),
            (std::vector<std::string>{base + "/stable/manifest.json", base + "/packages/3/events.json",
                                      base + "/packages/3/history.json"}));

  EXPECT_EQ(outcome_text(check()), R"({"status":"current"})");
  EXPECT_EQ(handed_over_.size(), 1u);
  EXPECT_EQ(server().requests(site_).size(), 4u);  // the manifest alone

  // A newer package replaces the old folder.
  publish({.seq = 18, .package_version = 4});
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":4,"seq":18})");
  EXPECT_EQ(listing(), (std::vector<std::string>{"4-18/", "highest-seq.json", "state.json"}));
}

TEST_F(PackageCheck, InstallsOnlyWhatIsNewerOrANamedRollback) {
  struct Case {
    std::uint64_t seq;
    std::uint32_t version;
    std::optional<std::uint32_t> rollback_of;
    bool installs;
  };
  // Installed: stable, seq 17, package version 3.
  for (const auto& [seq, version, rollback_of, installs] : std::vector<Case>{
           {17, 3, std::nullopt, false},
           {16, 4, std::nullopt, false},
           {18, 3, std::nullopt, true},
           {18, 4, std::nullopt, true},
           {18, 2, std::nullopt, false},
           {18, 2, 3u, true},
           {18, 2, 1u, false},
           {17, 2, 3u, false},
       }) {
    SCOPED_TRACE(std::to_string(seq) + " " + std::to_string(version));
    install_record("stable", 17, 3);
    publish({.seq = seq, .package_version = version, .rollback_of = rollback_of});
    auto outcome = check();
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(std::holds_alternative<CheckInstalled>(*outcome), installs);
    EXPECT_EQ(read_installed(packages())->record.seq, installs ? seq : 17u);
  }

  // Another channel's record never makes a package current.
  install_record("stable", 17, 3);
  publish({.channel = "preview", .seq = 5, .package_version = 1});
  EXPECT_EQ(outcome_text(check("preview")), R"({"status":"installed","package_version":1,"seq":5})");
  EXPECT_EQ(read_installed(packages())->record.channel, "preview");
}

TEST_F(PackageCheck, RefusesEveryWrongThingWithItsTextAndInstallsNothing) {
  struct Case {
    std::string name;
    std::function<void(PackageCheck&, const std::string& site)> arrange;
    std::string error;  // "*" at the end: a prefix
  };
  auto spec_case = [](PackageSpec spec) {
    return [spec](PackageCheck& test, const std::string& site) { test.publish(spec, site); };
  };
  const std::string big(300, 'x');
  std::vector<Case> cases{
      {"unknown channel", [](PackageCheck& t, const std::string&) { t.config_.base_url = "never used"; },
       "unknown channel"},
      {"bad signature",
       [](PackageCheck& t, const std::string& site) {
         std::string text = t.publish({}, site);
         text.replace(text.find("2026-12-01"), 10, "2026-12-02");
         write_file(server().root() / site / "v1/stable/manifest.json", text);
       },
       "signature does not verify"},
      {"unknown key", spec_case({.key_id = "2025-z"}), "unknown signing key 2025-z"},
      {"wrong channel", spec_case({.manifest_channel = "preview"}), "manifest is for channel preview"},
      {"too new", spec_case({.min_app_version = "1.10"}), "needs app version 1.10 or later"},
      {"wrong hash",
       spec_case({.files = {{"events.json", kEvents, std::nullopt, kavra::sha256_hex(std::string("x"))}}}),
       "events.json does not match the manifest"},
      {"one byte short", spec_case({.files = {{"events.json", kEvents, kEvents.size() + 1}}}),
       "events.json does not match the manifest"},
      {"announced length over the cap", spec_case({.files = {{"events.json", kEvents, kEvents.size() - 1}}}),
       "*/packages/1/events.json: too large"},
      {"body over the cap without a length",
       [&](PackageCheck& t, const std::string& site) {
         t.publish({.files = {{"events.json", big, 299}}}, site);
         t.config_.base_url = server().base_url(site, "chunked");
       },
       "*/packages/1/events.json: too large"},
      {"declared size over 20 MiB", spec_case({.files = {{"big.json", "{}", 20971521}}}), "big.json is too large"},
      {"file name with a slash", spec_case({.files = {{"a/b.json", "{}"}}}), "file name not allowed: a/b.json"},
      {"file name with dots", spec_case({.files = {{"../x.json", "{}"}}}), "file name not allowed: ../x.json"},
      {"stall before the head",
       [&](PackageCheck& t, const std::string& site) {
         t.publish({}, site);
         t.config_.base_url = server().base_url(site, "stall-head");
         t.config_.timeout = 1s;
       },
       "offline or unreachable"},
      // The limit runs out after the head: it leaves a busy machine time to
      // connect and read the head (else the check reports no answer at all).
      {"stall in the body",
       [&](PackageCheck& t, const std::string& site) {
         t.publish({}, site);
         t.config_.base_url = server().base_url(site, "stall-body");
         t.config_.timeout = 15s;
       },
       "Operation timed out*"},
      {"404", [](PackageCheck&, const std::string&) {}, "*/stable/manifest.json: 404 Not Found"},
      {"500",
       [&](PackageCheck& t, const std::string& site) { t.config_.base_url = server().base_url(site, "status-500"); },
       "*/stable/manifest.json: 500 Internal Server Error"},
      {"204 with no body",
       [&](PackageCheck& t, const std::string& site) { t.config_.base_url = server().base_url(site, "status-204"); },
       "manifest is not valid: *"},
      {"unreachable", [](PackageCheck& t, const std::string&) { t.config_.base_url = "https://127.0.0.1:1/v1"; },
       "offline or unreachable"},
      {"plain http", [](PackageCheck& t, const std::string&) { t.config_.base_url = "http://127.0.0.1:1/v1"; },
       "offline or unreachable"},
      {"redirect to plain http",
       [&](PackageCheck& t, const std::string& site) {
         t.publish({}, site);
         t.config_.base_url = server().base_url(site, "redirect-http");
       },
       "offline or unreachable"},
      {"certificate from an unknown authority",
       [](PackageCheck& t, const std::string& site) {
         t.publish({}, site);
         t.config_.ca_file = std::nullopt;
       },
       "offline or unreachable"},
      {"no trusted keys", [](PackageCheck& t, const std::string&) { t.config_.trusted_keys = "[]"; },
       "no signing keys are configured in this build"},
      {"no app data folder", [](PackageCheck& t, const std::string&) { t.context_.packages.reset(); },
       "no app data folder"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [name, arrange, error] = cases[i];
    SCOPED_TRACE(name);
    const std::string site = site_ + std::to_string(i);
    config_.base_url = server().base_url(site);
    config_.ca_file = server().ca_file();
    config_.timeout = 30s;
    config_.trusted_keys = server().trusted_keys();
    context_.packages = packages();
    arrange(*this, site);
    auto outcome = check(name == "unknown channel" ? "Stable" : "stable");
    ASSERT_FALSE(outcome) << check_outcome_json(*outcome);
    if (error.starts_with('*')) {
      EXPECT_TRUE(outcome.error().ends_with(error.substr(1))) << outcome.error();
    } else if (error.ends_with('*')) {
      EXPECT_TRUE(outcome.error().starts_with(error.substr(0, error.size() - 1))) << outcome.error();
    } else {
      EXPECT_EQ(outcome.error(), error);
    }
    EXPECT_FALSE(read_installed(packages()));
    EXPECT_FALSE(package_file("events.json"));
    for (const auto& entry : listing()) EXPECT_TRUE(entry.ends_with(".partial/")) << entry;
    EXPECT_TRUE(handed_over_.empty());
  }
}

TEST_F(PackageCheck, FailsBeforeFetchingAnyFileAndKeepsFilesStagedBeforeAMismatch) {
  publish({.key_id = "other"});
  EXPECT_EQ(outcome_text(check()), "error: unknown signing key other");
  publish({.files = {{"events.json", kEvents}, {"big.json", "{}", 20971521}}});
  EXPECT_EQ(outcome_text(check()), "error: big.json is too large");
  const auto requests = server().requests(site_);
  ASSERT_EQ(requests.size(), 3u);  // two manifests and events.json, never big.json
  EXPECT_TRUE(requests[2].ends_with("/packages/1/events.json"));
  EXPECT_EQ(read_file(packages() / "1-1.partial" / "events.json"), kEvents);
}

TEST_F(PackageCheck, FollowsHttpsRedirectsAndTakesABodyOfExactlyItsCap) {
  publish({});
  config_.base_url = server().base_url(site_, "redirect");
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":1,"seq":1})");
  // Without an announced length, a body of exactly the declared size passes.
  publish({.seq = 2, .files = {{"events.json", kEvents}, {"empty.json", ""}}});
  config_.base_url = server().base_url(site_, "chunked");
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":1,"seq":2})");
  EXPECT_EQ(package_file("empty.json"), "");
}

TEST_F(PackageCheck, AnInterruptedInstallationLeavesOneWholePackageAndTheNextCheckRepairs) {
  const std::string old_events = R"({"created_at":"2026-12-01T00:00:00Z","old":true})";
  for (InstallStep stop_at : {InstallStep::Staged, InstallStep::Renamed, InstallStep::Recorded}) {
    SCOPED_TRACE(static_cast<int>(stop_at));
    std::filesystem::remove_all(packages());
    publish({.seq = 1, .package_version = 1, .files = {{"events.json", old_events}}});
    ASSERT_TRUE(check());
    publish({.seq = 2, .package_version = 2});

    config_.at_step = [stop_at](InstallStep step) { return step != stop_at; };
    EXPECT_EQ(outcome_text(check()), "error: the package check was stopped");
    config_.at_step = nullptr;
    // Either the old package or the new one, whole.
    const auto events = package_file("events.json");
    const bool is_new = stop_at == InstallStep::Recorded;
    EXPECT_EQ(events, is_new ? kEvents : old_events);
    EXPECT_EQ(package_file("history.json").has_value(), is_new);
    EXPECT_EQ(read_installed(packages())->record.seq, is_new ? 2u : 1u);

    auto repaired = check();
    ASSERT_TRUE(repaired) << repaired.error();
    EXPECT_EQ(std::holds_alternative<CheckInstalled>(*repaired), !is_new);
    EXPECT_EQ(listing(), (std::vector<std::string>{"2-2/", "highest-seq.json", "state.json"}));
    EXPECT_EQ(package_file("events.json"), kEvents);
  }
}

TEST_F(PackageCheck, ARecordWhoseFolderIsGoneIsInstalledAgain) {
  publish({});
  ASSERT_TRUE(check());
  std::filesystem::remove_all(packages() / "1-1");
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":1,"seq":1})");
  EXPECT_EQ(package_file("events.json"), kEvents);
}

// A record whose folder has gone takes its own package again, never an
// older one.
TEST_F(PackageCheck, ARecordWhoseFolderIsGoneTakesNoOlderPackage) {
  install_record("stable", 17, 3);
  std::filesystem::remove_all(packages() / "3-17");
  for (const auto& [seq, version] : std::vector<std::pair<std::uint64_t, std::uint32_t>>{{16, 3}, {2, 1}, {17, 2}}) {
    publish({.seq = seq, .package_version = version});
    EXPECT_EQ(outcome_text(check()), R"({"status":"current"})") << seq << " " << version;
    EXPECT_EQ(read_installed(packages())->record.seq, 17u);
  }
  publish({.seq = 17, .package_version = 3});
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");
}

// Stable 17, then preview 5, then stable again: the server replaying an old
// signed stable package gets nothing installed; the stable package of before
// or a newer one comes back.
TEST_F(PackageCheck, ASwitchOfChannelsNeverBringsBackAnOlderPackage) {
  publish({.seq = 17, .package_version = 3});
  ASSERT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");
  publish({.channel = "preview", .seq = 5, .package_version = 1});
  ASSERT_EQ(outcome_text(check("preview")), R"({"status":"installed","package_version":1,"seq":5})");
  EXPECT_EQ(highest_seq_numbers(), R"({"stable":17,"preview":5})");

  publish({.seq = 2, .package_version = 1});
  EXPECT_EQ(outcome_text(check()), "error: package seq 2 of channel stable is older than seq 17 installed before");
  EXPECT_EQ(read_installed(packages())->record.channel, "preview");
  EXPECT_EQ(listing(), (std::vector<std::string>{"1-5/", "highest-seq.json", "state.json"}));
  publish({.seq = 17, .package_version = 3});
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");

  // A folder from before the numbers were kept: the record alone counts,
  // and a file that cannot be read counts for nothing.
  for (const std::string stored : {"", "{", R"({"stable":"x","preview":-1,"stable":[1]})"}) {
    SCOPED_TRACE(stored);
    install_record("stable", 17, 3);
    if (!stored.empty()) write_file(packages() / "highest-seq.json", stored);
    ASSERT_EQ(outcome_text(check("preview")), R"({"status":"installed","package_version":1,"seq":5})");
    EXPECT_EQ(highest_seq_numbers(), R"({"stable":17,"preview":5})");
    publish({.seq = 2, .package_version = 1});
    EXPECT_FALSE(check());
    EXPECT_EQ(read_installed(packages())->record.seq, 5u);
  }
}

// A number installed before takes only the very package installed under
// it: after a switch away and back, and when the record's folder has gone,
// another package signed with that number is refused and nothing changes.
TEST_F(PackageCheck, ASeqInstalledBeforeTakesOnlyTheSamePackage) {
  const std::vector<PackageFile> changed = {{"events.json", kEvents}, {"history.json", R"({"entries":["three"]})"}};
  publish({.seq = 17, .package_version = 3});
  ASSERT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");
  publish({.channel = "preview", .seq = 5, .package_version = 1});
  ASSERT_EQ(outcome_text(check("preview")), R"({"status":"installed","package_version":1,"seq":5})");

  const std::string refused = "error: package seq 17 of channel stable differs from the package installed before "
                              "under that seq";
  publish({.seq = 17, .package_version = 3, .files = changed});
  EXPECT_EQ(outcome_text(check()), refused);
  publish({.seq = 17, .package_version = 3, .created_at = "2026-12-02T00:00:00Z"});
  EXPECT_EQ(outcome_text(check()), refused);
  EXPECT_EQ(read_installed(packages())->record.channel, "preview");
  EXPECT_EQ(listing(), (std::vector<std::string>{"1-5/", "highest-seq.json", "state.json"}));

  publish({.seq = 17, .package_version = 3});
  ASSERT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");
  EXPECT_EQ(package_file("history.json"), kHistory);

  // The record's folder gone: the repair takes the same package only.
  std::filesystem::remove_all(packages() / "3-17");
  publish({.seq = 17, .package_version = 3, .files = changed});
  EXPECT_EQ(outcome_text(check()), refused);
  publish({.seq = 17, .package_version = 3});
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":3,"seq":17})");

  // A folder from before the digests were kept: the record's own manifest
  // stands for the package of its number.
  write_file(packages() / "highest-seq.json", R"({"stable":17,"preview":5})");
  ASSERT_EQ(outcome_text(check("preview")), R"({"status":"installed","package_version":1,"seq":5})");
  publish({.seq = 17, .package_version = 3, .files = changed});
  EXPECT_EQ(outcome_text(check()), refused);
}

// Too many files, or too many bytes together, are refused before any file
// is fetched, and nothing is installed.
TEST_F(PackageCheck, APackageOverTheFileCountOrTotalSizeIsRefused) {
  std::vector<PackageFile> many;
  for (int i = 0; i < 65; ++i) many.push_back({"f" + std::to_string(i) + ".json", "{}"});
  std::vector<PackageFile> large;
  for (int i = 0; i < 4; ++i) large.push_back({"l" + std::to_string(i) + ".json", "{}", 16 * 1024 * 1024 + 1});
  const std::pair<std::vector<PackageFile>, std::string> cases[] = {
      {many, "package lists 65 files, more than the 64 allowed"},
      {large, "package files come to 67108868 bytes, more than the 67108864 allowed"},
  };
  for (const auto& [files, error] : cases) {
    publish({.files = files});
    EXPECT_EQ(outcome_text(check()), "error: " + error);
    EXPECT_TRUE(listing().empty());
  }
  EXPECT_EQ(server().requests(site_).size(), 2u);  // the manifests alone
  many.pop_back();
  publish({.files = many});
  EXPECT_EQ(outcome_text(check()), R"({"status":"installed","package_version":1,"seq":1})");
}

TEST_F(PackageCheck, TwoChecksAtOnceRunOneAfterTheOther) {
  publish({.channel = "stable", .seq = 3});
  publish({.channel = "preview", .seq = 4});
  config_.base_url = server().base_url(site_, "slow");
  std::mutex mutex;
  std::vector<std::string> order;
  config_.at_step = [&](InstallStep step) {
    std::lock_guard lock(mutex);
    if (step == InstallStep::Checking) order.push_back("begin");
    if (step == InstallStep::Recorded) order.push_back("end");
    return true;
  };
  std::vector<std::string> outcomes(3);
  {
    std::vector<std::jthread> checks;
    for (int i = 0; i < 2; ++i)
      checks.emplace_back([&, i] { outcomes[i] = outcome_text(check("stable")); });
    checks[0].join();
    checks[1].join();
  }
  // The second check of the same channel waited and found the package current.
  std::sort(outcomes.begin(), outcomes.begin() + 2);
  EXPECT_EQ(outcomes[0], R"({"status":"current"})");
  EXPECT_EQ(outcomes[1], R"({"status":"installed","package_version":1,"seq":3})");
  // Two checks that both install: each runs whole before the other begins.
  publish({.channel = "stable", .seq = 5});
  order.clear();
  {
    std::jthread first([&] { outcomes[0] = outcome_text(check("stable")); });
    std::jthread second([&] { outcomes[1] = outcome_text(check("preview")); });
  }
  EXPECT_EQ(order, (std::vector<std::string>{"begin", "end", "begin", "end"}));
  EXPECT_EQ(outcomes[0], R"({"status":"installed","package_version":1,"seq":5})");
  EXPECT_EQ(outcomes[1], R"({"status":"installed","package_version":1,"seq":4})");
}

TEST_F(PackageCheck, InstallsWhatThePublishingToolBuilds) {
  const auto site = server().root() / site_;
  run_or_throw(std::string(NORVEL_NODE) + " '" NORVEL_SOURCE_DIR "/tools/package/publish.mjs' --key '" +
               server().signing_key().string() +
               "' --channel preview --seq 43 --package-version 8 --min-app-version 0.1.0 "
               "--created-at 2026-12-01T00:00:00Z --site '" + site.string() + "' >/dev/null");
  EXPECT_EQ(outcome_text(check("preview")), R"({"status":"installed","package_version":8,"seq":43})");
  const std::string shipped = read_file(NORVEL_SOURCE_DIR "/app/web/static/data/events.json");
  ASSERT_EQ(handed_over_.size(), 1u);
  EXPECT_EQ(handed_over_[0], shipped);
}

// The command and the background check, through the application.
TEST_F(PackageCheck, TheCommandAndTheBackgroundCheckGoThroughTheApplication) {
  ASSERT_EQ(::setenv("XDG_DATA_HOME", data_.path.c_str(), 1), 0);
  FakeApp shell;
  FakeBackend* fake = shell.fake;
  App& app = *shell.app;
  app.set_command_handler(dispatch_command);
  app.manage_new<Store>(std::nullopt, ShellState{});
  app.manage_new<ShellServices>();
  app.manage_new<PackageServiceConfig>(config_);
  std::vector<std::string> events_given;
  app.state<ShellServices>().set_notifier_event_data = [&](App&, const std::string& events) {
    events_given.push_back(events);
  };
  install_package_commands(app);
  ASSERT_TRUE(app.build_window(app.config().windows.at(0)));
  auto call = [&](std::string name, std::string args) {
    return fake->wait(fake->invoke(app, "main", std::move(name), std::move(args)));
  };
  auto package_events = [&] { return fake->windows["main"].events; };

  EXPECT_EQ(call("check_package", R"({"channel":"Stable"})").text, "unknown channel");
  EXPECT_EQ(call("package_info", "{}").text, "null");

  // The background check of the stored channel (none: stable) installs and tells every window.
  publish({.seq = 17, .package_version = 3});
  bool installed = false;
  LoopSideThread background(*fake, [&] { installed = run_background_check(app); });
  ASSERT_TRUE(fake->run_until([&] { return !package_events().empty(); })) << "no event from the background check";
  background.join();
  EXPECT_TRUE(installed);
  EXPECT_EQ(package_events(), (std::vector<std::pair<std::string, std::string>>{{"package-installed", "null"}}));
  EXPECT_EQ(events_given, std::vector<std::string>{kEvents});
  EXPECT_EQ(call("package_info", "{}").text,
            R"({"channel":"stable","packageVersion":3,"seq":17,"createdAt":"2026-12-01T00:00:00Z"})");
  EXPECT_EQ(call("package_file", R"({"name":"history.json"})").text, JsonText::quote(kHistory));

  // A current answer sends nothing; the command replies and sends nothing.
  LoopSideThread again(*fake, [&] { installed = run_background_check(app); });
  again.join();
  EXPECT_FALSE(installed);
  publish({.seq = 18, .package_version = 3});
  auto reply = call("check_package", R"({"channel":"stable"})");
  EXPECT_TRUE(reply.ok);
  EXPECT_EQ(reply.text, R"({"status":"installed","package_version":3,"seq":18})");
  fake->run_pending();
  EXPECT_EQ(package_events().size(), 1u);
}

// The background check is cut short when the App goes, even while a request
// waits on a server that never answers within the (long) time-out.
TEST_F(PackageCheck, TheBackgroundCheckEndsWithTheAppMidDownload) {
  ASSERT_EQ(::setenv("XDG_DATA_HOME", data_.path.c_str(), 1), 0);
  publish({});
  config_.base_url = server().base_url(site_, "stall-head");
  config_.timeout = 1h;
  config_.first_delay = 0ms;
  std::unique_ptr<App> app = FakeApp().app;
  app->manage_new<Store>(std::nullopt, ShellState{});
  app->manage_new<ShellServices>();
  app->manage_new<PackageServiceConfig>(config_);
  start_package_service(*app);
  // The manifest's request has reached the server, which holds it.
  ASSERT_TRUE(a_request_arrived());
  ASSERT_EQ(server().requests(site_).size(), 1u);
  const auto start = std::chrono::steady_clock::now();
  app.reset();
  // Far short of the request's hour, however busy the machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, kWaitLimit);
  EXPECT_FALSE(read_installed(packages()));
}

// A stopped check says so, whichever request it was in.
TEST_F(PackageCheck, ACancelledCheckSaysItWasStopped) {
  publish({});
  config_.base_url = server().base_url(site_, "stall-body");
  config_.timeout = 1h;
  CheckThread checking(context_, "stable");
  // Stopped inside the request, which the server holds.
  ASSERT_TRUE(a_request_arrived());
  checking.cancel();
  EXPECT_EQ(checking.outcome(), "error: the package check was stopped");
}

// A check that the page asks for does not wait out a background check whose
// download hangs until its time-out: the background check gives way (and
// runs again at its next turn), and the page's check runs at once.
TEST_F(PackageCheck, APageCheckDoesNotWaitOutAHungBackgroundDownload) {
  publish({});
  PackageServiceConfig stalled = config_;
  stalled.base_url = server().base_url(site_, "stall-head");
  stalled.timeout = 1h;
  PackageCheckContext background = context_;
  background.config = &stalled;
  background.gives_way = true;
  CheckThread hung(background, "stable");
  // The background download has reached the server, which holds it.
  ASSERT_TRUE(a_request_arrived());
  ASSERT_EQ(server().requests(site_).size(), 1u);

  // Well inside the hung download's time-out: an hour.
  CheckThread page(context_, "stable");
  EXPECT_EQ(page.outcome(), R"({"status":"installed","package_version":1,"seq":1})");
  EXPECT_EQ(hung.outcome(), "error: the package check was stopped");
}
