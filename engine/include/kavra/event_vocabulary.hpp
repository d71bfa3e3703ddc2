// The fixed vocabularies and small records of the event-data file: weekdays,
// seasons, feasts, Hebrew-date shifts, festivals, substitute-day policies,
// override actions, and the year, date, month-and-day and anchor records.
//
// Every enumeration's code is its position in its list of texts. Festival,
// CatholicFeast and HebrewShift end in a catch-all "unknown" that any other
// text reads as (the file still loads, the rule yields nothing); Weekday,
// Season, Calendar, Substitute and Action have none (another text fails the
// file).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kavra/hebrew.hpp"         // HebrewShift
#include "kavra/jalali.hpp"
#include "kavra/japan_equinox.hpp"  // EquinoxSeason

namespace kavra {

// The weekday index of jalali.hpp: 0 = Saturday ... 6 = Friday.
enum class Weekday : std::uint8_t { Sat, Sun, Mon, Tue, Wed, Thu, Fri };

// The March ("spring") and September ("autumn") equinox days.
using Season = EquinoxSeason;

enum class CatholicFeast : std::uint8_t {
  Annunciation,
  StJoseph,
  ImmaculateConception,
  HolyFamily,
  Unknown,  // yields no occurrence
};

// Code i (0..99) is record i of the stored Hindu and Sikh festival table and
// text i of festival_names(); code 100 is the catch-all, which has no record.
enum class Festival : std::uint8_t {};
inline constexpr std::uint8_t kFestivalCount = 100;
inline constexpr Festival kUnknownFestival = Festival{kFestivalCount};

// The festival texts, codes 0 to 99 in order.
const std::array<std::string_view, kFestivalCount>& festival_names();

// A group's substitute-day policy for a holiday on a weekend.
enum class Substitute : std::uint8_t { NearestWeekday, NextFreeWeekday, SundayToMonday };

// What an override does to the occurrences of one event in one year.
enum class Action : std::uint8_t { Move, Cancel, SetHoliday, UnsetHoliday };

// A year of a calendar.
struct YearRef {
  Calendar calendar = Calendar::Jalali;
  std::int32_t year = 0;
  friend bool operator==(const YearRef&, const YearRef&) = default;
};

// A date as written: not checked to exist (30 Esfand of a common year reads
// as written and yields nothing where it is used).
struct DateRef {
  Calendar calendar = Calendar::Jalali;
  std::int32_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  friend bool operator==(const DateRef&, const DateRef&) = default;
};

// A month and day in the calendar that the holding rule implies (Gregorian
// for easter.until, Jalali for crescent.from and crescent.to).
struct MonthDay {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

// A yearly date that a rule counts from: it lies in the anchor calendar's
// year (rule year + year_offset).
struct Anchor {
  Calendar calendar = Calendar::Jalali;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::int32_t year_offset = 0;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

}  // namespace kavra
