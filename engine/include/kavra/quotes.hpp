// Quote of the day: which quotation of the event-data package's quotes file
// the page shows on a day. A quote pinned to the day (by a Jalali or
// Gregorian month and day, or by an event that falls on it) comes first;
// on other days a rotation walks through the quotes in an order shuffled per
// cycle that every installation computes alike, one quote a day.
//
// What it does not count: the quotes' texts, authors and sources (the page
// reads those itself), substitute days and the later days of a multi-day
// event (an event pin matches the event's first day only), and any clock:
// the answer depends only on the files and the day number.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kavra/expected.hpp"
#include "kavra/jalali.hpp"

namespace kavra {

// A pin by the month and day of one calendar.
struct DatePin {
  Calendar calendar = Calendar::Jalali;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
};

// A pin by an event key of the event-data file.
struct EventPin {
  std::string event;
};

using QuotePin = std::variant<DatePin, EventPin>;

// The scheduling fields of one quote; every one is optional.
struct QuoteDef {
  std::optional<QuotePin> pinned;
  std::optional<std::uint32_t> seq;           // place in the rotation order
  std::optional<DayNumber> since_day;         // first day it may enter a cycle
  std::optional<DayNumber> retired_from;      // first day the rotation no longer shows it
};

struct QuoteStore {
  std::vector<QuoteDef> quotes;               // index = position in the file's "quotes"
  std::optional<DayNumber> reshuffle_day;     // a new rotation starts here
  std::vector<std::uint32_t> rotation;        // quotes with seq and since_day, by seq (stable)
};

// First day of the rotation when no reshuffle day applies: 1 Farvardin 1405.
inline constexpr DayNumber kQuoteRotationEpoch = 2461121;

// Reads "quotes" (required) and "reshuffle_day" of a quotes file, skipping
// every other key, and builds the rotation list. The error is the JSON
// reader's message.
Expected<QuoteStore, std::string> read_quote_store(std::string_view text);

// The index of the day's quote, or -1 for none. `event_keys` are the keys of
// the events whose first day (not a substitute day) is `day`.
std::int32_t quote_of_day(const QuoteStore& store, DayNumber day, std::span<const std::string_view> event_keys);

// SplitMix64's output function and its increment γ: a generator with state s
// draws by s += γ, then mix(s).
inline constexpr std::uint64_t kSplitMixGamma = 0x9E3779B97F4A7C15ull;
std::uint64_t splitmix64_mix(std::uint64_t z);

}  // namespace kavra
