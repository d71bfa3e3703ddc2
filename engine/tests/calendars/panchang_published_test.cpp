// The festival table against published festival days (panchang_published.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "kavra/jalali.hpp"
#include "kavra/panchang.hpp"

#ifndef PANCHANG_PUBLISHED_FIXTURE
#error "PANCHANG_PUBLISHED_FIXTURE must name the fixture file"
#endif

namespace kavra {
namespace {

// One parsed fixture line. known_miss marks a published day that the table is expected not to
// give, and line is kept for failure messages.
struct Published {
  std::string festival;
  std::int32_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  bool known_miss = false;
  int line = 0;
};

// "festival YYYY-MM-DD [miss: reason]"; '#' starts a comment line.
std::vector<Published> read_fixture() {
  std::ifstream in(PANCHANG_PUBLISHED_FIXTURE);
  // An unopened file fails here but the loop simply reads nothing; the size assertion in the test
  // then stops it.
  EXPECT_TRUE(in) << "cannot open " << PANCHANG_PUBLISHED_FIXTURE;
  std::vector<Published> out;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text.front() == '#') continue;
    std::istringstream fields(text);
    Published p;
    std::string date, rest;
    // rest takes only the first word after the date, so any reason text after "miss:" is ignored.
    fields >> p.festival >> date >> rest;
    p.line = line;
    p.known_miss = rest == "miss:";
    int y = 0, m = 0, d = 0;
    // The date must be exactly YYYY-MM-DD, with each field parsed from its fixed slice;
    // "2024-10-31" gives 2024, 10 and 31. Month and day ranges are not checked here.
    const bool ok = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                    std::from_chars(date.data(), date.data() + 4, y).ec == std::errc{} &&
                    std::from_chars(date.data() + 5, date.data() + 7, m).ec == std::errc{} &&
                    std::from_chars(date.data() + 8, date.data() + 10, d).ec == std::errc{};
    // An extra word other than "miss:" fails the line but still keeps it if the date parsed.
    EXPECT_TRUE(ok && (rest.empty() || p.known_miss)) << "fixture line " << line << ": " << text;
    if (!ok) continue;
    p.year = y;
    p.month = static_cast<std::uint8_t>(m);
    p.day = static_cast<std::uint8_t>(d);
    out.push_back(p);
  }
  return out;
}

TEST(PanchangPublished, TableMatchesPublishedDays) {
  const std::vector<Published> fixture = read_fixture();
  // A lower bound so that a truncated or empty fixture cannot pass.
  ASSERT_GE(fixture.size(), 250u);
  std::size_t matched = 0;
  for (const Published& p : fixture) {
    const auto index = panchang_festival_index(p.festival);
    ASSERT_TRUE(index) << "line " << p.line << ": no festival " << p.festival;
    // An empty result means the Gregorian date could not be converted.
    const auto day = date_to_jdn(Calendar::Gregorian, p.year, p.month, p.day);
    ASSERT_TRUE(day) << "line " << p.line;
    // A Gregorian year can hold two days of a winter festival, one carried from the table year
    // before, so membership is tested rather than equality.
    const PanchangDays days = panchang_dates(p.year, *index);
    const bool match = std::find(days.begin(), days.end(), *day) != days.end();
    matched += match ? 1 : 0;
    // A listed miss must keep missing, so an improved table forces the fixture note to be removed.
    if (p.known_miss) {
      EXPECT_FALSE(match) << "line " << p.line << ": a listed miss now matches; drop its miss note";
    } else {
      EXPECT_TRUE(match) << "line " << p.line << ": " << p.festival << " " << p.year << "-"
                         << int{p.month} << "-" << int{p.day} << " is not in the table";
    }
  }
  // The match count is only printed, never asserted.
  std::cout << "[ share    ] the table gives " << matched << " of " << fixture.size()
            << " published days\n";
}

}  // namespace
}  // namespace kavra
