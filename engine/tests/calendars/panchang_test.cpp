// The "panchang" festival table and its per-year lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "kavra/event_vocabulary.hpp"
#include "kavra/jalali.hpp"
#include "kavra/panchang.hpp"
#include "kavra/panchang_table.hpp"

namespace kavra {
namespace {

std::vector<DayNumber> days_of(std::int32_t year, std::string_view festival) {
  const auto index = panchang_festival_index(festival);
  if (!index) return {};
  const PanchangDays found = panchang_dates(year, *index);
  return {found.begin(), found.end()};
}

DayNumber g(std::int32_t y, std::uint8_t m, std::uint8_t d) { return gregorian_to_jdn(y, m, d); }

TEST(PanchangDates, PublishedSamples) {
  struct Case {
    std::string_view festival;
    std::int32_t year;
    std::vector<DayNumber> days;
  };
  const Case cases[] = {
      {"vaisakhi", 2024, {g(2024, 4, 13)}},
      {"diwali", 2024, {g(2024, 10, 31)}},
      {"diwali", 2025, {g(2025, 10, 20)}},
      // Two winters' days in one year, from the table years before and of it.
      {"vaikuntha_ekadashi", 2025, {g(2025, 1, 10), g(2025, 12, 30)}},
      {"vaikuntha_ekadashi", 2023, {g(2023, 1, 2), g(2023, 12, 22)}},
      // Table year 2024's day is 10 January 2025; 2023's fell in 2023.
      {"vaikuntha_ekadashi", 2024, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(days_of(c.year, c.festival), c.days) << c.festival << " " << c.year;
  }
}

TEST(PanchangDates, NoDayYearsOfVaikunthaEkadashi) {
  const auto index = panchang_festival_index("vaikuntha_ekadashi");
  ASSERT_TRUE(index);
  const auto& offsets = panchang_table[*index].day_offsets;
  std::vector<std::int32_t> none;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (offsets[i] == kPanchangNoDay) none.push_back(kPanchangFirstYear + static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(none, (std::vector<std::int32_t>{2086, 2105, 2124, 2170, 2265, 2284}));
  // The winter with no day leaves its December empty; the January of the
  // next year still has the day of the winter before.
  EXPECT_EQ(days_of(2086, "vaikuntha_ekadashi").size(),
            offsets[2085 - kPanchangFirstYear] > 30 ? 1u : 0u);
  for (const DayNumber day : days_of(2086, "vaikuntha_ekadashi")) {
    EXPECT_EQ(jdn_to_gregorian(day).month, 1);
  }
}

TEST(PanchangTable, LayoutAndBounds) {
  std::size_t no_day = 0;
  for (const PanchangRecord& record : panchang_table) {
    EXPECT_GE(record.month, 1);
    EXPECT_LE(record.month, 12);
    EXPECT_EQ(record.year_shift, 0);
    for (const std::uint8_t offset : record.day_offsets) {
      if (offset == kPanchangNoDay) {
        ++no_day;
      } else {
        EXPECT_LE(offset, 65) << record.name;
      }
    }
  }
  EXPECT_EQ(no_day, 6u);  // all of them Vaikuntha Ekadashi's

  struct Range {
    std::string_view festival;
    std::uint8_t month, low, high;
  };
  for (const Range r : {Range{"vaisakhi", 4, 12, 18}, Range{"diwali", 10, 16, 50},
                        Range{"vaikuntha_ekadashi", 12, 15, 49}}) {
    const auto index = panchang_festival_index(r.festival);
    ASSERT_TRUE(index) << r.festival;
    const PanchangRecord& record = panchang_table[*index];
    EXPECT_EQ(record.month, r.month) << r.festival;
    std::uint8_t low = 255, high = 0;
    for (const std::uint8_t offset : record.day_offsets) {
      if (offset == kPanchangNoDay) continue;
      low = std::min(low, offset);
      high = std::max(high, offset);
    }
    EXPECT_EQ(low, r.low) << r.festival;
    EXPECT_EQ(high, r.high) << r.festival;
  }
}

TEST(PanchangDates, OutsideTheTableAndUnknownFestivals) {
  const std::size_t diwali = *panchang_festival_index("diwali");
  EXPECT_EQ(panchang_dates(1999, diwali).count, 0);
  EXPECT_EQ(panchang_dates(2322, diwali).count, 0);
  EXPECT_EQ(panchang_dates(2000, diwali).count, 1);
  EXPECT_EQ(panchang_dates(2321, diwali).count, 1);
  // Table year 2321's winter day falls in January 2322, the only day that
  // a year beyond the table can have.
  const std::size_t gobind = *panchang_festival_index("guru_gobind_singh");
  for (const DayNumber day : panchang_dates(2322, gobind)) {
    EXPECT_EQ(jdn_to_gregorian(day).year, 2322);
  }
  EXPECT_EQ(panchang_dates(2024, kPanchangFestivalCount).count, 0);  // "unknown"
  EXPECT_EQ(panchang_dates(2024, std::numeric_limits<std::size_t>::max()).count, 0);
  EXPECT_EQ(panchang_dates(std::numeric_limits<std::int32_t>::max(), diwali).count, 0);
  EXPECT_EQ(panchang_dates(std::numeric_limits<std::int32_t>::min(), diwali).count, 0);
  EXPECT_FALSE(panchang_festival_index("unknown"));
  EXPECT_FALSE(panchang_festival_index("Diwali"));
}

TEST(PanchangTable, RecordsFollowTheFestivalVocabulary) {
  ASSERT_EQ(festival_names().size(), panchang_table.size());
  for (std::size_t i = 0; i < panchang_table.size(); ++i) {
    EXPECT_EQ(panchang_table[i].name, festival_names()[i]) << "record " << i;
  }
}

TEST(PanchangDates, EveryTableYearHasOneDayPerFestival) {
  // Each table year's day lands in that year or (winter festivals) the next
  // January, so summed over the years every day is found exactly once.
  for (std::size_t f = 0; f < kPanchangFestivalCount; ++f) {
    std::size_t found = 0;
    for (std::int32_t y = kPanchangFirstYear; y <= kPanchangLastYear + 1; ++y) {
      const PanchangDays days = panchang_dates(y, f);
      found += days.count;
      for (std::uint8_t i = 1; i < days.count; ++i) EXPECT_LT(days.days[i - 1], days.days[i]);
    }
    const auto& offsets = panchang_table[f].day_offsets;
    const auto expected = static_cast<std::size_t>(
        std::count_if(offsets.begin(), offsets.end(), [](std::uint8_t o) { return o != kPanchangNoDay; }));
    EXPECT_EQ(found, expected) << panchang_table[f].name;
  }
}

}  // namespace
}  // namespace kavra
