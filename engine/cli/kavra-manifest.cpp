// Package manifests from the command line, for the publishing tools' checks:
//
//   kavra-manifest verify KEYS APP_VERSION CHANNEL MANIFEST...
//       one line per manifest file: "ok " and the verified manifest's summary
//       JSON, or "refused " and the refusal text
//   kavra-manifest digest FILE...
//       one line per JSON file: its manifest digest, or "refused " and the text
//   kavra-manifest check-files DIR
//       reads DIR/manifest.json (typed reading only) and checks each listed
//       file in DIR: one line per file, "ok NAME" or "refused " and the text
//
// Exit status 0 when every line is "ok" or a digest, 1 when any is refused,
// 2 for a usage or file error.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kavra/package.hpp"

namespace {

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int usage() {
  std::cerr << "usage: kavra-manifest verify KEYS APP_VERSION CHANNEL MANIFEST...\n"
               "       kavra-manifest digest FILE...\n"
               "       kavra-manifest check-files DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  bool refused = false;
  auto open = [](const std::string& path) {
    auto text = read_file(path);
    if (!text) std::cerr << "kavra-manifest: cannot read " << path << "\n";
    return text;
  };

  if (args[0] == "verify" && args.size() >= 5) {
    const auto keys = open(args[1]);
    if (!keys) return 2;
    for (std::size_t i = 4; i < args.size(); ++i) {
      const auto manifest = open(args[i]);
      if (!manifest) return 2;
      const auto result = kavra::verify_manifest(*manifest, *keys, args[2], args[3]);
      if (result) {
        std::cout << "ok " << kavra::manifest_summary_json(*result) << "\n";
      } else {
        std::cout << "refused " << result.error().text() << "\n";
        refused = true;
      }
    }
  } else if (args[0] == "digest" && args.size() >= 2) {
    for (std::size_t i = 1; i < args.size(); ++i) {
      const auto text = open(args[i]);
      if (!text) return 2;
      kavra::json::JsonValue tree;
      std::string error;
      if (!kavra::json::parse_json(*text, tree, error)) {
        std::cout << "refused manifest is not valid: " << error << "\n";
        refused = true;
        continue;
      }
      const auto digest = kavra::manifest_digest(tree);
      if (digest) {
        std::cout << *digest << "\n";
      } else {
        std::cout << "refused " << digest.error().text() << "\n";
        refused = true;
      }
    }
  } else if (args[0] == "check-files" && args.size() == 2) {
    const auto text = open(args[1] + "/manifest.json");
    if (!text) return 2;
    const auto manifest = kavra::read_manifest(*text);
    if (!manifest) {
      std::cout << "refused manifest is not valid: " << manifest.error() << "\n";
      return 1;
    }
    for (const auto& entry : manifest->files) {
      // A listed name is only joined to DIR once it passes the name rule.
      const auto names = kavra::check_file_names(std::span(&entry, 1));
      if (!names) {
        std::cout << "refused " << names.error().text() << "\n";
        refused = true;
        continue;
      }
      const auto data = read_file(args[1] + "/" + entry.name);
      const std::string_view bytes = data ? std::string_view(*data) : std::string_view();
      const auto checked = data ? kavra::check_file(entry, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
                                : kavra::Expected<void, kavra::PackageError>(kavra::unexpected(
                                      kavra::PackageError{kavra::PackageErrorKind::Mismatch, entry.name, 0}));
      if (checked) {
        std::cout << "ok " << entry.name << "\n";
      } else {
        std::cout << "refused " << checked.error().text() << "\n";
        refused = true;
      }
    }
  } else {
    return usage();
  }
  return refused ? 1 : 0;
}
