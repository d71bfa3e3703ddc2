/*
 * Parses semantic versions and orders them by semantic-versioning precedence. Build metadata is
 * validated and then dropped, so it never affects ordering. Pre-release identifiers are kept as
 * text, and compare_versions reads them as numbers or words.
 */
#include "semantic_version.hpp"

#include <charconv>

namespace norvel {

namespace {

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool identifier(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  return true;
}

// A number of the version core or a numeric identifier: digits, no leading zero.
std::optional<std::uint64_t> number(std::string_view text) {
  // Leading zeros are refused, so "01" fails. Values past the uint64 range fail in from_chars.
  if (!all_digits(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Always yields at least one part, and empty parts stay. "1..0" gives "1", "", "0", which the
// later checks refuse.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto part : split(text.substr(plus + 1), '.'))
      if (!identifier(part)) return std::nullopt;
    text = text.substr(0, plus);
  }
  SemanticVersion version;
  // Searched after the build part is removed, at the first '-'. Identifiers may contain '-', so
  // "1.0.0-rc-1" gives the single identifier "rc-1".
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    for (auto part : split(text.substr(dash + 1), '.')) {
      // An all-digit identifier must be a valid number, so "01" is refused. "0a" is alphanumeric
      // and allowed.
      if (!identifier(part) || (all_digits(part) && !number(part))) return std::nullopt;
      version.pre_release.emplace_back(part);
    }
    text = text.substr(0, dash);
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  auto major = number(core[0]), minor = number(core[1]), patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

std::strong_ordering compare_versions(const SemanticVersion& a, const SemanticVersion& b) {
  if (auto order = a.major <=> b.major; order != 0) return order;
  if (auto order = a.minor <=> b.minor; order != 0) return order;
  if (auto order = a.patch <=> b.patch; order != 0) return order;
  if (a.pre_release.empty() && b.pre_release.empty()) return std::strong_ordering::equal;
  // A release ranks above its pre-releases: 1.0.0 > 1.0.0-rc.1.
  if (a.pre_release.empty()) return std::strong_ordering::greater;
  if (b.pre_release.empty()) return std::strong_ordering::less;
  for (std::size_t i = 0; i < a.pre_release.size() && i < b.pre_release.size(); ++i) {
    const auto& x = a.pre_release[i];
    const auto& y = b.pre_release[i];
    const bool x_number = all_digits(x), y_number = all_digits(y);
    std::strong_ordering order = std::strong_ordering::equal;
    // With no leading zeros, a longer digit string is the larger number: "10" > "9" by length, and
    // equal lengths compare as text. This needs no conversion and has no size limit.
    if (x_number && y_number) order = x.size() != y.size() ? x.size() <=> y.size() : x <=> y;
    else if (x_number != y_number) order = x_number ? std::strong_ordering::less : std::strong_ordering::greater;
    else order = x <=> y;
    if (order != 0) return order;
  }
  // When all shared identifiers are equal, the longer list ranks higher: "alpha" < "alpha.1".
  return a.pre_release.size() <=> b.pre_release.size();
}

}  // namespace norvel
