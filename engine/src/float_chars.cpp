// Shortest round-trip double <-> text.
#include "float_chars.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <version>

namespace kavra::detail {
namespace {

// The shortest decimal form of a finite double: significant digits d1..dn
// (n = 1..17, no trailing zero but for zero itself) with value
// d1.d2...dn x 10^exponent.
struct ShortestDigits {
  bool negative = false;
  char digits[18] = {};
  int count = 0;
  int exponent = 0;  // -324..308
};

ShortestDigits shortest_digits(double value) {
  // printf rounds correctly to the asked precision, so the first precision
  // whose text reads back as the value gives the shortest digits, and the
  // nearest ones of that length.
  char text[40];
  int length = 0;
  for (int precision = 0; precision <= 16; ++precision) {
    length = std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  ShortestDigits out;
  const std::string_view sci(text, static_cast<std::size_t>(length));  // "-d.ddde-XX"
  std::size_t at = 0;
  if (sci[0] == '-') {
    out.negative = true;
    at = 1;
  }
  const std::size_t e_at = sci.find('e');
  for (std::size_t i = at; i < e_at; ++i) {
    if (sci[i] != '.') out.digits[out.count++] = sci[i];
  }
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  out.exponent = std::atoi(text + e_at + 1);
  return out;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

}  // namespace

std::to_chars_result portable_double_to_chars(char* first, char* last, double value, std::chars_format format) {
  if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
  const ShortestDigits d = shortest_digits(value);
  std::string text = d.negative ? "-" : "";
  if (format == std::chars_format::scientific) {
    text += d.digits[0];
    if (d.count > 1) {
      text += '.';
      text.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;  // 0..324
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (d.exponent >= d.count - 1) {
    // An integer. Every positional form of it has as many characters as the
    // exact value (or one more: 1e23 is 99999999999999991611392), so the
    // exact digits are the shortest and the nearest: printf gives them.
    char exact[400];
    const int length = std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
    text.append(exact, static_cast<std::size_t>(length));
  } else if (d.exponent >= 0) {  // the point falls among the digits
    text.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
    text += '.';
    text.append(d.digits + d.exponent + 1, static_cast<std::size_t>(d.count - d.exponent - 1));
  } else {  // below one: zeros after the point
    text += "0.";
    text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    text.append(d.digits, static_cast<std::size_t>(d.count));
  }
  return put(first, last, text);
}

std::from_chars_result portable_double_from_chars(const char* first, const char* last, double& value) {
  // The longest prefix of the form -?digits[.digits][(e|E)[+-]digits] with
  // at least one mantissa digit, as from_chars reads it; strtod would read
  // more (space, "+", hexadecimal, "inf"), so it only sees that prefix.
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = first;
  if (p != last && *p == '-') ++p;
  std::size_t mantissa_digits = 0;
  while (p != last && is_digit(*p)) ++p, ++mantissa_digits;
  if (p != last && *p == '.') {
    const char* after_point = p + 1;
    std::size_t fraction_digits = 0;
    while (after_point != last && is_digit(*after_point)) ++after_point, ++fraction_digits;
    if (mantissa_digits + fraction_digits > 0) p = after_point;
    mantissa_digits += fraction_digits;
  }
  if (mantissa_digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && is_digit(*q)) {
      while (q != last && is_digit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);  // strtod needs the terminating NUL
  errno = 0;
  const double parsed = std::strtod(text.c_str(), nullptr);
  // Like from_chars, an overflow or an underflow to zero is out of range and
  // leaves the value alone; a subnormal result is a result.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc{}};
}

#if defined(__cpp_lib_to_chars)
std::to_chars_result double_to_chars(char* first, char* last, double value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
std::from_chars_result double_from_chars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result double_to_chars(char* first, char* last, double value, std::chars_format format) {
  return portable_double_to_chars(first, last, value, format);
}
std::from_chars_result double_from_chars(const char* first, const char* last, double& value) {
  return portable_double_from_chars(first, last, value);
}
#endif

}  // namespace kavra::detail
