// Prints the days that the engine's lunisolar rules yield, one run a line:
// "<gregorian year> <first day number> <days>"; the reference checks compare
// them with independent libraries.
//
//   kavra-lunisolar hebrew MONTH DAY DAYS SHIFT ADAR_I FROM TO
//   kavra-lunisolar rosh_chodesh MONTH|- FIRST_DAY_ONLY FROM TO
//   kavra-lunisolar chinese MONTH DAY DAYS FROM TO
//   kavra-lunisolar tibetan MONTH DAY DAYS FROM TO
//   kavra-lunisolar chinese-years       ("<year> <new year day number> <leap month>")
//   kavra-lunisolar chinese-months      ("<year> <position> <first day number> <length>",
//                                        the leap month counted at its place)
//
// SHIFT is "-" or one of shoah, independence, memorial, sabbath_postponed,
// thursday_before, selichot. FROM and TO are Gregorian years.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "kavra/chinese.hpp"
#include "kavra/hebrew.hpp"
#include "kavra/tibetan.hpp"

namespace {

using namespace kavra;

template <class T>
std::optional<T> number(const char* text) {
  T value{};
  const std::string_view s(text);
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// False for a name that is none of the shifts; "-" is no shift.
bool shift_named(std::string_view name, std::optional<HebrewShift>& shift) {
  shift.reset();
  if (name == "-") return true;
  const std::pair<std::string_view, HebrewShift> names[] = {
      {"shoah", HebrewShift::Shoah},
      {"independence", HebrewShift::Independence},
      {"memorial", HebrewShift::Memorial},
      {"sabbath_postponed", HebrewShift::SabbathPostponed},
      {"thursday_before", HebrewShift::ThursdayBefore},
      {"selichot", HebrewShift::Selichot},
  };
  for (const auto& [text, value] : names) {
    if (name == text) {
      shift = value;
      return true;
    }
  }
  return false;
}

int usage() {
  std::fprintf(stderr,
               "usage: kavra-lunisolar hebrew MONTH DAY DAYS SHIFT ADAR_I FROM TO\n"
               "       kavra-lunisolar rosh_chodesh MONTH|- FIRST_DAY_ONLY FROM TO\n"
               "       kavra-lunisolar chinese|tibetan MONTH DAY DAYS FROM TO\n"
               "       kavra-lunisolar chinese-years|chinese-months\n");
  return 2;
}

template <class Generate>
int print_years(const char* from_text, const char* to_text, Generate generate) {
  const auto from = number<std::int32_t>(from_text), to = number<std::int32_t>(to_text);
  if (!from || !to) return usage();
  std::vector<DaySpan> spans;
  for (std::int64_t year = *from; year <= *to; ++year) {
    spans.clear();
    generate(static_cast<std::int32_t>(year), spans);
    for (const DaySpan& s : spans) std::printf("%lld %d %d\n", static_cast<long long>(year), s.start, s.days);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view command = argv[1];
  if (command == "hebrew" && argc == 9) {
    const auto month = number<std::uint8_t>(argv[2]), day = number<std::uint8_t>(argv[3]),
               days = number<std::uint8_t>(argv[4]), adar_i = number<std::uint8_t>(argv[6]);
    std::optional<HebrewShift> shift;
    if (!month || !day || !days || !shift_named(argv[5], shift) || !adar_i || *adar_i > 1) return usage();
    const HebrewRule rule{*month, *day, *days, shift, *adar_i == 1};
    return print_years(argv[7], argv[8], [&](std::int32_t y, auto& out) { hebrew_dates(rule, y, out); });
  }
  if (command == "rosh_chodesh" && argc == 6) {
    RoshChodeshRule rule;
    if (std::strcmp(argv[2], "-") != 0) {
      const auto month = number<std::uint8_t>(argv[2]);
      if (!month) return usage();
      rule.month = *month;
    }
    const auto first_only = number<std::uint8_t>(argv[3]);
    if (!first_only || *first_only > 1) return usage();
    rule.first_day_only = *first_only == 1;
    return print_years(argv[4], argv[5], [&](std::int32_t y, auto& out) { rosh_chodesh_dates(rule, y, out); });
  }
  if ((command == "chinese" || command == "tibetan") && argc == 7) {
    const auto month = number<std::uint8_t>(argv[2]), day = number<std::uint8_t>(argv[3]),
               days = number<std::uint8_t>(argv[4]);
    if (!month || !day || !days) return usage();
    if (command == "chinese") {
      const ChineseRule rule{*month, *day, *days};
      return print_years(argv[5], argv[6], [&](std::int32_t y, auto& out) { chinese_dates(rule, y, out); });
    }
    const TibetanRule rule{*month, *day, *days};
    return print_years(argv[5], argv[6], [&](std::int32_t y, auto& out) { tibetan_dates(rule, y, out); });
  }
  if (command == "chinese-years" && argc == 2) {
    for (std::int32_t year = kFirstChineseYear; year <= kLastChineseYear; ++year) {
      std::printf("%d %d %d\n", year, *chinese_new_year(year), chinese_year_row(year)->leap_month);
    }
    return 0;
  }
  if (command == "chinese-months" && argc == 2) {
    for (std::int32_t year = kFirstChineseYear; year <= kLastChineseYear; ++year) {
      const ChineseYearRow row = *chinese_year_row(year);
      DayNumber first = *chinese_new_year(year);
      for (unsigned j = 0; j < (row.leap_month ? 13u : 12u); ++j) {
        const int length = 29 + ((row.month_mask >> j) & 1);
        std::printf("%d %u %d %d\n", year, j, first, length);
        first += length;
      }
    }
    return 0;
  }
  return usage();
}
