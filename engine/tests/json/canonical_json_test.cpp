#include "kavra/canonical_json.hpp"

#include "../../src/json/float_chars.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>

namespace kavra {
namespace {

json::JsonValue parse(std::string_view text) {
  json::JsonValue v;
  std::string error;
  EXPECT_TRUE(json::parse_json(text, v, error)) << error;
  return v;
}

TEST(CanonicalJson, Forms) {
  struct Case { std::string_view json; std::string_view canonical; };
  const Case cases[] = {
      {R"({ "b" : 1 ,
           "a" : [ true , null , "two\nlines" ] , "c" : { } })",
       R"({"a":[true,null,"two\nlines"],"b":1,"c":{}})"},
      {R"({"b":1,"B":2,"a":3,"_":4})", R"({"B":2,"_":4,"a":3,"b":1})"},
      {R"({"é":1,"z":2,"Z":3})", R"({"Z":3,"z":2,"é":1})"},
      {R"(["\u0000\u001f\b\t\n\f\r\"\\\/\u007f\u00e9\ud83d\ude00"])",
       "[\"\\u0000\\u001f\\b\\t\\n\\f\\r\\\"\\\\/\x7f\xC3\xA9\xF0\x9F\x98\x80\"]"},
      {"[100.0, 1.5, 12.25, 0.001, 1e16, 1.5e-7, 0.0, -0.0, 1E2, 123.456e1]",
       "[100.0,1.5,12.25,0.001,1e+16,1.5e-7,0.0,0.0,100.0,1234.56]"},
      {"[1e15, 0.00001, 0.000001, -2.5, 1.7976931348623157e308, 5e-324, 0.1, 123456789.125]",
       "[1000000000000000.0,0.00001,1e-6,-2.5,1.7976931348623157e+308,5e-324,0.1,123456789.125]"},
      {"[0, -0, -5, 18446744073709551615, -9223372036854775808]",
       "[0,0,-5,18446744073709551615,-9223372036854775808]"},
  };
  for (const Case& c : cases) {
    std::string out;
    write_canonical_json(parse(c.json), out);
    EXPECT_EQ(out, c.canonical) << c.json;
  }
  // Whole numbers beyond 64 bits are held as doubles.
  std::string out;
  write_canonical_json(parse("[18446744073709551616, -9223372036854775809]"), out);
  EXPECT_EQ(out, "[1.8446744073709552e+19,-9.223372036854776e+18]");
}

TEST(CanonicalJson, DuplicateKeys) {
  EXPECT_EQ(first_duplicate_key(parse(R"({"a":1,"b":[{"c":1,"c":2}],"a":3})")), "a");
  EXPECT_EQ(first_duplicate_key(parse(R"({"a":1,"b":[{"c":1,"c":2}]})")), "c");
  EXPECT_EQ(first_duplicate_key(parse(R"({"a":{"a":1},"b":[{"a":2}]})")), std::nullopt);
}

// The printf fallback (the WebAssembly build's) against to_chars's shortest
// digits over random doubles of every magnitude.
TEST(CanonicalJson, PrintfDigitsEqualToChars) {
  std::mt19937_64 rng(17);
  int compared = 0;
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(rng());
    if (!std::isfinite(value) || value == 0) continue;
    char buffer[64] = {};
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    std::string expected;
    for (char c : sci.substr(0, sci.find('e'))) {
      if (c >= '0' && c <= '9') expected += c;
    }
    while (expected.size() > 1 && expected.back() == '0') expected.pop_back();
    const int expected_exponent = std::atoi(buffer + sci.find('e') + 1);
    std::string digits;
    int exponent = 0;
    detail::shortest_digits_by_printf(value, digits, exponent);
    ASSERT_EQ(digits, expected) << sci;
    ASSERT_EQ(exponent, expected_exponent) << sci;
    ++compared;
  }
  EXPECT_GT(compared, 90000);
}

}  // namespace
}  // namespace kavra
