// Tray tooltips broken into lines that fit beside an icon at the screen's edge.
#include <gtest/gtest.h>

#include "platform/tooltip_lines.hpp"
#include "tray/tray.hpp"

namespace norvel {
namespace {

TEST(TooltipLines, BreaksBetweenTheCalendarsInPlaceOfTheSeparator) {
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"1 Farvardin 1404 \u00B7 March 21, 2025", "1 Farvardin 1404\nMarch 21, 2025"},
      {"30 Ordibehesht 2584 \u00B7 September 30, 2025", "30 Ordibehesht 2584\nSeptember 30, 2025"},
      {"1 Dey 1404 \u00B7 March 21, 2025", "1 Dey 1404\nMarch 21, 2025"},
      {"۱ فروردین ۱۴۰۴، March 21, 2025", "۱ فروردین ۱۴۰۴\nMarch 21, 2025"},
      // Other marks that part a tooltip's pieces, alone or closing a word.
      {"Nowruz holidays begin \u2014 four days off work", "Nowruz holidays begin\nfour days off work"},
      {"Nowruz begins today \u2022 four days off", "Nowruz begins today\nfour days off"},
      {"نوروز پیروز؛ سال نو فرخنده", "نوروز پیروز\nسال نو فرخنده"},
      // Parts kept whole, as many to a line as fit: the separator between two on a line stays.
      {"Nowruz \u00B7 four days off \u00B7 from 1 Farvardin", "Nowruz \u00B7 four days off\nfrom 1 Farvardin"},
      // A part wider than a line: the words are broken as even lines.
      {"Nowruz \u00B7 the first day of the new year", "Nowruz \u00B7 the first\nday of the new year"},
      // Only a break takes the separator's place; the last line keeps its own.
      {"twenty-four characters, and then a closing dot \u00B7", "twenty-four characters,\nand then a closing dot \u00B7"},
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

TEST(TooltipLines, TrayTooltipsOfDaysInBothLanguagesEndNoLineWithASeparator) {
  const struct {
    kavra::DayNumber day;
    bool persian;
    bool imperial;
    const char* lines;
  } cases[] = {
      {2461392, false, false, "26 Azar 1405\nDecember 17, 2026"},
      {2461392, true, false, "۲۶ آذر ۱۴۰۵\nDecember 17, 2026"},
      {2461392, false, true, "26 Azar 2585\nDecember 17, 2026"},
      {2461392, true, true, "۲۶ آذر ۲۵۸۵\nDecember 17, 2026"},
      {2461032, false, false, "1 Dey 1404\nDecember 22, 2025"},
      {2461032, true, false, "۱ دی ۱۴۰۴\nDecember 22, 2025"},
      {2461120, false, false, "29 Esfand 1404\nMarch 20, 2026"},
      {2461120, true, true, "۲۹ اسفند ۲۵۸۴\nMarch 20, 2026"},
      {2460802, false, false, "16 Ordibehesht 1404\nMay 6, 2025"},
      {2460802, true, false, "۱۶ اردیبهشت ۱۴۰۴\nMay 6, 2025"},
      {2460942, false, true, "1 Mehr 2584\nSeptember 23, 2025"},
      {2460942, true, false, "۱ مهر ۱۴۰۴\nSeptember 23, 2025"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tooltip_lines(tray_tooltip_text(c.day, c.persian, c.imperial)), c.lines)
        << c.day << (c.persian ? " Persian" : " English") << (c.imperial ? " imperial" : "");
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
        // Nothing lost or added but the break in place of the separator.
        std::string joined = wrapped;
        if (const std::size_t at = joined.find('\n'); at != std::string::npos)
          joined.replace(at, 1, persian ? "\u060C " : " \u00B7 ");
        EXPECT_EQ(joined, text);
      }
}

}  // namespace
}  // namespace norvel
