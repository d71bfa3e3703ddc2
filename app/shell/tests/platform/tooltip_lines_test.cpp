// Tray tooltips broken into lines that fit beside an icon at the screen's edge.
#include <gtest/gtest.h>

#include "platform/tooltip_lines.hpp"
#include "tray/tray.hpp"

namespace norvel {
namespace {

TEST(TooltipLines, BreaksBetweenTheCalendarsAndKeepsTheSeparatorAtTheLineEnd) {
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"1 Farvardin 1404 \u00B7 March 21, 2025", "1 Farvardin 1404 \u00B7\nMarch 21, 2025"},
      {"30 Ordibehesht 2584 \u00B7 September 30, 2025", "30 Ordibehesht 2584 \u00B7\nSeptember 30, 2025"},
      {"1 Dey 1404 \u00B7 March 21, 2025", "1 Dey 1404 \u00B7\nMarch 21, 2025"},
      {"۱ فروردین ۱۴۰۴، March 21, 2025", "۱ فروردین ۱۴۰۴،\nMarch 21, 2025"},
      // Short texts, counted in characters and not in bytes, stay one line.
      {"۱ دی ۱۴۰۴، May 1, 2025", "۱ دی ۱۴۰۴، May 1, 2025"},
      {"March 19, 560", "March 19, 560"},
      {"", ""},
      // A word wider than a line stands alone, unbroken.
      {"Supercalifragilisticexpialidocious day", "Supercalifragilisticexpialidocious\nday"},
      // Three lines where two cannot hold it, as even as three allow.
      {"one two three four five six seven eight nine ten eleven", "one two three four\nfive six seven eight\nnine ten eleven"},
  };
  for (const auto& c : cases) EXPECT_EQ(tooltip_lines(c.text), c.lines) << c.text;
}

TEST(TooltipLines, EveryTrayTooltipOfAYearFitsOnTwoLines) {
  // Each day of Jalali 1404 in both languages and both eras.
  const kavra::DayNumber first = 2460756;  // 1 Farvardin 1404, March 21, 2025
  for (kavra::DayNumber day = first; day < first + 365; ++day)
    for (bool persian : {false, true})
      for (bool imperial : {false, true}) {
        const std::string text = tray_tooltip_text(day, persian, imperial);
        const std::string wrapped = tooltip_lines(text);
        std::size_t lines = 1, width = 0, widest = 0;
        for (std::size_t i = 0; i < wrapped.size(); ++i) {
          if (wrapped[i] == '\n') {
            ++lines;
            width = 0;
          } else if ((static_cast<unsigned char>(wrapped[i]) & 0xC0) != 0x80) {
            widest = std::max(widest, ++width);
          }
        }
        EXPECT_LE(lines, 2u) << wrapped;
        EXPECT_LE(widest, kTooltipColumns) << wrapped;
        std::string joined = wrapped;
        for (char& c : joined)
          if (c == '\n') c = ' ';
        EXPECT_EQ(joined, text);  // nothing lost or added but the breaks
      }
}

}  // namespace
}  // namespace norvel
