// The per-window permission lists: which of the framework's plug-in commands
// each window's page may invoke. The shell's own commands need no grant.
#include <initializer_list>

#include "app_config.hpp"

namespace norvel {

namespace {

void grant(std::vector<PermissionGrant>& grants, std::string_view window, std::string_view plugin,
           std::initializer_list<std::string_view> commands, const std::vector<std::string>& scope = {}) {
  for (auto command : commands)
    grants.push_back({std::string(window), "plugin:" + std::string(plugin) + "|" + std::string(command), scope});
}

}  // namespace

std::vector<PermissionGrant> window_permissions() {
  const std::vector<std::string> web_origin = {std::string(kWebOrigin) + "/*"};
  const std::vector<std::string> opener = {"mailto:*", "tel:*", "http://*", "https://*"};
  std::vector<PermissionGrant> grants;
  for (std::string_view window : {"main", "tray"}) {
    grant(grants, window, "app",
          {"version", "name", "framework_version", "identifier", "bundle_type", "register_listener",
           "remove_listener", "supports_multiple_windows"});
    grant(grants, window, "event", {"listen", "unlisten", "emit", "emit_to"});
    grant(grants, window, "image", {"new", "from_bytes", "from_path", "rgba", "size"});
    grant(grants, window, "menu",
          {"new", "create_default", "append", "prepend", "insert", "remove", "remove_at", "items", "get",
           "popup", "set_as_app_menu", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
           "set_as_help_menu_for_nsapp", "text", "set_text", "is_enabled", "set_enabled",
           "set_accelerator", "is_checked", "set_checked", "set_icon"});
    grant(grants, window, "path",
          {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
           "is_absolute"});
    grant(grants, window, "resources", {"close"});
    grant(grants, window, "tray",
          {"new", "get_by_id", "remove_by_id", "set_icon", "set_icon_as_template",
           "set_icon_with_as_template", "set_menu", "set_tooltip", "set_title", "set_visible",
           "set_temp_dir_path", "set_show_menu_on_left_click"});
    grant(grants, window, "webview",
          {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"});
    grant(grants, window, "window",
          {"get_all_windows", "scale_factor", "inner_position", "outer_position", "inner_size",
           "outer_size", "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated",
           "is_resizable", "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled",
           "is_always_on_top", "title", "current_monitor", "primary_monitor", "monitor_from_point",
           "available_monitors", "cursor_position", "theme", "activity_name", "scene_identifier",
           "internal_toggle_maximize"});
    grant(grants, window, "http",
          {"fetch", "fetch_send", "fetch_read_body", "fetch_cancel", "fetch_cancel_body"}, web_origin);
  }
  grant(grants, "main", "autostart", {"enable", "disable", "is_enabled"});
  grant(grants, "main", "notification",
        {"is_permission_granted", "request_permission", "permission_state", "check_permissions",
         "notify", "show", "batch", "register_action_types", "register_listener", "remove_listener",
         "cancel", "get_pending", "get_active", "remove_active", "create_channel", "delete_channel",
         "list_channels"});
  grant(grants, "main", "opener", {"open_url", "reveal_item_in_dir"}, opener);
  grant(grants, "main", "process", {"restart"});
  grant(grants, "main", "updater", {"check", "download", "install", "download_and_install"});
  return grants;
}

const PermissionGrant* find_grant(const AppConfig& config, std::string_view window,
                                  std::string_view command) {
  for (const auto& entry : config.permissions)
    if (entry.window == window && entry.command == command) return &entry;
  return nullptr;
}

bool scope_allows(const std::vector<std::string>& scope, std::string_view url) {
  for (std::string_view pattern : scope) {
    // Patterns are a literal prefix followed by one "*".
    if (!pattern.empty() && pattern.back() == '*') {
      auto prefix = pattern.substr(0, pattern.size() - 1);
      if (url.substr(0, prefix.size()) == prefix) return true;
    } else if (url == pattern) {
      return true;
    }
  }
  return false;
}

}  // namespace norvel
