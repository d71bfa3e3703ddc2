// Names, digits and clock times.
#include "kavra/names.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace kavra {
namespace {

struct NamePair {
  std::string_view latin;
  std::string_view persian;
};

// Jalali months 1..12, Latin and Persian script.
constexpr std::array<NamePair, 12> kJalaliMonths = {{
    {"Farvardin", "فروردین"},
    {"Ordibehesht", "اردیبهشت"},
    {"Khordad", "خرداد"},
    {"Tir", "تیر"},
    {"Amordad", "امرداد"},
    {"Shahrivar", "شهریور"},
    {"Mehr", "مهر"},
    {"Aban", "آبان"},
    {"Azar", "آذر"},
    {"Dey", "دی"},
    {"Bahman", "بهمن"},
    {"Esfand", "اسفند"},
}};

// Weekdays by weekday index, 0 = Saturday. Tuesday alone carries a zero-width
// non-joiner after its first word; Thursday is written as one word.
constexpr std::array<NamePair, 7> kWeekdays = {{
    {"Saturday", "شنبه"},
    {"Sunday", "یکشنبه"},
    {"Monday", "دوشنبه"},
    {"Tuesday", "سه\u200cشنبه"},
    {"Wednesday", "چهارشنبه"},
    {"Thursday", "پنجشنبه"},
    {"Friday", "جمعه"},
}};

constexpr std::array<std::string_view, 12> kGregorianMonths = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
};

// A name lookup outside its table is a caller's fault, not bad input: the
// values come from the date operations. Stop loudly rather than read past
// the table.
template <class Table>
const typename Table::value_type& checked_entry(const Table& table, std::size_t index) {
  if (index >= table.size()) {
    std::fprintf(stderr, "index out of bounds: the len is %zu but the index is %zu\n", table.size(), index);
    std::abort();
  }
  return table[index];
}

// An optional "+" and one or more ASCII digits, nothing else, at most
// 4294967295; anything else reads as nothing.
std::optional<std::uint32_t> read_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;  // sign, space, letter or overflow
  return value;
}

}  // namespace

std::string_view jalali_month_name(std::uint8_t month, bool persian) {
  // month - 1 on 8 bits: month 0 becomes 255 and fails like 13.
  const NamePair& names = checked_entry(kJalaliMonths, static_cast<std::uint8_t>(month - 1));
  return persian ? names.persian : names.latin;
}

std::string_view weekday_name(std::uint8_t weekday, bool persian) {
  const NamePair& names = checked_entry(kWeekdays, weekday);
  return persian ? names.persian : names.latin;
}

std::string_view gregorian_month_name(std::uint8_t month) {
  return checked_entry(kGregorianMonths, static_cast<std::uint8_t>(month - 1));
}

std::string jalali_date_text(DayNumber day, bool persian) {
  const std::optional<JalaliDate> date = jdn_to_jalali(day);
  if (!date) return {};
  const std::string digits = std::to_string(date->date.day);
  std::string text = persian ? to_persian_digits(digits) : digits;
  text += ' ';
  text += jalali_month_name(date->date.month, persian);
  return text;
}

std::string to_persian_digits(std::string_view text) {
  // An ASCII digit byte never occurs inside a multi-byte UTF-8 sequence, so a
  // byte-wise pass is exact. U+06F0 + d is the two bytes 0xDB, 0xB0 + d.
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      out += static_cast<char>(0xDB);
      out += static_cast<char>(0xB0 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

std::uint32_t parse_clock_time(std::string_view text) {
  std::string_view hour_part = "18";
  std::string_view minute_part = "00";
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    hour_part = text.substr(0, colon);
    minute_part = text.substr(colon + 1);  // further colons stay in it
  }
  const std::optional<std::uint32_t> hour = read_unsigned(hour_part);
  const std::optional<std::uint32_t> minute = read_unsigned(minute_part);
  const std::uint32_t hours = hour ? (*hour > 23 ? 23 : *hour) : 18;        // 0..23
  const std::uint32_t minutes = minute ? (*minute > 59 ? 59 : *minute) : 0;  // 0..59
  return hours * 60 + minutes;                                             // 0..1439
}

}  // namespace kavra
