// Semantic versions (major.minor.patch, an optional pre-release after "-",
// optional build metadata after "+") and their precedence, as the updater
// compares a release with the running program.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvel {

struct SemanticVersion {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;  // identifiers; empty for a release
};

// None unless the text is a whole semantic version: numbers without leading
// zeros, identifiers of [0-9A-Za-z-] that are not empty, numeric
// pre-release identifiers without leading zeros. Build metadata is checked
// and dropped (it has no precedence).
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

// Precedence: the three numbers in turn; then a release above any of its
// pre-releases; pre-releases by identifier, numeric ones by value and below
// alphanumeric ones (compared by their bytes), a shorter list below a longer
// one that it begins.
std::strong_ordering compare_versions(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace norvel
