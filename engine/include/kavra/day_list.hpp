// A short list of day numbers with a fixed capacity, for the table-driven
// rule kinds that yield a few dates a year: no allocation on the evaluation
// path, and pushing past the capacity is a no-op rather than an overflow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "kavra/jalali.hpp"

namespace kavra {

template <std::size_t Capacity>
class DayList {
 public:
  void push(DayNumber day) {
    if (count_ < Capacity) items_[count_++] = day;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const DayNumber* begin() const { return items_.data(); }
  const DayNumber* end() const { return items_.data() + count_; }
  DayNumber operator[](std::size_t i) const { return i < count_ ? items_[i] : 0; }

 private:
  std::array<DayNumber, Capacity> items_{};
  std::size_t count_ = 0;  // 0..Capacity
};

// A run of consecutive days: `start`, start + 1, ... start + days - 1, with
// 1 <= days <= 255 and every day inside the 32-bit day-number range.
struct DaySpan {
  DayNumber start = 0;
  std::uint8_t days = 1;
  friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

// `days` = max(days, 1) from `start` (computed in 64 bits); none when any day
// of the run leaves the 32-bit day numbers, which no calendar date reaches.
std::optional<DaySpan> make_day_span(std::int64_t start, std::uint8_t days);

}  // namespace kavra
