#include "kavra/names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavra {
namespace {

// Code points of a well-formed UTF-8 text, so that the Persian names are
// checked letter by letter (yeh U+06CC, not the Arabic U+064A; the one
// zero-width non-joiner of Tuesday) rather than against a copy of themselves.
std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

TEST(Names, JalaliMonths) {
  struct Case { std::string_view latin; std::vector<char32_t> persian; };
  const Case months[] = {
      {"Farvardin", {0x0641, 0x0631, 0x0648, 0x0631, 0x062F, 0x06CC, 0x0646}},
      {"Ordibehesht", {0x0627, 0x0631, 0x062F, 0x06CC, 0x0628, 0x0647, 0x0634, 0x062A}},
      {"Khordad", {0x062E, 0x0631, 0x062F, 0x0627, 0x062F}},
      {"Tir", {0x062A, 0x06CC, 0x0631}},
      {"Amordad", {0x0627, 0x0645, 0x0631, 0x062F, 0x0627, 0x062F}},
      {"Shahrivar", {0x0634, 0x0647, 0x0631, 0x06CC, 0x0648, 0x0631}},
      {"Mehr", {0x0645, 0x0647, 0x0631}},
      {"Aban", {0x0622, 0x0628, 0x0627, 0x0646}},
      {"Azar", {0x0622, 0x0630, 0x0631}},
      {"Dey", {0x062F, 0x06CC}},
      {"Bahman", {0x0628, 0x0647, 0x0645, 0x0646}},
      {"Esfand", {0x0627, 0x0633, 0x0641, 0x0646, 0x062F}},
  };
  for (std::uint8_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(jalali_month_name(m, false), months[m - 1].latin);
    EXPECT_EQ(code_points(jalali_month_name(m, true)), months[m - 1].persian) << int(m);
  }
}

TEST(Names, Weekdays) {
  struct Case { std::string_view english; std::vector<char32_t> persian; };
  const Case days[] = {
      {"Saturday", {0x0634, 0x0646, 0x0628, 0x0647}},
      {"Sunday", {0x06CC, 0x06A9, 0x0634, 0x0646, 0x0628, 0x0647}},
      {"Monday", {0x062F, 0x0648, 0x0634, 0x0646, 0x0628, 0x0647}},
      {"Tuesday", {0x0633, 0x0647, 0x200C, 0x0634, 0x0646, 0x0628, 0x0647}},
      {"Wednesday", {0x0686, 0x0647, 0x0627, 0x0631, 0x0634, 0x0646, 0x0628, 0x0647}},
      {"Thursday", {0x067E, 0x0646, 0x062C, 0x0634, 0x0646, 0x0628, 0x0647}},
      {"Friday", {0x062C, 0x0645, 0x0639, 0x0647}},
  };
  for (std::uint8_t w = 0; w < 7; ++w) {
    EXPECT_EQ(weekday_name(w, false), days[w].english);
    EXPECT_EQ(code_points(weekday_name(w, true)), days[w].persian) << int(w);
  }
  // The weekday of a known day goes through the same index.
  EXPECT_EQ(weekday_name(weekday_index(2451545), false), "Saturday");  // 1 January 2000
}

TEST(Names, GregorianMonthsAreEnglish) {
  const std::string_view expected[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  for (std::uint8_t m = 1; m <= 12; ++m) EXPECT_EQ(gregorian_month_name(m), expected[m - 1]);
}

TEST(NamesDeathTest, IndexOutsideTheTableStops) {
  EXPECT_DEATH(jalali_month_name(0, false), "index out of bounds");
  EXPECT_DEATH(jalali_month_name(13, true), "index out of bounds");
  EXPECT_DEATH(weekday_name(7, false), "index out of bounds");
  EXPECT_DEATH(gregorian_month_name(0), "index out of bounds");
}

TEST(Names, JalaliDateText) {
  struct Case { DayNumber day; bool persian; std::string text; };
  const Case cases[] = {
      {2460756, false, "1 Farvardin"},                            // 1 Farvardin 1404
      {2460756, true, "\u06F1 \u0641\u0631\u0648\u0631\u062F\u06CC\u0646"},
      {2460755, false, "30 Esfand"},                              // 30 Esfand 1403
      {2460755, true, "\u06F3\u06F0 \u0627\u0633\u0641\u0646\u062F"},
      {1925675, false, "1 Farvardin"},                            // first supported day
      {3108694, false, "29 Esfand"},                              // last supported day
      {1925674, false, ""},                                       // before the range
      {1925674, true, ""},
      {3108695, true, ""},                                        // after the range
  };
  for (const Case& c : cases) EXPECT_EQ(jalali_date_text(c.day, c.persian), c.text) << c.day << c.persian;
}

TEST(Names, PersianDigits) {
  struct Case { std::string in, out; };
  const Case cases[] = {
      {"1404/01/01", "\u06F1\u06F4\u06F0\u06F4/\u06F0\u06F1/\u06F0\u06F1"},
      {"0123456789", "\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"},
      {"abc", "abc"},
      {"", ""},
      // Arabic-Indic and Persian digits, and other letters, stay as they are.
      {"\u0661\u06F2 \u0641", "\u0661\u06F2 \u0641"},
      {"a5\u06F5", "a\u06F5\u06F5"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_persian_digits(c.in), c.out) << c.in;
}

TEST(Names, ParseClockTime) {
  struct Case { std::string text; std::uint32_t minutes; };
  const Case cases[] = {
      {"07:30", 450},  {"7:5", 425},   {"+7:+5", 425},  {"", 1080},     {"1800", 1080},
      {"24:00", 1380}, {"12:75", 779}, {"99:99", 1439}, {"xx:30", 1110}, {"-1:30", 1110},
      {" 7:05", 1085}, {"07:05:30", 420}, {"7:", 420},  {":45", 1125},  {"00000000023:00", 1380},
      {"4294967296:00", 1080},  // one above the largest unsigned 32-bit value
      {"4294967295:4294967295", 1439},
      {"+:30", 1110},  {"++7:00", 1080}, {"7 :00", 1080}, {"0:00", 0},   {"23:59", 1439},
      {"7:-5", 420},   {"7:5 ", 420},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_clock_time(c.text), c.minutes) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kavra
