// The start-at-login entry and the page's commands for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>

#include "app_config.hpp"
#include "page/plugins.hpp"
#include "updates/semantic_version.hpp"

namespace norvel {
extern const EmbeddedAssets e2e_assets;
}

using namespace norvel;

TEST(Autostart, TheEntryLaunchesTheProgramHiddenWithItsPathQuoted) {
  EXPECT_EQ(autostart_entry("/usr/bin/norvel"),
            "[Desktop Entry]\nType=Application\nName=Norvel\nExec=\"/usr/bin/norvel\" --hidden\n"
            "X-GNOME-Autostart-enabled=true\nNoDisplay=true\n");
  auto odd = autostart_entry("/opt/a b/$x\"%\\n");
  EXPECT_NE(odd.find("Exec=\"/opt/a b/\\\\$x\\\\\"%%\\\\\\\\n\" --hidden\n"), std::string::npos) << odd;
}

TEST(Plugins, PageCommandsFromTheMainWindowOnly) {
  char pattern[] = "/tmp/norvel-autostart-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern);
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

  auto backend = std::make_unique<FakeBackend>();
  FakeBackend* fake = backend.get();
  App app(std::move(backend), build_generated_config(e2e_assets), e2e_assets, {});
  app.set_command_handler(handle_plugin_command);
  auto call = [&](std::string name, std::string window) {
    return fake->wait(fake->invoke(app, window, "plugin:autostart|" + name, "{}"));
  };
  EXPECT_EQ(call("is_enabled", "main").text, "false");
  EXPECT_FALSE(call("enable", "tray").ok);
  EXPECT_FALSE(autostart_enabled());
  EXPECT_EQ(call("enable", "main").text, "null");
  EXPECT_EQ(call("is_enabled", "main").text, "true");
  std::ifstream entry(folder / "autostart" / "com.norvel.app.desktop");
  std::string text((std::istreambuf_iterator<char>(entry)), {});
  EXPECT_NE(text.find("\" --hidden\n"), std::string::npos);
  EXPECT_EQ(call("disable", "main").text, "null");
  EXPECT_EQ(call("is_enabled", "main").text, "false");
  EXPECT_EQ(call("restart", "main").text, "Command plugin:autostart|restart not found");

  auto refused = fake->wait(fake->invoke(app, "main", "plugin:opener|open_url", R"({"url":"file:///etc/passwd"})"));
  EXPECT_EQ(refused.text, "not allowed to open url file:///etc/passwd");
  EXPECT_FALSE(fake->wait(fake->invoke(app, "tray", "plugin:opener|open_url", R"({"url":"https://x"})")).ok);
  EXPECT_FALSE(fake->wait(fake->invoke(app, "main", "plugin:opener|open_url", "{}")).ok);

  if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(folder);
}

TEST(Plugins, BothWindowsReadTheProgramVersionAndOtherWindowsAreRefused) {
  auto backend = std::make_unique<FakeBackend>();
  FakeBackend* fake = backend.get();
  App app(std::move(backend), build_generated_config(e2e_assets), e2e_assets, {});
  app.set_command_handler(handle_plugin_command);
  ASSERT_TRUE(parse_semantic_version(kAppVersion)) << kAppVersion;
  struct Case {
    std::string window;
    bool answered;
  };
  for (const auto& [window, answered] : {Case{"main", true}, Case{"tray", true}, Case{"settings", false}}) {
    auto reply = fake->wait(fake->invoke(app, window, "plugin:app|version", "{}"));
    EXPECT_EQ(reply.ok, answered) << window;
    EXPECT_EQ(reply.text, answered ? "\"" + std::string(kAppVersion) + "\""
                                   : "plugin:app|version not allowed on window " + window);
  }
}

TEST(Permissions, TheTrayGetsTheCommonSetAndMainEverythingThePageUses) {
  AppConfig config = build_generated_config(e2e_assets);
  auto count = [&](std::string_view window) {
    return std::count_if(config.permissions.begin(), config.permissions.end(),
                         [&](const PermissionGrant& grant) { return grant.window == window; });
  };
  EXPECT_EQ(count("tray"), 97);
  EXPECT_EQ(count("main"), 97 + 27);
  EXPECT_TRUE(find_grant(config, "main", "plugin:process|restart"));
  EXPECT_FALSE(find_grant(config, "main", "plugin:process|exit"));
  for (std::string_view command : {"plugin:updater|check", "plugin:autostart|enable",
                                   "plugin:notification|request_permission", "plugin:opener|open_url",
                                   "plugin:process|restart", "plugin:window|hide"})
    EXPECT_FALSE(find_grant(config, "tray", command)) << command;

  const auto& opener = find_grant(config, "main", "plugin:opener|open_url")->scope;
  for (std::string_view url : {"mailto:a@b", "tel:+98", "http://x", "https://x/y"})
    EXPECT_TRUE(scope_allows(opener, url)) << url;
  for (std::string_view url : {"javascript:alert(1)", "HTTPS://x", "ftp://x", "norvel://localhost/", ""})
    EXPECT_FALSE(scope_allows(opener, url)) << url;
  const auto& web = find_grant(config, "tray", "plugin:http|fetch")->scope;
  EXPECT_TRUE(scope_allows(web, "https://norvel.app/api/v1/public/feedback"));
  for (std::string_view url : {"http://norvel.app/api", "https://norvel.app.example/x", "https://norvel.app"})
    EXPECT_FALSE(scope_allows(web, url)) << url;
}
