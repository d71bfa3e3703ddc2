#include "kavra/base64.hpp"

#include <array>

namespace kavra {
namespace {

// The UTF-8 forms of the Unicode White_Space characters.
constexpr std::string_view kWhiteSpace[] = {
    "\t", "\n", "\v", "\f", "\r", " ",
    "\xC2\x85",      // U+0085 next line
    "\xC2\xA0",      // U+00A0 no-break space
    "\xE1\x9A\x80",  // U+1680 ogham space mark
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // U+2000..200A
    "\xE2\x80\xA8",  // U+2028 line separator
    "\xE2\x80\xA9",  // U+2029 paragraph separator
    "\xE2\x80\xAF",  // U+202F narrow no-break space
    "\xE2\x81\x9F",  // U+205F medium mathematical space
    "\xE3\x80\x80",  // U+3000 ideographic space
};

// Strips white space from the front (at_end false) or the back.
std::string_view trim_side(std::string_view text, bool at_end) {
  for (bool trimmed = true; trimmed && !text.empty();) {
    trimmed = false;
    for (std::string_view ws : kWhiteSpace) {
      if (at_end ? text.ends_with(ws) : text.starts_with(ws)) {
        text = at_end ? text.substr(0, text.size() - ws.size()) : text.substr(ws.size());
        trimmed = true;
      }
    }
  }
  return text;
}

std::string_view trim_white_space(std::string_view text) {
  return trim_side(trim_side(text, false), true);
}

// 0..63 for the alphabet, -1 for every other byte.
constexpr std::array<std::int8_t, 256> kSextet = [] {
  std::array<std::int8_t, 256> t{};
  t.fill(-1);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return t;
}();

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  text = trim_white_space(text);
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    std::uint32_t bits = 0;  // 24 bits of the group
    int padding = 0;         // "=" count, 0..2
    for (std::size_t i = 0; i < 4; ++i) {
      const char c = text[at + i];
      if (c == '=') {
        if (i < 2) return std::nullopt;
        ++padding;
        bits <<= 6;
        continue;
      }
      const std::int8_t sextet = kSextet[static_cast<unsigned char>(c)];
      if (sextet < 0 || padding > 0) return std::nullopt;
      bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
    }
    out.push_back(static_cast<std::uint8_t>(bits >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>((bits >> 8) & 0xff));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(bits & 0xff));
  }
  return out;
}

}  // namespace kavra
