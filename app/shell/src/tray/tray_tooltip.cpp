#include "kavra/names.hpp"
#include "tray.hpp"

namespace norvel {

namespace {
// "March 21, 2025": English month name and Latin digits in both languages.
std::string gregorian_text(kavra::DayNumber day) {
  const kavra::CalendarDate date = kavra::jdn_to_gregorian(day);
  std::string text(kavra::gregorian_month_name(date.month));
  text += ' ';
  text += std::to_string(date.day);
  text += ", ";
  text += std::to_string(date.year);
  return text;
}
}  // namespace

std::string tray_tooltip_text(kavra::DayNumber day, bool persian, bool imperial) {
  std::string gregorian = gregorian_text(day);
  const auto jalali = kavra::jdn_to_jalali(day);
  if (!jalali) return gregorian;
  // Jalali years stay within -61..3177, so the imperial count (1180 more)
  // fits easily in 64 bits and in 32.
  const std::int64_t year = std::int64_t{jalali->date.year} + (imperial ? 1180 : 0);
  std::string jalali_part = kavra::jalali_date_text(day, persian);
  jalali_part += ' ';
  jalali_part += std::to_string(year);
  if (persian) return kavra::to_persian_digits(jalali_part) + "\u060C " + gregorian;
  return jalali_part + " \u00B7 " + gregorian;
}

std::uint8_t tray_icon_day(const TrayPrefs& prefs, kavra::DayNumber day) {
  if (prefs.gregorian) return kavra::jdn_to_gregorian(day).day;
  const auto jalali = kavra::jdn_to_jalali(day);
  return jalali ? jalali->date.day : std::uint8_t{1};
}

const std::string& tray_icon_image(const TrayPrefs& prefs, kavra::DayNumber day) {
  return tray_day_image(prefs.persian_digits, tray_icon_day(prefs, day));
}

}  // namespace norvel
