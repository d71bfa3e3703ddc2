// Prints today's date in the Jalali and Gregorian calendars: a small check
// that the engine is built and working.
#include <cstdio>
#include <ctime>

#include "kavra/jalali.hpp"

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
  return 0;
}
