// The languages the web views prefer follow the page's own language, so
// that what the web engine words itself (navigator.languages, and the texts
// of its own controls where it has them in that language) agrees with the
// page's texts; GTK's reading direction follows it too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.hpp"

namespace norvel {

// The preferred languages of a page language as the page sends it: "fa" is
// Persian; every other value counts as English, as the page itself counts it.
std::vector<std::string> page_languages(std::string_view locale);

// Tells the web views the page's language, and lays the native pieces the
// program opens (select pop-ups, dialogs, menus) out in its direction; none
// (never chosen) leaves both to the system.
void apply_page_locale(App& app, const std::optional<std::string>& locale);

}  // namespace norvel
