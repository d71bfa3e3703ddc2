#include "page_languages.hpp"

namespace norvel {

// Without a region: a page whose settings were lost would otherwise take
// the region for the user's country on its first run again.
std::vector<std::string> page_languages(std::string_view locale) {
  if (locale == "fa") return {"fa"};
  return {"en"};
}

void apply_page_locale(App& app, const std::optional<std::string>& locale) {
  if (!locale) return;
  app.set_page_languages(page_languages(*locale));
  app.set_default_direction(*locale == "fa");
}

}  // namespace norvel
