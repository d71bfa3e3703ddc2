// Prints Western and Orthodox Easter Sunday of each year in a range as
// Gregorian dates, one line a year: "year western-month western-day
// orthodox-month orthodox-day" (for the independent reference check).
// Usage: kavra-easter <first year> <last year>
#include <cstdio>
#include <cstdlib>

#include "kavra/jalali.hpp"
#include "kavra/rule_evaluation.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kavra-easter <first year> <last year>\n");
    return 2;
  }
  const long first = std::strtol(argv[1], nullptr, 10);
  const long last = std::strtol(argv[2], nullptr, 10);
  if (first < 1 || last > 9999 || first > last) {
    std::fprintf(stderr, "kavra-easter: years 1..9999, first <= last\n");
    return 2;
  }
  for (long year = first; year <= last; ++year) {
    const auto y = static_cast<std::int32_t>(year);
    const auto western = kavra::jdn_to_gregorian(static_cast<kavra::DayNumber>(kavra::gregorian_easter(y)));
    const auto orthodox = kavra::jdn_to_gregorian(static_cast<kavra::DayNumber>(kavra::julian_easter(y)));
    std::printf("%ld %d %d %d %d\n", year, western.month, western.day, orthodox.month, orthodox.day);
  }
  return 0;
}
