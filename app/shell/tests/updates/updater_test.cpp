// Program updates: versions, release signatures and archives, the check
// and installation against a local HTTPS server, and the restart into the
// new version, with a stand-in program (update_probe.cpp) that runs from a
// release installation and is killed between the steps.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <set>
#include <thread>

#include "../fake_shell_app.hpp"
#include "updates/minisign.hpp"
#include "../package_test_server.hpp"
#include "page/plugins.hpp"
#include "updates/process_restart.hpp"
#include "release_test_files.hpp"
#include "updates/semantic_version.hpp"
#include "updates/updater.hpp"

using namespace norvel;
using namespace norvel::testing;

namespace {

TEST(SemanticVersion, ReadsWholeVersionsAndOrdersThemByPrecedence) {
  for (std::string_view good : {"0.3.18", "1.0.0-alpha.1", "1.0.0+build.7", "10.20.30-rc.1+x-y"})
    EXPECT_TRUE(parse_semantic_version(good)) << good;
  for (std::string_view bad : {"", "1.0", "1.0.0.0", "01.0.0", "1.0.0-", "1.0.0-01", "1.0.0-a..b", "v1.0.0",
                               "1.0.0+", "1.0.0-a/b", "../1.0.0", "1.0.x", "99999999999999999999.0.0"})
    EXPECT_FALSE(parse_semantic_version(bad)) << bad;
  const std::vector<std::string_view> ascending = {
      "0.3.18", "0.3.19", "0.4.0", "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
      "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "2.0.0", "10.0.0"};
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i)
    EXPECT_TRUE(compare_versions(*parse_semantic_version(ascending[i]), *parse_semantic_version(ascending[i + 1])) < 0)
        << ascending[i] << " < " << ascending[i + 1];
  EXPECT_TRUE(compare_versions(*parse_semantic_version("1.0.0+a"), *parse_semantic_version("1.0.0+b")) == 0);
}

std::string manifest(const std::string& version, const std::string& platform = "linux-x86_64",
                     const std::string& url = "https://download.example/norvel.tar.gz") {
  return R"({"version":")" + version + R"(","notes":"n","pub_date":"2026-12-01T00:00:00Z","platforms":{")" +
         platform + R"(":{"url":")" + url + R"(","signature":"c2ln"}}})";
}

TEST(ReleaseManifest, OffersOnlyANewerVersionForThisPlatform) {
  auto newer = read_release_manifest(manifest("0.4.0"), "0.3.18", "linux-x86_64");
  ASSERT_TRUE(newer) << newer.error();
  ASSERT_TRUE(*newer);
  EXPECT_EQ((*newer)->version, "0.4.0");
  EXPECT_EQ((*newer)->notes, "n");
  for (std::string_view same_or_older : {"0.3.18", "0.3.17", "0.3.18-rc.1"}) {
    auto none = read_release_manifest(manifest(std::string(same_or_older)), "0.3.18", "linux-x86_64");
    ASSERT_TRUE(none) << none.error();
    EXPECT_FALSE(*none) << same_or_older;
  }
  EXPECT_EQ(read_release_manifest(manifest("0.4.0", "windows-x86_64"), "0.3.18", "linux-x86_64").error(),
            "the release manifest has no entry for linux-x86_64");
  EXPECT_FALSE(read_release_manifest(manifest("0.4"), "0.3.18", "linux-x86_64"));
  EXPECT_FALSE(read_release_manifest(manifest("0.4.0", "linux-x86_64", "http://x/a.tar.gz"), "0.3.18", "linux-x86_64"));
  EXPECT_FALSE(read_release_manifest("{", "0.3.18", "linux-x86_64"));
}

TEST(Minisign, BothSignatureFormsVerifyAndEveryChangeIsRefused) {
  TestReleaseKey key, other;
  const std::string data = "the release archive";
  auto public_key = parse_minisign_public_key(key.pubkey_setting());
  ASSERT_TRUE(public_key) << public_key.error();
  EXPECT_TRUE(parse_minisign_public_key(key.public_file()));
  for (bool prehashed : {true, false}) {
    const std::string file = key.sign(data, prehashed);
    for (const std::string& form : {file, base64_of(file)}) {
      auto signature = parse_minisign_signature(form);
      ASSERT_TRUE(signature) << signature.error();
      EXPECT_EQ(signature->prehashed, prehashed);
      EXPECT_TRUE(verify_minisign(*public_key, *signature, data)) << prehashed;
      EXPECT_EQ(verify_minisign(*public_key, *signature, "the release archivE").error(),
                "the release signature does not verify");
    }
    auto foreign = parse_minisign_signature(other.sign(data, prehashed));
    EXPECT_EQ(verify_minisign(*public_key, *foreign, data).error(), "the release is signed with another key");
  }
  // A trusted comment changed after signing.
  std::string file = key.sign(data);
  file.replace(file.find("file:norvel"), 11, "file:other!");
  EXPECT_EQ(verify_minisign(*public_key, *parse_minisign_signature(file), data).error(),
            "the trusted comment's signature does not verify");
  for (std::string_view bad : {"", "not base64!", "dW50cnVzdGVkIGNvbW1lbnQ6IHgK"})
    EXPECT_FALSE(parse_minisign_signature(bad)) << bad;
  EXPECT_FALSE(parse_minisign_public_key(""));
}

TEST(ReleaseArchive, EntriesStayInsideTheFolder) {
  for (std::string_view good : {"norvel", "./norvel", "lib/a.so", "a/./b"}) EXPECT_TRUE(safe_entry_path(good)) << good;
  for (std::string_view bad : {"", "./", "/etc/passwd", "../x", "a/../../x", "a/.."}) EXPECT_FALSE(safe_entry_path(bad)) << bad;
  struct Link { std::string_view path, target; bool inside; };
  for (const Link& link : std::vector<Link>{{"lib/a.so", "a.so.1", true}, {"lib/a.so", "../norvel", true},
                                            {"a", ".", true}, {"lib/a.so", "../../x", false}, {"a", "..", false},
                                            {"a", "/etc", false}, {"a", "", false}, {"a/b/c", "../../../x", false}})
    EXPECT_EQ(link_stays_inside(link.path, link.target), link.inside) << link.path << " -> " << link.target;

  TempFolder scratch;
  const auto folder = scratch.path / "release";
  std::filesystem::create_directory(folder);
  auto good = TarWriter()
                  .folder("./lib")
                  .file("./norvel", "#!/bin/sh\n", 04755)
                  .file("lib/a.so.1", "so")
                  .symlink("lib/a.so", "a.so.1")
                  .finish();
  auto unpacked = unpack_release_archive(good, folder);
  ASSERT_TRUE(unpacked) << unpacked.error();
  EXPECT_EQ(read_file(folder / "lib" / "a.so"), "so");
  auto mode = std::filesystem::status(folder / "norvel").permissions();
  EXPECT_EQ(mode & std::filesystem::perms::owner_exec, std::filesystem::perms::owner_exec);
  EXPECT_EQ(mode & std::filesystem::perms::set_uid, std::filesystem::perms::none);

  struct Refused { std::string archive; std::string error; };
  const std::vector<Refused> refused = {
      {TarWriter().file("../escaped", "x").finish(), "unsafe path in the release archive: ../escaped"},
      {TarWriter().file("/tmp/escaped", "x").finish(), "unsafe path in the release archive: /tmp/escaped"},
      {TarWriter().folder("a").file("a/../../escaped", "x").finish(), "unsafe path in the release archive: "},
      {TarWriter().symlink("out", "../").file("out/escaped", "x").finish(), "link leaves the release folder: out"},
      {TarWriter().symlink("etc", "/etc").finish(), "link leaves the release folder: etc"},
      {TarWriter().hardlink("passwd", "/etc/passwd").finish(), "hard link in the release archive: passwd"},
      {TarWriter().fifo("pipe").finish(), "special file in the release archive: pipe"},
      {TarWriter().file("a", std::string(2000, 'x')).finish(), "the release archive is too large"},
      {"not an archive at all, not at all", "the release archive"},
  };
  for (const auto& [archive, error] : refused) {
    const auto staging = scratch.path / "staging";
    std::filesystem::remove_all(staging);
    std::filesystem::create_directory(staging);
    auto unpacked = unpack_release_archive(archive, staging, UnpackLimits{1000, 100});
    ASSERT_FALSE(unpacked) << error;
    EXPECT_TRUE(unpacked.error().starts_with(error)) << unpacked.error();
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.path / "escaped"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/escaped"));
}

// A link's target is read through the links written before it: "sub/up"
// leads back to the folder, so a target climbing through it leaves the
// folder although its text alone would stay inside.
TEST(ReleaseArchive, ALinkIsJudgedThroughTheLinksBeforeIt) {
  const std::set<std::string> links = {"sub/up", "lib/a.so.1"};
  struct Case { std::string_view path, target; bool passes; };
  for (const Case& c : std::vector<Case>{{"esc", "sub/up/x", true},
                                         {"esc", "./sub/up/../x", true},
                                         {"sub/esc", "up/x", true},
                                         {"lib/b/c", "../../sub/up/x", true},
                                         {"lib/a.so", "a.so.1", false},  // a chain ends in a link: fine
                                         {"esc", "sub/up", false},
                                         {"esc", "sub/upper/x", false},
                                         {"esc", "sub/x/../up2", false}})
    EXPECT_EQ(link_passes_through(c.path, c.target, links), c.passes) << c.path << " -> " << c.target;

  TempFolder scratch;
  auto staging = [&] {
    const auto folder = scratch.path / "staging";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    return folder;
  };
  const std::string climb = "sub/up/sub/up/../../../etc/passwd";  // inside by its text alone
  auto chained = unpack_release_archive(
      TarWriter().folder("sub").symlink("sub/up", "..").symlink("esc", climb).finish(), staging());
  ASSERT_FALSE(chained);
  EXPECT_EQ(chained.error(), "link passes through another link: esc");

  // Written before the link it climbs through, it passes the unpacker; the
  // check of the unpacked folder finds where it leads.
  auto folder = staging();
  auto early = unpack_release_archive(
      TarWriter().folder("sub").symlink("esc", climb).symlink("sub/up", "..").finish(), folder);
  ASSERT_TRUE(early) << early.error();
  EXPECT_EQ(check_links_resolve_inside(folder).error(), "link leaves the release folder: esc");

  folder = staging();
  auto good = unpack_release_archive(TarWriter()
                                         .folder("lib")
                                         .file("lib/a.so.1.2", "so")
                                         .symlink("lib/a.so.1", "a.so.1.2")
                                         .symlink("lib/a.so", "a.so.1")
                                         .symlink("top", "lib/../lib/a.so")
                                         .symlink("dangling", "lib/none")
                                         .finish(),
                                     folder);
  ASSERT_TRUE(good) << good.error();
  EXPECT_TRUE(check_links_resolve_inside(folder));
  EXPECT_EQ(read_file(folder / "top"), "so");

  folder = staging();
  ASSERT_TRUE(unpack_release_archive(TarWriter().symlink("a", "b").symlink("b", "a").finish(), folder));
  EXPECT_TRUE(check_links_resolve_inside(folder).error().starts_with("link does not resolve: "));
}

TEST(Restart, ArgumentsKeepEverythingButHidden) {
  EXPECT_EQ(restart_arguments({"/opt/norvel/current/norvel", "--hidden", "x"}),
            (std::vector<std::string>{"/opt/norvel/current/norvel", "x"}));
  EXPECT_EQ(restart_arguments({}), std::vector<std::string>{"norvel"});
}

TEST(Restart, AFailedReplacementTakesTheInstanceBackAndSaysWhy) {
  TempFolder folder;
  auto claim_in = [&](SingleInstance::Outcome& outcome) {
    return SingleInstance::acquire({folder.path / "socket"}, Launch{{"norvel"}, "/"}, [](Launch) {}, outcome);
  };
  SingleInstance::Outcome outcome;
  InstanceClaim claim;
  claim.instance = claim_in(outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::Primary);
  claim.reacquire = [&] {
    SingleInstance::Outcome again;
    return claim_in(again);
  };
  auto failed = restart_program(claim, folder.path / "no-such-program", {"norvel"});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "restart failed: No such file or directory");
  ASSERT_TRUE(claim.instance);
  claim_in(outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Forwarded);  // this process still answers
}

int run_command(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Restart, TheRestartedProgramStillTakesOverLaterLaunches) {
  TempFolder folder;
  const std::string probe = NORVEL_UPDATE_PROBE;
  pid_t pid = -1;
  std::vector<char*> argv{const_cast<char*>(probe.c_str()), const_cast<char*>("instance"),
                          const_cast<char*>(folder.path.c_str()), nullptr};
  ASSERT_EQ(posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  // Two starts of the probe, slow on a busy machine.
  ASSERT_TRUE(norvel::testing::eventually([&] { return std::filesystem::exists(folder.path / "ready"); }));
  // The same process, replaced in place, listens again.
  EXPECT_EQ(read_file(folder.path / "ready"), std::to_string(pid) + "\n");
  EXPECT_EQ(read_file(folder.path / "restarted"), std::to_string(pid) + "\n");
  EXPECT_EQ(run_command("'" + probe + "' instance '" + folder.path.string() + "'"), 3);  // handed over
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A release installation of the stand-in program at 0.3.18 and a server
// that offers 0.4.0, whose program writes its version and arguments.
class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = install_.path / "app";
    old_ = root_ / "norvel-0.3.18";
    std::filesystem::create_directories(old_);
    std::filesystem::copy_file(NORVEL_UPDATE_PROBE, old_ / "norvel");
    std::filesystem::create_directory_symlink("norvel-0.3.18", root_ / "current");
    out_ = install_.path / "ran";

    const auto release = install_.path / "release";
    write_file(release / "norvel", "#!/bin/sh\necho \"0.4.0 $*\" > \"$NORVEL_PROBE_OUT\"\n");
    std::filesystem::permissions(release / "norvel", std::filesystem::perms::owner_all);
    write_file(release / "share" / "data.txt", "data");
    run_or_throw("tar czf '" + (install_.path / "release.tar.gz").string() + "' -C '" + release.string() + "' .");
    archive_ = read_file(install_.path / "release.tar.gz");
    publish(archive_, key_.sign(archive_));
  }

  std::string endpoint(const std::string& name = "latest.json") const {
    return "https://127.0.0.1:" + std::to_string(server_.port()) + "/ok/rel/" + name;
  }
  void publish(const std::string& archive, const std::string& signature, const std::string& version = "0.4.0",
               const std::string& platform = "linux-x86_64") {
    write_file(server_.root() / "rel" / "norvel.tar.gz", archive);
    write_file(server_.root() / "rel" / "latest.json",
               R"({"version":")" + version + R"(","pub_date":"2026-12-01T00:00:00Z","platforms":{")" + platform +
                   R"(":{"url":")" + endpoint("norvel.tar.gz") + R"(","signature":")" + base64_of(signature) +
                   R"("}}})");
  }
  UpdaterOptions options() const {
    UpdaterOptions options;
    options.endpoints = {endpoint()};
    options.ca_file = server_.ca_file();
    options.pubkey = key_.pubkey_setting();
    options.running_version = "0.3.18";
    options.install = find_release_install(old_ / "norvel");
    return options;
  }
  // Runs the installed program's update (killed after `step` when given).
  int run_update(std::optional<InstallStep> step = std::nullopt) {
    std::string command = "NORVEL_PROBE_OUT='" + out_.string() + "' '" + (root_ / "current" / "norvel").string() +
                          "' update '" + endpoint() + "' '" + server_.ca_file().string() + "' '" +
                          key_.pubkey_setting() + "'";
    if (step) command += " " + std::to_string(static_cast<int>(*step));
    return run_command(command + " 2>/dev/null");
  }
  // What `current` starts now: "0.3.18" for the old program, the new one's line.
  std::string current_runs() {
    std::filesystem::remove(out_);
    auto program = root_ / "current" / "norvel";
    std::string command = "NORVEL_PROBE_OUT='" + out_.string() + "' '" + program.string() + "' version > '" +
                          (install_.path / "stdout").string() + "'";
    if (run_command(command) != 0) return "not runnable";
    return std::filesystem::exists(out_) ? read_file(out_) : read_file(install_.path / "stdout");
  }
  std::string current_target() { return std::filesystem::read_symlink(root_ / "current").string(); }

  PackageServer server_;
  TestReleaseKey key_;
  TempFolder install_;
  std::filesystem::path root_, old_, out_;
  std::string archive_;
};

TEST_F(UpdateTest, TheCheckOffersOnlyWhatThisInstallationCanInstall) {
  ASSERT_TRUE(options().install);
  EXPECT_EQ(options().install->root, root_);
  EXPECT_FALSE(find_release_install(NORVEL_UPDATE_PROBE));  // the build tree

  auto offered = Updater(options()).check();
  ASSERT_TRUE(offered) << offered.error();
  EXPECT_EQ(*offered, R"({"rid":1,"currentVersion":"0.3.18","version":"0.4.0","date":"2026-12-01T00:00:00Z","body":null})");

  publish(archive_, key_.sign(archive_), "0.3.18");
  EXPECT_EQ(*Updater(options()).check(), "null");
  publish(archive_, key_.sign(archive_), "0.4.0", "windows-x86_64");
  EXPECT_EQ(Updater(options()).check().error(), "the release manifest has no entry for linux-x86_64");

  UpdaterOptions unreachable = options();
  unreachable.endpoints = {"https://127.0.0.1:9/latest.json"};
  EXPECT_EQ(Updater(unreachable).check().error(), "offline or unreachable");
  UpdaterOptions not_installed = options();
  not_installed.install.reset();
  EXPECT_EQ(Updater(not_installed).check().error(), "updates are not available for this installation");
  UpdaterOptions no_key = options();
  no_key.pubkey.clear();
  EXPECT_EQ(Updater(no_key).check().error(), "no release key is configured");
  UpdaterOptions plain = options();
  plain.endpoints = {"http://127.0.0.1:" + std::to_string(server_.port()) + "/ok/rel/latest.json"};
  EXPECT_FALSE(Updater(plain).check());
}

TEST_F(UpdateTest, ABadSignatureInstallsNothing) {
  TestReleaseKey stranger;
  std::string changed = archive_;
  changed[changed.size() / 2] ^= 1;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {archive_, stranger.sign(archive_)}, {changed, key_.sign(archive_)}, {changed, key_.sign(archive_, false)}};
  for (const auto& [archive, signature] : cases) {
    publish(archive, signature);
    Updater updater(options());
    ASSERT_TRUE(updater.check());
    EXPECT_FALSE(updater.download(1));
    EXPECT_FALSE(updater.install(1));
    EXPECT_EQ(current_target(), "norvel-0.3.18");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 2);  // current and the old folder
  }
}

// A release whose links lead out of its folder once unpacked is never
// switched to, whatever order its links come in.
TEST_F(UpdateTest, AReleaseWithALinkLeadingOutIsNotInstalled) {
  const std::string climb = "sub/up/sub/up/../../../etc/passwd";
  for (bool link_first : {true, false}) {
    TarWriter archive;
    archive.file("norvel", "#!/bin/sh\n", 0755).folder("sub");
    if (link_first) archive.symlink("sub/up", "..").symlink("esc", climb);
    else archive.symlink("esc", climb).symlink("sub/up", "..");
    auto installed = install_release(options(), "0.4.0", archive.finish());
    ASSERT_FALSE(installed) << link_first;
    EXPECT_EQ(installed.error(), link_first ? "link passes through another link: esc"
                                            : "link leaves the release folder: esc");
    EXPECT_EQ(current_target(), "norvel-0.3.18");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 2);  // current and the old folder
  }
}

// A genuine signature of another release, or one whose comment does not
// say which release it is, does not stand for the offered one.
TEST_F(UpdateTest, TheSignatureMustNameTheOfferedFileAndVersion) {
  EXPECT_EQ(release_file_name("https://dl.example/desktop/norvel-0.4.0.tar.gz?x=/y#z"), "norvel-0.4.0.tar.gz");
  struct Case { std::string comment, error; };
  const std::vector<Case> cases = {
      {"timestamp:1765000000\tfile:norvel.tar.gz\tversion:0.3.17",
       "the signature is for norvel.tar.gz 0.3.17, not for norvel.tar.gz 0.4.0"},
      {"timestamp:1765000000\tfile:norvel-0.3.17.tar.gz\tversion:0.4.0",
       "the signature is for norvel-0.3.17.tar.gz 0.4.0, not for norvel.tar.gz 0.4.0"},
      {"timestamp:1765000000\tfile:norvel.tar.gz",
       "the signature is for norvel.tar.gz no version, not for norvel.tar.gz 0.4.0"},
      {"file:norvel.tar.gz version:0.4.0", "the signature is for norvel.tar.gz version:0.4.0 no version, not for "
                                           "norvel.tar.gz 0.4.0"},
      {"version:0.4.0\tfile:norvel.tar.gz\thashed", ""},
  };
  for (const auto& [comment, error] : cases) {
    SCOPED_TRACE(comment);
    publish(archive_, key_.sign(archive_, true, comment));
    Updater updater(options());
    ASSERT_TRUE(updater.check());
    auto downloaded = updater.download(1);
    EXPECT_EQ(downloaded ? std::string() : downloaded.error(), error);
    if (!error.empty()) {
      EXPECT_FALSE(updater.install(1));
    }
    EXPECT_EQ(current_target(), "norvel-0.3.18");
  }
}

// An offer that is not above the running version is neither downloaded nor
// installed, whatever its signature.
TEST_F(UpdateTest, OnlyAVersionAboveTheRunningOneIsInstalled) {
  for (const std::string version : {"0.3.18", "0.3.17", "0.3.18-rc.1", "0.3.18+other"}) {
    SCOPED_TRACE(version);
    const std::string archive = TarWriter().file("norvel", "#!/bin/sh\n", 0755).finish();
    const ReleaseOffer offer{version, endpoint("norvel.tar.gz"),
                             key_.sign(archive, true, "file:norvel.tar.gz\tversion:" + version), {}, {}};
    const std::string refused = "version " + version + " is not newer than the running version 0.3.18";
    auto downloaded = download_release(options(), offer);
    EXPECT_EQ(downloaded ? std::string() : downloaded.error(), refused);
    auto installed = install_release(options(), version, archive);
    EXPECT_EQ(installed ? std::string() : installed.error(), refused);
    EXPECT_EQ(current_target(), "norvel-0.3.18");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 2);  // current and the old folder
  }
}

// What is installed, beside the running 0.3.18: the version "current"
// names and further version folders.
struct Installation {
  std::string current;
  std::vector<std::string> folders;
};

// An update installed but not yet restarted into, or a newer version kept
// beside the older one that was started directly, is never rolled back by a
// genuine, correctly signed older release: it is not offered, not
// downloaded, not installed, and nothing installed is touched.
TEST_F(UpdateTest, AnOfferBelowWhatIsInstalledIsNeitherOfferedNorInstalled) {
  struct Case {
    std::string name;
    Installation installed;
    std::string offered;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"0.4.0 installed, not yet restarted into", {"0.4.0", {"0.4.0"}}, "0.3.19",
       "version 0.3.19 is not newer than the installed version 0.4.0"},
      {"the same release again before the restart", {"0.4.0", {"0.4.0"}}, "0.4.0",
       "version 0.4.0 is not newer than the installed version 0.4.0"},
      {"a newer version kept, the older one started", {"0.3.18", {"0.5.0"}}, "0.4.0",
       "version 0.4.0 is older than the installed version 0.5.0"},
      {"a newer pre-release kept", {"0.3.18", {"0.4.0", "0.5.0-rc.1"}}, "0.4.1",
       "version 0.4.1 is older than the installed version 0.5.0-rc.1"},
  };
  for (const auto& [name, installed, offered, refusal] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove(root_ / "current");
    for (const auto& folder : installed.folders)
      write_file(root_ / ("norvel-" + folder) / "norvel", "#!/bin/sh\necho " + folder + "\n");
    std::filesystem::create_directory_symlink("norvel-" + installed.current, root_ / "current");
    const std::string comment = "timestamp:1765000000\tfile:norvel.tar.gz\tversion:" + offered;
    publish(archive_, key_.sign(archive_, true, comment), offered);

    Updater updater(options());
    auto check = updater.check();
    ASSERT_TRUE(check) << check.error();
    EXPECT_EQ(*check, "null");
    const ReleaseOffer offer{offered, endpoint("norvel.tar.gz"), key_.sign(archive_, true, comment), {}, {}};
    auto downloaded = download_release(options(), offer);
    EXPECT_EQ(downloaded ? std::string() : downloaded.error(), refusal);
    auto placed = install_release(options(), offered, archive_);
    EXPECT_EQ(placed ? std::string() : placed.error(), refusal);

    EXPECT_EQ(current_target(), "norvel-" + installed.current);
    for (const auto& folder : installed.folders)
      EXPECT_TRUE(std::filesystem::exists(root_ / ("norvel-" + folder) / "norvel")) << folder;
    EXPECT_TRUE(std::filesystem::exists(old_ / "norvel"));
    for (const auto& folder : installed.folders) std::filesystem::remove_all(root_ / ("norvel-" + folder));
  }
}

// After the switch only what is known to be older goes: the versions below
// the new one (but the running one) and their staging; a folder of another
// name, or of a newer version that appeared meanwhile, stays.
TEST_F(UpdateTest, NoFolderNewerThanTheInstalledVersionIsRemoved) {
  for (std::string folder : {"norvel-0.3.17", "norvel-custom", ".norvel-0.3.17.partial"})
    write_file(root_ / folder / "norvel", "x");
  UpdaterOptions with_newcomers = options();
  with_newcomers.after_step = [this](InstallStep step) {
    if (step != InstallStep::Switched) return;
    for (std::string folder : {"norvel-9.0.0", ".norvel-9.0.0.partial"}) write_file(root_ / folder / "norvel", "x");
  };
  auto installed = install_release(with_newcomers, "0.4.0", archive_);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(current_target(), "norvel-0.4.0");
  for (std::string gone : {"norvel-0.3.17", ".norvel-0.3.17.partial", ".norvel-0.4.0.partial"})
    EXPECT_FALSE(std::filesystem::exists(root_ / gone)) << gone;
  for (std::string kept : {"norvel-0.3.18", "norvel-0.4.0", "norvel-custom", "norvel-9.0.0", ".norvel-9.0.0.partial"})
    EXPECT_TRUE(std::filesystem::exists(root_ / kept)) << kept;
}

TEST_F(UpdateTest, AGoodReleaseIsSwitchedToAndTheRestartRunsIt) {
  EXPECT_EQ(current_runs(), "0.3.18\n");
  EXPECT_EQ(run_update(), 0);
  EXPECT_EQ(current_target(), "norvel-0.4.0");
  // The restart replaced the old program with the new one, with its arguments.
  EXPECT_TRUE(read_file(out_).starts_with("0.4.0 update https://")) << read_file(out_);
  EXPECT_EQ(read_file(root_ / "norvel-0.4.0" / "share" / "data.txt"), "data");
  EXPECT_EQ(current_runs(), "0.4.0 version\n");
}

TEST_F(UpdateTest, AKilledInstallationLeavesAWholeVersionAndTheNextOneCompletes) {
  for (InstallStep step : {InstallStep::Downloaded, InstallStep::Verified, InstallStep::Unpacked, InstallStep::Placed,
                           InstallStep::Linked, InstallStep::Switched}) {
    SCOPED_TRACE(static_cast<int>(step));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(old_);
    std::filesystem::copy_file(NORVEL_UPDATE_PROBE, old_ / "norvel");
    std::filesystem::create_directory_symlink("norvel-0.3.18", root_ / "current");
    EXPECT_EQ(run_update(step), 128 + SIGKILL);
    const bool switched = step == InstallStep::Switched;
    EXPECT_EQ(current_runs(), switched ? "0.4.0 version\n" : "0.3.18\n");
    if (switched) continue;
    EXPECT_EQ(run_update(), 0);  // the interrupted staging does not stand in the way
    EXPECT_EQ(current_runs(), "0.4.0 version\n");
    EXPECT_FALSE(std::filesystem::exists(root_ / ".norvel-0.4.0.partial"));
    EXPECT_FALSE(std::filesystem::exists(root_ / ".current.new"));
  }
}

TEST(UpdaterCommands, OnlyTheMainWindowMayUpdateOrRestart) {
  FakeApp app;
  app.app->set_command_handler(handle_plugin_command);
  for (std::string command : {"plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart"}) {
    auto refused = app.fake->wait(app.fake->invoke(*app.app, "tray", command, R"({"rid":1})"));
    EXPECT_EQ(refused.text, command + " not allowed on window tray");
  }
  // The test program does not run from a release installation.
  auto check = app.fake->wait(app.fake->invoke(*app.app, "main", "plugin:updater|check", "{}"));
  EXPECT_EQ(check.text, "updates are not available for this installation");
  auto install = app.fake->wait(app.fake->invoke(*app.app, "main", "plugin:updater|install", "{}"));
  EXPECT_FALSE(install.ok);
}

}  // namespace
