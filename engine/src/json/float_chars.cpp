// Shortest round-trip double <-> text.
#include "float_chars.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
// (no trailing zero but for zero itself) with value d1.d2...dn x 10^exponent.
struct ShortestDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;  // -324..308
};

ShortestDigits shortest_digits(double value) {
  ShortestDigits out;
  out.negative = std::signbit(value);
  shortest_digits_by_printf(value, out.digits, out.exponent);
  return out;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

}  // namespace

// The fewest significant digits, 1 to 17, whose correctly rounded form reads
// back to the same double. The read-back text has no radix character, so the
// locale's decimal point never matters.
void shortest_digits_by_printf(double value, std::string& digits, int& exponent) {
  for (int precision = 0; precision <= 16; ++precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    const char* e = std::strchr(buffer, 'e');
    digits.clear();
    for (const char* c = buffer; c != e; ++c) {
      if (*c >= '0' && *c <= '9') digits += *c;
    }
    exponent = std::atoi(e + 1);
    const std::string back =
        digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
    if (std::strtod(back.c_str(), nullptr) == std::fabs(value)) break;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::to_chars_result portable_double_to_chars(char* first, char* last, double value, std::chars_format format) {
  if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
  const ShortestDigits d = shortest_digits(value);
  std::string text = d.negative ? "-" : "";
  if (format == std::chars_format::scientific) {
    text += d.digits[0];
    if (d.digits.size() > 1) {
      text += '.';
      text.append(d.digits, 1);
    }
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;  // 0..324
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (d.exponent >= static_cast<int>(d.digits.size()) - 1) {
    // An integer. Every positional form of it has as many characters as the
    // exact value (or one more: 1e23 is 99999999999999991611392), so the
    // exact digits are the shortest and the nearest: printf gives them.
    char exact[400];
    const int length = std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
    text.append(exact, static_cast<std::size_t>(length));
  } else if (d.exponent >= 0) {  // the point falls among the digits
    text.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
    text += '.';
    text.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
  } else {  // below one: zeros after the point
    text += "0.";
    text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    text += d.digits;
  }
  return put(first, last, text);
}

bool read_decimal(const char* first, const char* last, DecimalNumber& out) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  out = DecimalNumber{};
  const char* p = first;
  out.negative = p != last && *p == '-';
  if (out.negative) ++p;
  const char* whole = p;
  while (p != last && is_digit(*p)) ++p;
  const char* whole_end = p;
  const char* fraction = p;
  const char* fraction_end = p;
  if (p != last && *p == '.') {
    fraction = fraction_end = p + 1;
    while (fraction_end != last && is_digit(*fraction_end)) ++fraction_end;
    // A point belongs to the number only with a digit on one side of it.
    if (whole_end != whole || fraction_end != fraction) p = fraction_end;
    else fraction = fraction_end = p;
  }
  if (whole_end == whole && fraction_end == fraction) return false;
  std::int64_t exponent = 0;  // saturated at kFarExponent
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negative = false;
    if (q != last && (*q == '+' || *q == '-')) negative = *q++ == '-';
    if (q != last && is_digit(*q)) {
      for (; q != last && is_digit(*q); ++q) exponent = std::min(exponent * 10 + (*q - '0'), kFarExponent);
      if (negative) exponent = -exponent;
      p = q;
    }
  }
  out.end = p;
  // The mantissa's digits as one run: the whole part, then the fraction.
  const auto digit_at = [&](std::int64_t i) {
    const auto whole_length = whole_end - whole;
    return i < whole_length ? whole[i] : fraction[i - whole_length];
  };
  const std::int64_t count = (whole_end - whole) + (fraction_end - fraction);
  std::int64_t lead = 0;
  while (lead < count && digit_at(lead) == '0') ++lead;
  if (lead == count) return true;  // zero: no significant digit
  std::int64_t tail = count;
  while (digit_at(tail - 1) == '0') --tail;
  out.digits.reserve(static_cast<std::size_t>(tail - lead));
  for (std::int64_t i = lead; i < tail; ++i) out.digits += digit_at(i);
  // The first significant digit stands (whole length - 1 - lead) places
  // left of the units: both terms are bounded by the text's length, so the
  // sum cannot overflow even with a saturated exponent.
  out.exponent = (whole_end - whole) - 1 - lead + exponent;
  return true;
}

std::from_chars_result portable_double_from_chars(const char* first, const char* last, double& value) {
  DecimalNumber number;
  if (!read_decimal(first, last, number)) return {first, std::errc::invalid_argument};
  if (number.digits.empty()) {
    value = number.negative ? -0.0 : 0.0;
    return {number.end, std::errc{}};
  }
  // Far outside the range of doubles whatever the digits: 10^309 overflows,
  // anything below 10^-324 rounds to zero. strtod is not asked, so that the
  // text it gets stays within exponents it reads exactly.
  if (number.exponent > 309 || number.exponent < -325) return {number.end, std::errc::result_out_of_range};
  // strtod reads more forms (space, "+", hexadecimal, "inf") and its radix
  // character follows the locale, so it is given the digits without a
  // point: "-DDDDe<n>", with every digit, however many.
  std::string text = number.negative ? "-" : "";
  text += number.digits;
  text += 'e';
  text += std::to_string(number.exponent - static_cast<std::int64_t>(number.digits.size()) + 1);
  errno = 0;
  const double parsed = std::strtod(text.c_str(), nullptr);
  // Like from_chars, an overflow or an underflow to zero is out of range and
  // leaves the value alone; a subnormal result is a result.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {number.end, std::errc::result_out_of_range};
  value = parsed;
  return {number.end, std::errc{}};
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
