// Naw-Rúz and the dates of the Badí' calendar.
#include "kavra/badi.hpp"

namespace kavra {
namespace {

// Year arithmetic in 64 bits: callers pass any 32-bit year, and year + 1.
std::optional<DayNumber> naw_ruz(std::int64_t year) {
  if (year < kBadiFirstYear || year > kBadiLastYear) return std::nullopt;
  const auto y = static_cast<std::int32_t>(year);
  return gregorian_to_jdn(y, 3, badi_naw_ruz_days[static_cast<std::size_t>(y - kBadiFirstYear)]);
}

}  // namespace

std::optional<DayNumber> badi_naw_ruz(std::int32_t year) { return naw_ruz(year); }

std::optional<DayNumber> badi_date_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  if (day < 1 || day > 19) return std::nullopt;
  if (month >= 1 && month <= 18) {
    const std::optional<DayNumber> start = naw_ruz(year);
    if (!start) return std::nullopt;
    return *start + 19 * (month - 1) + day - 1;  // at most 341 days after Naw-Rúz
  }
  if (month == 19) {
    // The 19th month ends on the eve of the next Naw-Rúz, however many
    // intercalary days came before it.
    const std::optional<DayNumber> next = naw_ruz(std::int64_t{year} + 1);
    if (!next) return std::nullopt;
    return *next - 20 + day;
  }
  return std::nullopt;
}

}  // namespace kavra
