// Shortest round-trip conversion between doubles and decimal text, where the
// standard library offers it (std::to_chars / std::from_chars for double) and
// where it does not: the libc++ of the WebAssembly build has only the integer
// overloads. Both forms give the same text for every finite double.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace kavra::detail {

// As std::to_chars(first, last, value, format) without a precision, for
// chars_format::scientific and chars_format::fixed: the fewest significant
// digits that read back as the same double.
std::to_chars_result double_to_chars(char* first, char* last, double value, std::chars_format format);

// As std::from_chars(first, last, value) in the general format: decimal
// digits with an optional fraction and exponent, an optional leading "-".
std::from_chars_result double_from_chars(const char* first, const char* last, double& value);

// The same without the standard library's floating-point overloads, built
// everywhere so that the native tests can hold it to the standard ones.
std::to_chars_result portable_double_to_chars(char* first, char* last, double value, std::chars_format format);
std::from_chars_result portable_double_from_chars(const char* first, const char* last, double& value);

// A decimal number text, -?digits[.digits][(e|E)[+-]digits], the longest
// such prefix with at least one mantissa digit (as from_chars reads it), as
// its significant digits and the power of ten of the first of them:
// "-0012.50e1" is negative, digits "125", exponent 2.
inline constexpr std::int64_t kFarExponent = 100'000'000'000'000'000;  // 10^17
struct DecimalNumber {
  const char* end = nullptr;  // past the number
  bool negative = false;
  std::string digits;         // no leading or trailing zero; empty for zero
  std::int64_t exponent = 0;  // within about +-kFarExponent: an exponent written larger saturates
};
// False when the text does not begin with a number.
bool read_decimal(const char* first, const char* last, DecimalNumber& out);

// The search behind the portable forms: the shortest round-trip digits of a
// finite non-zero double (no trailing zeros) and the decimal exponent of the
// first, found with printf and strtod.
void shortest_digits_by_printf(double value, std::string& digits, int& exponent);

}  // namespace kavra::detail
