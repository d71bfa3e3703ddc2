// The framework's plug-ins that the page calls by name: the program's
// version, start at login (an XDG autostart entry that launches the program
// with "--hidden", so a start at login stays in the tray), the URL opener,
// the page's HTTP client, the restart and the program updates.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform.hpp"

namespace norvel {

// $XDG_CONFIG_HOME/autostart/com.norvel.app.desktop, else under ~/.config.
std::optional<std::filesystem::path> autostart_entry_path();
// The entry's text for the program at `executable`.
std::string autostart_entry(const std::filesystem::path& executable);

Expected<void, std::string> enable_autostart(const std::filesystem::path& executable);
Expected<void, std::string> disable_autostart();
bool autostart_enabled();

// The plug-in commands "plugin:app|version" (the program's version text),
// "plugin:autostart|enable", "|disable", "|is_enabled",
// "plugin:notification|is_permission_granted" (true) and
// "|request_permission" ("granted": a desktop notification needs no
// permission), "plugin:opener|open_url" (argument `url`), the page's HTTP client
// "plugin:http|..." (page_http_client.hpp), "plugin:process|restart" and
// "plugin:updater|..." (updater.hpp),
// each only when the configuration grants it to the calling window (and the
// URL lies in the grant's scope); a window without the grant is refused
// before the plug-in runs. False for any other name.
bool handle_plugin_command(CommandRequest& request);

}  // namespace norvel
