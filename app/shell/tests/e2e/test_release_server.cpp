#include "test_release_server.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "updates/updater.hpp"

namespace norvel::e2e {

namespace {

struct ReleaseSettings {
  std::string url, key, ca;
};

// None when no release server is set; `complete` turns false when one is
// set but the other settings are missing.
std::optional<ReleaseSettings> read_settings(bool& complete) {
  complete = true;
  const char* url = std::getenv("NORVEL_E2E_RELEASE_URL");
  if (!url || !*url) return std::nullopt;
  const char* key_file = std::getenv("NORVEL_E2E_RELEASE_KEY");
  const char* ca_file = std::getenv("NORVEL_E2E_RELEASE_CA");
  std::ifstream key_in(key_file ? key_file : "");
  std::string key((std::istreambuf_iterator<char>(key_in)), std::istreambuf_iterator<char>());
  while (!key.empty() && (key.back() == '\n' || key.back() == ' ')) key.pop_back();
  if (key.empty() || !ca_file || !*ca_file) {
    complete = false;
    return std::nullopt;
  }
  return ReleaseSettings{url, key, ca_file};
}

}  // namespace

bool test_release_settings_complete() {
  bool complete = true;
  (void)read_settings(complete);
  if (!complete)
    std::fputs("NORVEL_E2E_RELEASE_URL needs NORVEL_E2E_RELEASE_KEY and NORVEL_E2E_RELEASE_CA naming files\n",
               stderr);
  return complete;
}

void manage_test_release_server(App& app) {
  bool complete = true;
  auto settings = read_settings(complete);
  if (!settings) return;
  UpdaterOptions options = Updater::options_for(app.config());
  options.endpoints = {settings->url};
  options.pubkey = settings->key;
  options.ca_file = std::filesystem::path(settings->ca);
  if (const char* program = std::getenv("NORVEL_E2E_RELEASE_PROGRAM"); program && *program)
    options.install = find_release_install(program);
  app.manage_new<Updater>(std::move(options));
}

}  // namespace norvel::e2e
