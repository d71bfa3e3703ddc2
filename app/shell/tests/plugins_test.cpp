// The start-at-login entry and the page's commands for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app_config.hpp"
#include "plugins.hpp"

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
  for (std::string_view url : {"mailto:a@b", "tel:+98", "http://x", "https://x/y"}) EXPECT_TRUE(opener_allows(url));
  for (std::string_view url : {"javascript:alert(1)", "HTTPS://x", "ftp://x", "norvel://localhost/", ""})
    EXPECT_FALSE(opener_allows(url));

  if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(folder);
}
