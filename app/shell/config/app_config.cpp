#include "app_config.hpp"

namespace norvel {

namespace {

// The main window: built by the shell when it is first needed (never at
// start-up), hidden until revealed, centred at 1100 x 720.
WindowConfig main_window() {
  WindowConfig window;
  window.label = "main";
  window.create = false;
  window.url = "index.html";
  window.title = std::string(kProductName);
  window.width = 1100;
  window.height = 720;
  window.min_width = 380;
  window.min_height = 520;
  window.center = true;
  window.visible = false;
  window.resizable = window.maximizable = window.minimizable = window.closable = true;
  window.decorations = true;
  window.focus = window.focusable = true;
  window.shadow = true;
  window.drag_drop_enabled = true;
  window.incognito = false;  // the page's settings persist between runs
  window.use_https_scheme = false;
  window.zoom_hotkeys_enabled = false;
  return window;
}

}  // namespace

AppConfig build_generated_config(const EmbeddedAssets& assets) {
  (void)assets;  // served as it is; the record only describes how
  AppConfig config;
  config.product_name = std::string(kProductName);
  config.version = std::string(kAppVersion);
  config.identifier = std::string(kAppIdentifier);
  config.short_name = "norvel";
  config.description = "A Persian solar calendar with the holidays of many countries and faiths";
  config.dev_url = "http://localhost:5193";
  config.windows = {main_window()};
  config.content_security_policy = std::string(kContentSecurityPolicy);
  // The release manifest's host and the release-signing key belong to the
  // deployment; without a key the updater installs nothing.
  config.updater.endpoints = {"https://download.norvel.app/desktop/latest.json"};
  config.updater.pubkey = "";
  config.updater.windows_install_mode = "passive";
  config.permissions = window_permissions();
  return config;
}

}  // namespace norvel
