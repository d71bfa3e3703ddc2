// Quote of the day.
#include "kavra/quotes.hpp"

#include <algorithm>
#include <limits>

#include "events/event_json.hpp"
#include "kavra/json_record.hpp"

template <>
struct kavra::json::RecordTraits<kavra::DatePin> {
  static constexpr std::string_view expecting = "struct DatePin";
  static constexpr auto fields = std::make_tuple(json::required("calendar", &DatePin::calendar),
                                                 json::required("month", &DatePin::month),
                                                 json::required("day", &DatePin::day));
};

template <>
struct kavra::json::RecordTraits<kavra::EventPin> {
  static constexpr std::string_view expecting = "struct EventPin";
  static constexpr auto fields = std::make_tuple(json::required("event", &EventPin::event));
};

// Written without a tag: a date pin when the value reads as one, else an
// event pin.
template <>
struct kavra::json::ValueReader<kavra::QuotePin> {
  static bool read(JsonSource& source, QuotePin& out) {
    JsonValue held;
    if (!source.capture(held)) return false;
    {
      JsonTreeSource tree(held, std::nullopt);
      DatePin date;
      if (read_value(tree, date) && !tree.failed()) {
        out = date;
        return true;
      }
    }
    {
      JsonTreeSource tree(held, std::nullopt);
      EventPin event;
      if (read_value(tree, event) && !tree.failed()) {
        out = std::move(event);
        return true;
      }
    }
    source.fail("data did not match any variant of untagged enum QuotePin");
    return false;
  }
};

template <>
struct kavra::json::RecordTraits<kavra::QuoteDef> {
  static constexpr std::string_view expecting = "struct QuoteDef";
  static constexpr auto fields = std::make_tuple(json::defaulted("pinned", &QuoteDef::pinned),
                                                 json::defaulted("seq", &QuoteDef::seq),
                                                 json::defaulted("since_day", &QuoteDef::since_day),
                                                 json::defaulted("retired_from", &QuoteDef::retired_from));
};

namespace kavra {
namespace {

struct QuoteFile {
  std::vector<QuoteDef> quotes;
  std::optional<DayNumber> reshuffle_day;
};

}  // namespace
}  // namespace kavra

template <>
struct kavra::json::RecordTraits<kavra::QuoteFile> {
  static constexpr std::string_view expecting = "struct QuoteFile";
  static constexpr auto fields = std::make_tuple(json::required("quotes", &QuoteFile::quotes),
                                                 json::defaulted("reshuffle_day", &QuoteFile::reshuffle_day));
};

namespace kavra {
namespace {

// Marks the year that chooses among several pinned quotes.
constexpr std::uint64_t kPinMask = 0x50494E00;

struct SplitMix64 {
  std::uint64_t state;
  std::uint64_t next() {
    state += kSplitMixGamma;  // wraps
    return splitmix64_mix(state);
  }
};

bool pin_matches(const QuotePin& pin, const CalendarDate& gregorian, const std::optional<JalaliDate>& jalali,
                 std::span<const std::string_view> event_keys) {
  if (const auto* event = std::get_if<EventPin>(&pin)) {
    return std::find(event_keys.begin(), event_keys.end(), event->event) != event_keys.end();
  }
  const auto& date = std::get<DatePin>(pin);
  if (date.calendar == Calendar::Gregorian) return date.month == gregorian.month && date.day == gregorian.day;
  return jalali && date.month == jalali->date.month && date.day == jalali->date.day;
}

bool shown_on(const QuoteDef& quote, std::int64_t day) { return !quote.retired_from || *quote.retired_from > day; }

// The quotes of the rotation list that a cycle starting on `start` holds, in
// rotation order.
void eligible_at(const QuoteStore& store, std::int64_t start, bool leave_out_pinned,
                 std::vector<std::uint32_t>& out) {
  out.clear();
  for (const std::uint32_t i : store.rotation) {
    const QuoteDef& quote = store.quotes[i];
    if (*quote.since_day <= start && shown_on(quote, start) && !(leave_out_pinned && quote.pinned)) {
      out.push_back(i);
    }
  }
}

// The first day after `start` on which a cycle could hold other quotes than
// one starting on `start`: the next since_day or retired_from of the
// rotation; none when nothing changes any more.
std::optional<std::int64_t> next_change_after(const QuoteStore& store, std::int64_t start) {
  std::optional<std::int64_t> next;
  for (const std::uint32_t i : store.rotation) {
    const QuoteDef& quote = store.quotes[i];
    for (const std::optional<DayNumber>& day : {quote.since_day, quote.retired_from}) {
      if (day && *day > start && (!next || *day < *next)) next = *day;
    }
  }
  return next;
}

// The rotation for `day` from `epoch`: each cycle shows each of its n
// eligible quotes once, in an order shuffled per cycle, and lasts n days.
// Cycles whose membership cannot have changed are skipped in one step,
// however many of them lie before the day.
std::int32_t rotation_quote(const QuoteStore& store, std::int64_t day, std::int64_t epoch, std::uint64_t seed,
                            bool leave_out_pinned) {
  if (day < epoch || store.rotation.empty()) return -1;
  std::int64_t start = epoch;  // start of the current cycle, <= day
  std::uint64_t cycle = 0;     // its number from the epoch
  std::vector<std::uint32_t> eligible;
  for (;;) {
    eligible_at(store, start, leave_out_pinned, eligible);
    const auto n = static_cast<std::int64_t>(eligible.size());
    if (n == 0) {
      // Nothing to show until the next quote becomes due.
      std::optional<std::int64_t> due;
      for (const std::uint32_t i : store.rotation) {
        const std::int64_t since = *store.quotes[i].since_day;
        if (since > start && (!due || since < *due)) due = since;
      }
      if (!due || day < *due) return -1;
      start = *due;
      ++cycle;
      continue;
    }
    if (day >= start + n) {
      // Every cycle that starts before the next change holds these same n
      // quotes: jump over as many as lie wholly before the day.
      std::int64_t cycles = (day - start) / n;  // >= 1
      if (const auto change = next_change_after(store, start)) {
        cycles = std::min(cycles, std::max<std::int64_t>((*change - start - 1) / n, 1));
      }
      start += cycles * n;
      cycle += static_cast<std::uint64_t>(cycles);
      continue;
    }
    // Fisher-Yates with a generator seeded per cycle.
    SplitMix64 random{seed + cycle + kSplitMixGamma};
    for (std::size_t i = eligible.size() - 1; i >= 1; --i) {
      const std::uint64_t j = random.next() % (i + 1);
      std::swap(eligible[i], eligible[static_cast<std::size_t>(j)]);
    }
    const std::int64_t position = day - start;  // 0..n-1
    for (std::int64_t t = 0; t < n; ++t) {
      const std::uint32_t quote = eligible[static_cast<std::size_t>((position + t) % n)];
      if (shown_on(store.quotes[quote], day)) return static_cast<std::int32_t>(quote);
    }
    return -1;
  }
}

}  // namespace

std::uint64_t splitmix64_mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Expected<QuoteStore, std::string> read_quote_store(std::string_view text) {
  auto file = json::read_json<QuoteFile>(text);
  if (!file) return unexpected(file.error());
  QuoteStore store;
  store.quotes = std::move(file->quotes);
  store.reshuffle_day = file->reshuffle_day;
  for (std::size_t i = 0; i < store.quotes.size(); ++i) {
    if (store.quotes[i].seq && store.quotes[i].since_day) store.rotation.push_back(static_cast<std::uint32_t>(i));
  }
  std::stable_sort(store.rotation.begin(), store.rotation.end(), [&](std::uint32_t a, std::uint32_t b) {
    return *store.quotes[a].seq < *store.quotes[b].seq;
  });
  return store;
}

std::int32_t quote_of_day(const QuoteStore& store, DayNumber day, std::span<const std::string_view> event_keys) {
  const CalendarDate gregorian = jdn_to_gregorian(day);
  const std::optional<JalaliDate> jalali = jdn_to_jalali(day);
  std::vector<std::uint32_t> candidates;
  for (std::size_t i = 0; i < store.quotes.size(); ++i) {
    const QuoteDef& quote = store.quotes[i];
    if (quote.pinned && pin_matches(*quote.pinned, gregorian, jalali, event_keys)) {
      candidates.push_back(static_cast<std::uint32_t>(i));
    }
  }
  if (!candidates.empty()) {
    // The same choice all day, which may change from year to year.
    const std::int64_t year = jalali ? jalali->date.year : gregorian.year;
    SplitMix64 random{static_cast<std::uint64_t>(year) ^ kPinMask};
    return static_cast<std::int32_t>(candidates[random.next() % candidates.size()]);
  }
  if (store.reshuffle_day && day >= *store.reshuffle_day) {
    const std::uint64_t seed = std::uint64_t{static_cast<std::uint32_t>(*store.reshuffle_day)} << 32;
    return rotation_quote(store, day, *store.reshuffle_day, seed, true);
  }
  return rotation_quote(store, day, kQuoteRotationEpoch, 0, false);
}

}  // namespace kavra
