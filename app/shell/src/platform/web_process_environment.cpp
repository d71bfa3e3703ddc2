#include "web_process_environment.hpp"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string_view>

namespace norvel {

namespace {
std::mutex own_mutex;
std::vector<std::string>& own_variables() {
  static std::vector<std::string> names;  // under own_mutex
  return names;
}
}  // namespace

void set_for_web_processes(const char* name, const char* value) {
  if (g_getenv(name)) return;  // the user's own choice, or set already
  g_setenv(name, value, /*overwrite=*/FALSE);
  std::lock_guard lock(own_mutex);
  own_variables().emplace_back(name);
}

std::vector<std::string> environment_without_own_variables() {
  std::lock_guard lock(own_mutex);
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    const auto& own = own_variables();
    if (std::find(own.begin(), own.end(), name) == own.end()) kept.emplace_back(text);
  }
  return kept;
}

GAppLaunchContext* launch_context_for_other_programs() {
  GAppLaunchContext* context = g_app_launch_context_new();
  std::lock_guard lock(own_mutex);
  for (const auto& name : own_variables()) g_app_launch_context_unsetenv(context, name.c_str());
  return context;
}

}  // namespace norvel
