// Names, digits and clock times: the texts that the native shell shows for
// dates outside the web page (tray tooltip, reminder notifications).
//
// All texts are UTF-8. The Persian names use the Persian letters yeh (U+06CC)
// and keheh (U+06A9), never the Arabic yeh or kaf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kavra/jalali.hpp"

namespace kavra {

// Jalali month 1..12: the Persian name when `persian` is set, else the Latin
// one ("Farvardin" .. "Esfand"). Any other month stops the process: callers
// pass months that came from the date operations.
std::string_view jalali_month_name(std::uint8_t month, bool persian);

// Weekday index 0 = Saturday .. 6 = Friday (as `weekday_index` gives it): the
// Persian name when `persian` is set, else the English one. Any other index
// stops the process like the month's.
std::string_view weekday_name(std::uint8_t weekday, bool persian);

// Gregorian month 1..12 in English ("January" .. "December"); Gregorian
// month names are English in both languages. Any other month stops the
// process like the others.
std::string_view gregorian_month_name(std::uint8_t month);

// Day of the Jalali month, one space and the month name: ASCII digits and the
// Latin name ("7 Mehr"), or with `persian` Persian digits and the Persian
// name. Never the year. Empty for a day outside the supported range.
std::string jalali_date_text(DayNumber day, bool persian);

// Every ASCII digit 0-9 becomes the Extended Arabic-Indic digit U+06F0-U+06F9
// (two bytes in UTF-8); every other byte is copied unchanged, so Arabic-Indic
// and Persian digits already in the text stay as they are.
std::string to_persian_digits(std::string_view text);

// Minutes after midnight, 0..1439, of a clock time "hours:minutes". Never
// fails: each part falls back on its own (an unreadable hour counts as 18, an
// unreadable minute as 0; a larger hour as 23, a larger minute as 59), and a
// text without ":" counts as 18:00.
std::uint32_t parse_clock_time(std::string_view text);

}  // namespace kavra
