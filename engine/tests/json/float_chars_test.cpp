// The portable double <-> text conversion (used where the standard library
// lacks the floating-point overloads) against the standard library's own.
#include "../../src/json/float_chars.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace kavra::detail {
namespace {

std::string standard(double value, std::chars_format format) {
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, r.ptr);
}

std::string portable(double value, std::chars_format format) {
  char buffer[400];
  const auto r = portable_double_to_chars(buffer, buffer + sizeof buffer, value, format);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buffer, r.ptr);
}

void expect_same(double value) {
  for (const auto format : {std::chars_format::scientific, std::chars_format::fixed}) {
    const std::string text = standard(value, format);
    ASSERT_EQ(portable(value, format), text) << std::bit_cast<std::uint64_t>(value);
    double back = 0;
    const auto r = portable_double_from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc{}) << text;
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
  }
}

TEST(FloatChars, EdgeValues) {
  const double values[] = {
      0.0, -0.0, 1.0, -1.5, 0.1, 0.3, 1e20, 1e21, 1e22, 1e23, 123456789012345680.0, 5e-324, 2.2250738585072014e-308,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 9007199254740993.0, 0.000001, 1e-7,
      2.5, 1234.5678, 100.0, 4.35, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 9.5367431640625e-07,
  };
  for (const double v : values) expect_same(v);
}

TEST(FloatChars, RandomBitPatterns) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(random());
    if (!std::isfinite(v)) continue;
    expect_same(v);
  }
  std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) expect_same(ordinary(random));
}

TEST(FloatChars, ReadingLikeFromChars) {
  struct Case { std::string text; std::errc error; std::size_t used; };
  const Case cases[] = {
      {"1e400", std::errc::result_out_of_range, 5}, {"1e-400", std::errc::result_out_of_range, 6},
      {"-1e400", std::errc::result_out_of_range, 6}, {" 1", std::errc::invalid_argument, 0},
      {"+1", std::errc::invalid_argument, 0},        {"0x10", std::errc{}, 1},
      {"", std::errc::invalid_argument, 0},          {"-", std::errc::invalid_argument, 0},
      {"12abc", std::errc{}, 2},                     {"1.5e3", std::errc{}, 5},
      {"1e", std::errc{}, 1},                        {"1e+", std::errc{}, 1},
      {".5", std::errc{}, 2},                        {"5.", std::errc{}, 2},
      {".", std::errc::invalid_argument, 0},         {"-.e1", std::errc::invalid_argument, 0},
      {"1E-2x", std::errc{}, 4},                     {"00012", std::errc{}, 5},
  };
  for (const Case& c : cases) {
    double value = 7;
    const auto r = portable_double_from_chars(c.text.data(), c.text.data() + c.text.size(), value);
    double standard_value = 7;
    const auto s = std::from_chars(c.text.data(), c.text.data() + c.text.size(), standard_value);
    EXPECT_EQ(r.ec, c.error) << c.text;
    EXPECT_EQ(r.ec, s.ec) << c.text;
    if (c.error != std::errc::invalid_argument) {
      EXPECT_EQ(r.ptr - c.text.data(), static_cast<long>(c.used)) << c.text;
    }
    if (r.ec == std::errc{}) {
      EXPECT_EQ(value, standard_value) << c.text;
    }
  }
}

// from_chars also reads infinities and NaNs ("inf", "INFINITY", "nAn",
// "-nan(x)"); the portable reader reads decimal numbers only, which is all
// the JSON reader gives it, and refuses them without touching the value.
TEST(FloatChars, InfinityAndNanTextsAreRefused) {
  for (const std::string text : {"inf", "-INF", "Infinity", "nan", "nAn", "-NaN", "nan(123)"}) {
    double standard_value = 7;
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard_value);
    ASSERT_EQ(s.ec, std::errc{}) << text;
    ASSERT_FALSE(std::isfinite(standard_value)) << text;
    double value = 7;
    const auto r = portable_double_from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(r.ec, std::errc::invalid_argument) << text;
    EXPECT_EQ(r.ptr, text.data()) << text;
    EXPECT_EQ(value, 7) << text;
  }
}

// Reads `text` both ways and holds the portable reader to from_chars: the
// same error, the same end, the same bits.
void expect_read_alike(const std::string& text) {
  double portable_value = 7, standard_value = 7;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto p = portable_double_from_chars(first, last, portable_value);
  const auto s = std::from_chars(first, last, standard_value);
  const std::string shown = text.size() <= 80 ? text : text.substr(0, 40) + "..." + text.substr(text.size() - 40);
  ASSERT_EQ(p.ec, s.ec) << shown;
  if (s.ec != std::errc::invalid_argument) {
    ASSERT_EQ(p.ptr, s.ptr) << shown;
  }
  ASSERT_EQ(std::bit_cast<std::uint64_t>(portable_value), std::bit_cast<std::uint64_t>(standard_value)) << shown;
}

// Numbers longer than any the engine's data holds: long runs of zeros before
// and after the significant digits, exponents that cancel a long mantissa,
// exponents past any range.
TEST(FloatChars, LongNumbersReadLikeFromChars) {
  const std::string zeros(100001, '0');
  const std::string nines(800, '9');
  const std::string cases[] = {
      "1" + zeros + "e-200000", "0." + zeros + "1e200000", "1" + zeros + "e-100001", "0." + zeros + "1e100002",
      "1" + zeros + "e-100309", "1" + zeros + "e-99692", "0." + zeros + "1e99693", "0." + zeros + "1e99694",
      "-1" + zeros + "e-200000", "-0." + zeros + "1e200000", zeros + "1e-5", "1" + zeros, "0." + zeros,
      "0." + zeros + "e999999999999999999999", zeros + "." + zeros, "1e99999999999999999999999",
      "1e-99999999999999999999999", "0.0000000000000000000000001e99999999999999999999999",
      "1" + zeros + "e-99999999999999999999999", "0." + nines + "e-307", "0." + nines + "e309",
      "0." + nines + "e308", "17976931348623158" + zeros.substr(0, 292), "17976931348623159" + zeros.substr(0, 292),
      "2.4703282292062327" + zeros + "1e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
      "4.9406564584124654e-324", "1" + zeros + "e-100324", "1" + zeros + "e-100325",
      "1." + zeros + "1e-300",
  };
  for (const std::string& text : cases) expect_read_alike(text);
}

// Random texts of the number grammar, and mutations around it, each read
// both ways.
TEST(FloatChars, RandomNumberTextsReadLikeFromChars) {
  std::mt19937_64 random(20261214);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  const int runs[] = {0, 1, 2, 17, 19, 20, 300, 400, 800, 5000};
  const auto digits = [&](std::string& out, int count, char only = 0) {
    for (int i = 0; i < count; ++i) out += only ? only : static_cast<char>('0' + pick(10));
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (pick(2) == 0) text += '-';
    digits(text, runs[pick(10)], pick(2) ? '0' : 0);
    digits(text, pick(25));
    if (pick(2) == 0) {
      text += '.';
      digits(text, runs[pick(10)], pick(3) ? '0' : 0);
      digits(text, pick(25));
      digits(text, runs[pick(10)], '0');
    }
    if (pick(3) != 0) {
      text += pick(2) ? 'e' : 'E';
      const char* signs[] = {"", "+", "-"};
      text += signs[pick(3)];
      const std::int64_t scales[] = {10, 400, 2000, 100000, 1000000000, 0};
      const std::int64_t scale = scales[pick(6)];
      text += scale == 0 ? std::string(static_cast<std::size_t>(1 + pick(30)), '9')
                         : std::to_string(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(scale)));
    }
    if (pick(8) == 0) text += "x.e5";
    if (pick(16) == 0 && !text.empty()) text.erase(static_cast<std::size_t>(pick(static_cast<int>(text.size()))), 1);
    expect_read_alike(text);
  }
}

}  // namespace
}  // namespace kavra::detail
