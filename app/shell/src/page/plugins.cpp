#include "plugins.hpp"

#include <gio/gio.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app_config.hpp"
#include "command_args.hpp"
#include "json_text.hpp"
#include "platform/web_process_environment.hpp"
#include "page_http_client.hpp"
#include "updates/process_restart.hpp"
#include "updates/updater.hpp"
#include "state/shell_state.hpp"

namespace norvel {

std::optional<std::filesystem::path> autostart_entry_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (config && *config && std::filesystem::path(config).is_absolute()) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    base = std::filesystem::path(home) / ".config";
  }
  return base / "autostart" / "com.norvel.app.desktop";
}

namespace {
// Exec= quoting of the desktop entry rules: the path in double quotes with
// ", `, $ and \ escaped by a backslash (written doubled, since the value
// itself is unescaped once), and % doubled.
std::string quoted_exec(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$') out += "\\\\";
    if (c == '\\') out += "\\\\\\";
    if (c == '%') out += '%';
    out += c;
  }
  out += '"';
  return out;
}
}  // namespace

std::string autostart_entry(const std::filesystem::path& executable) {
  return "[Desktop Entry]\nType=Application\nName=Norvel\nExec=" + quoted_exec(executable.string()) +
         " --hidden\nX-GNOME-Autostart-enabled=true\nNoDisplay=true\n";
}

Expected<void, std::string> enable_autostart(const std::filesystem::path& executable) {
  auto path = autostart_entry_path();
  if (!path) return unexpected(std::string("no configuration folder"));
  std::error_code error;
  std::filesystem::create_directories(path->parent_path(), error);
  if (error) return unexpected(error.message());
  return write_atomically(*path, autostart_entry(executable));
}

Expected<void, std::string> disable_autostart() {
  auto path = autostart_entry_path();
  if (!path) return unexpected(std::string("no configuration folder"));
  std::error_code error;
  std::filesystem::remove(*path, error);
  if (error) return unexpected(error.message());
  return {};
}

bool autostart_enabled() {
  auto path = autostart_entry_path();
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

namespace {

Expected<std::string, std::string> run_autostart(std::string_view name) {
  if (name == "is_enabled") return std::string(autostart_enabled() ? "true" : "false");
  Expected<void, std::string> done;
  if (name == "enable") {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return unexpected(error.message());
    done = enable_autostart(self);
  } else {
    done = disable_autostart();
  }
  if (!done) return unexpected(done.error());
  return std::string("null");
}

Expected<std::string, std::string> run_open_url(const CommandRequest& request,
                                                const PermissionGrant& grant) {
  auto url = CommandArgs(request).required<std::string>("url");
  if (!url) return unexpected(url.error());
  if (!scope_allows(grant.scope, *url)) return unexpected("not allowed to open url " + *url);
  GError* error = nullptr;
  // The browser runs under its own choices, not those the program made for
  // its own web processes.
  GAppLaunchContext* context = launch_context_for_other_programs();
  const bool opened = g_app_info_launch_default_for_uri(url->c_str(), context, &error);
  g_object_unref(context);
  if (!opened) {
    std::string text = error ? error->message : "the address could not be opened";
    if (error) g_error_free(error);
    return unexpected(text);
  }
  return std::string("null");
}

}  // namespace

namespace {

enum class Plugin { App, Autostart, Notification, Opener, Http, Process, Updater };

// The plug-in commands that the shell carries out; other names of a
// plug-in's set are answered as unknown commands.
std::optional<Plugin> plugin_of(std::string_view name) {
  static constexpr std::pair<std::string_view, Plugin> kCommands[] = {
      {"plugin:app|version", Plugin::App},
      {"plugin:autostart|enable", Plugin::Autostart},
      {"plugin:autostart|disable", Plugin::Autostart},
      {"plugin:autostart|is_enabled", Plugin::Autostart},
      {"plugin:notification|is_permission_granted", Plugin::Notification},
      {"plugin:notification|request_permission", Plugin::Notification},
      {"plugin:opener|open_url", Plugin::Opener},
      {"plugin:http|fetch", Plugin::Http},
      {"plugin:http|fetch_send", Plugin::Http},
      {"plugin:http|fetch_read_body", Plugin::Http},
      {"plugin:http|fetch_cancel", Plugin::Http},
      {"plugin:http|fetch_cancel_body", Plugin::Http},
      {"plugin:process|restart", Plugin::Process},
      {"plugin:updater|check", Plugin::Updater},
      {"plugin:updater|download", Plugin::Updater},
      {"plugin:updater|install", Plugin::Updater},
      {"plugin:updater|download_and_install", Plugin::Updater},
  };
  for (const auto& [command, plugin] : kCommands)
    if (command == name) return plugin;
  return std::nullopt;
}

}  // namespace

bool handle_plugin_command(CommandRequest& request) {
  std::string_view name = request.name;
  auto plugin = plugin_of(name);
  if (!plugin) return false;
  const PermissionGrant* grant = find_grant(request.app->config(), request.window, name);
  if (!grant) {
    request.responder.reject(request.name + " not allowed on window " + request.window);
    return true;
  }
  switch (*plugin) {
    case Plugin::Notification:
      // A desktop notification needs no permission here: the page's
      // question is answered yes, and so is its request.
      request.responder.resolve(name.ends_with("|is_permission_granted") ? "true" : "\"granted\"");
      return true;
    case Plugin::App:
      // The program's version as the build set it, the one the updater compares.
      request.responder.resolve(JsonText::quote(request.app->config().version));
      return true;
    case Plugin::Http:
      run_http_command(request, *grant);
      return true;
    case Plugin::Process:
      run_process_command(request);
      return true;
    case Plugin::Updater:
      run_updater_command(request);
      return true;
    case Plugin::Autostart:
    case Plugin::Opener:
      break;
  }
  auto reply = *plugin == Plugin::Autostart ? run_autostart(name.substr(name.find('|') + 1))
                                            : run_open_url(request, *grant);
  if (reply) request.responder.resolve(*reply);
  else request.responder.reject(reply.error());
  return true;
}

}  // namespace norvel
