// The paper of a page's @page rule, with which the system's print starts.
#include <gtest/gtest.h>

#include "platform/print_paper.hpp"

namespace norvel {
namespace {

struct PaperCase {
  const char* size;
  const char* margin;
  PrintPaper paper;
};

TEST(PrintPaper, ReadsPaperOrientationAndOneMargin) {
  const PaperCase cases[] = {
      {"A4 landscape", "10mm", {"iso_a4", true, 10.0}},
      {"landscape A4", "1cm", {"iso_a4", true, 10.0}},
      {"  a4   LANDSCAPE ", "", {"iso_a4", true, std::nullopt}},
      {"letter portrait", "0.5in", {"na_letter", false, 12.7}},
      {"A3", "36pt", {"iso_a3", std::nullopt, 12.7}},
      {"landscape", "0", {"", true, 0.0}},
      {"auto", "96px", {"", std::nullopt, 25.4}},
      {"", "", {"", std::nullopt, std::nullopt}},
      // Papers given by their lengths are left to the printer.
      {"210mm 297mm", "", {"", std::nullopt, std::nullopt}},
      // Margins of their own per edge, relative or odd ones are left alone.
      {"A5", "10mm 20mm", {"iso_a5", std::nullopt, std::nullopt}},
      {"A5", "5%", {"iso_a5", std::nullopt, std::nullopt}},
      {"A5", "10", {"iso_a5", std::nullopt, std::nullopt}},
      {"A5", "-1mm", {"iso_a5", std::nullopt, std::nullopt}},
      {"A5", "1e9mm", {"iso_a5", std::nullopt, std::nullopt}},
      {"A5", "nanmm", {"iso_a5", std::nullopt, std::nullopt}},
      {"A5", "mm", {"iso_a5", std::nullopt, std::nullopt}},
      {"A6 sideways", "", {"", std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " / " + c.margin);
    const PrintPaper paper = print_paper_from_css(c.size, c.margin);
    EXPECT_EQ(paper.paper, c.paper.paper);
    EXPECT_EQ(paper.landscape, c.paper.landscape);
    ASSERT_EQ(paper.margin_mm.has_value(), c.paper.margin_mm.has_value());
    if (paper.margin_mm) EXPECT_NEAR(*paper.margin_mm, *c.paper.margin_mm, 1e-9);
  }
}

// A4 is 210 x 297 mm, Letter 215.9 x 279.4 mm.
TEST(PrintPaper, LandscapeSheetsBecomeUprightSheetsOfTheSameShape) {
  struct SheetCase {
    Sheet chosen;
    Sheet drawn;
  };
  const SheetCase cases[] = {
      {{210, 297, SheetTurn::landscape}, {297, 210, SheetTurn::portrait}},
      {{215.9, 279.4, SheetTurn::landscape}, {279.4, 215.9, SheetTurn::portrait}},
      {{210, 297, SheetTurn::reverse_landscape}, {297, 210, SheetTurn::reverse_portrait}},
      {{210, 297, SheetTurn::portrait}, {210, 297, SheetTurn::portrait}},
      {{210, 297, SheetTurn::reverse_portrait}, {210, 297, SheetTurn::reverse_portrait}},
      // A paper named wider than tall (a banner) turned to landscape.
      {{300, 100, SheetTurn::landscape}, {100, 300, SheetTurn::portrait}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.chosen.width_mm) + " x " + std::to_string(c.chosen.height_mm));
    const Sheet drawn = upright_sheet(c.chosen);
    EXPECT_EQ(drawn, c.drawn);
    // Turned upright twice, a sheet stays as it is.
    EXPECT_EQ(upright_sheet(drawn), drawn);
  }
}

}  // namespace
}  // namespace norvel
