// The real program over the real page, driven from outside for end-to-end
// tests. The shipped program has none of these overrides:
//   NORVEL_E2E_SCRIPTS      a folder whose scripts the page driver runs in the
//                           program's windows (page_driver.hpp);
//   NORVEL_E2E_LOCAL_TIME   the fixed local time (local_time.hpp);
//   NORVEL_E2E_DATA_URL     a data server's base URL ("https://.../v1") in place
//                           of the maker's, with NORVEL_E2E_DATA_KEYS (a file
//                           with the trusted-key list) and NORVEL_E2E_DATA_CA (a
//                           file with the certificate authority it is signed
//                           by); the background check then runs every second;
//   NORVEL_E2E_RELEASE_*    a test release server (test_release_server.hpp).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "local_time.hpp"
#include "packages/package_service.hpp"
#include "page_driver.hpp"
#include "shell.hpp"
#include "test_release_server.hpp"

namespace norvel {
extern const EmbeddedAssets embedded_assets;
}

namespace {

std::optional<std::string> read_whole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The test data server's configuration; none (after a message) when the
// settings are incomplete or unreadable.
std::optional<norvel::PackageServiceConfig> test_data_server(const char* url) {
  const char* keys_file = std::getenv("NORVEL_E2E_DATA_KEYS");
  const char* ca_file = std::getenv("NORVEL_E2E_DATA_CA");
  auto keys = keys_file ? read_whole(keys_file) : std::nullopt;
  if (!keys || !ca_file) {
    std::fputs("NORVEL_E2E_DATA_URL needs NORVEL_E2E_DATA_KEYS and NORVEL_E2E_DATA_CA naming files\n", stderr);
    return std::nullopt;
  }
  norvel::PackageServiceConfig config;
  config.base_url = url;
  config.trusted_keys = std::move(*keys);
  config.ca_file = std::filesystem::path(ca_file);
  config.fetch_program = std::filesystem::path("/proc/self/exe");  // as the program downloads
  config.first_delay = std::chrono::seconds(1);
  config.interval = std::chrono::seconds(1);
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  std::function<void(norvel::App&)> after_setup, configure;
  if (const char* folder = std::getenv("NORVEL_E2E_SCRIPTS"); folder && *folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
      std::fprintf(stderr, "NORVEL_E2E_SCRIPTS must name a folder, not \"%s\"\n", folder);
      return 2;
    }
    after_setup = [path = std::filesystem::path(folder)](norvel::App& app) {
      norvel::e2e::start_page_driver(app, path);
    };
  }
  std::function<norvel::LocalDateTime()> clock;
  if (!norvel::e2e::fixed_local_clock(clock)) return 2;
  if (const char* url = std::getenv("NORVEL_E2E_DATA_URL"); url && *url) {
    auto config = test_data_server(url);
    if (!config) return 2;
    configure = [config = std::move(*config)](norvel::App& app) {
      app.manage_new<norvel::PackageServiceConfig>(config);
    };
  }
  if (!norvel::e2e::test_release_settings_complete()) return 2;
  configure = [data = std::move(configure)](norvel::App& app) {
    if (data) data(app);
    norvel::e2e::manage_test_release_server(app);
  };
  return norvel::run(argc, argv, norvel::embedded_assets, std::move(clock), std::move(after_setup),
                     std::move(configure));
}
