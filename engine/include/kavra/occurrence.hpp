// One dated instance of an event, as the rule evaluation makes it and every
// consumer reads it. The web front end receives it as nine integers.
#pragma once

#include <cstdint>

#include "kavra/jalali.hpp"

namespace kavra {

struct Occurrence {
  std::uint16_t group_present = 0;  // 1 when `group` holds a group index
  std::uint16_t group = 0;          // the group whose policy made a substitute record
  std::uint32_t event = 0;          // index of the event in its prepared set
  DayNumber date = 0;               // the day it is listed on (the eve, the substitute day)
  DayNumber observed = 0;           // the day it stands for
  std::uint8_t holiday = 0;         // 0 or 1: a day off
  std::uint8_t moved = 0;           // 0 or 1: an override moved it
  std::uint8_t substitute = 0;      // 0 or 1: a substitute day
  std::uint8_t span_index = 0;      // day within a multi-day occurrence (1..), 0 for a single day
  std::uint8_t level = 0;           // 1 for a holiday, else the event's level
  friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

}  // namespace kavra
