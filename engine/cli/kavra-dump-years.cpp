// Prints the engine's calendar arithmetic as plain text lines, for the
// reference checks that compare it with independent libraries.
//
//   kavra-dump-years                          one line per Jalali year -61..3178:
//                                             "year start approximate(0|1)"
//   kavra-dump-years gregorian FIRST LAST STEP
//                                             one line per day number FIRST,
//                                             FIRST + STEP, ... up to LAST:
//                                             "day year month day"
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "kavra/jalali.hpp"

namespace {

std::optional<std::int32_t> read_int32(std::string_view text) {
  std::int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return value;
}

int usage() {
  std::fprintf(stderr,
               "usage: kavra-dump-years\n"
               "       kavra-dump-years gregorian FIRST LAST STEP   (32-bit day numbers, STEP > 0)\n");
  return 2;
}

void dump_year_starts() {
  for (std::int32_t year = kavra::kFirstJalaliYear; year <= kavra::kLastJalaliYear + 1; ++year) {
    const kavra::YearStart start = kavra::jalali_year_start(year);
    std::printf("%d %d %d\n", year, start.day, start.approximate ? 1 : 0);
  }
}

void dump_gregorian(std::int32_t first, std::int32_t last, std::int32_t step) {
  // 64-bit counter: the last step may pass the 32-bit limit.
  for (std::int64_t day = first; day <= last; day += step) {
    const kavra::CalendarDate date = kavra::jdn_to_gregorian(static_cast<kavra::DayNumber>(day));
    std::printf("%lld %d %d %d\n", static_cast<long long>(day), date.year, date.month, date.day);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    dump_year_starts();
    return 0;
  }
  if (argc == 5 && std::string_view(argv[1]) == "gregorian") {
    const auto first = read_int32(argv[2]);
    const auto last = read_int32(argv[3]);
    const auto step = read_int32(argv[4]);
    if (!first || !last || !step || *step <= 0) return usage();
    dump_gregorian(*first, *last, *step);
    return 0;
  }
  return usage();
}
