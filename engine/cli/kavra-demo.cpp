// Prints today's date in the Jalali and Gregorian calendars: a small check
// that the engine is built and working.
#include <cstdio>
#include <ctime>
#include <string>

#include "kavra/jalali.hpp"
#include "kavra/names.hpp"

int main() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const kavra::DayNumber today = kavra::gregorian_to_jdn(local.tm_year + 1900, static_cast<std::uint8_t>(local.tm_mon + 1),
                                                         static_cast<std::uint8_t>(local.tm_mday));
  const auto jalali = kavra::jdn_to_jalali(today);
  const kavra::CalendarDate g = kavra::jdn_to_gregorian(today);
  std::printf("Norvel engine demo\n");
  std::printf("Today: day number %d\n", today);
  std::printf("  Gregorian %04d-%02d-%02d\n", g.year, g.month, g.day);
  if (jalali) std::printf("  Jalali    %04d-%02d-%02d\n", jalali->date.year, jalali->date.month, jalali->date.day);
  const std::uint8_t weekday = kavra::weekday_index(today);
  std::printf("  %s, %s %d\n", std::string(kavra::weekday_name(weekday, false)).c_str(),
              std::string(kavra::gregorian_month_name(g.month)).c_str(), g.day);
  std::printf("  %s\n", kavra::jalali_date_text(today, false).c_str());
  std::printf("  %s\n", kavra::jalali_date_text(today, true).c_str());
  std::printf("  %s\n", std::string(kavra::weekday_name(weekday, true)).c_str());
  return 0;
}
