#include "kavra/quotes.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kavra {
namespace {

QuoteStore read(std::string_view text) {
  auto store = read_quote_store(text);
  EXPECT_TRUE(store.has_value()) << (store ? "" : store.error());
  return store ? std::move(*store) : QuoteStore{};
}

std::int32_t quote(const QuoteStore& store, DayNumber day, std::vector<std::string_view> events = {}) {
  return quote_of_day(store, day, events);
}

// The rotation as first described: one cycle per step from the epoch. The
// engine skips unchanged cycles in one step and must give the same answers.
std::int32_t stepwise_rotation(const QuoteStore& store, std::int64_t day, std::int64_t epoch, std::uint64_t seed,
                               bool leave_out_pinned) {
  if (day < epoch) return -1;
  std::int64_t c = epoch;
  std::uint64_t k = 0;
  for (;;) {
    std::vector<std::uint32_t> eligible;
    for (const std::uint32_t i : store.rotation) {
      const QuoteDef& q = store.quotes[i];
      if (*q.since_day <= c && (!q.retired_from || *q.retired_from > c) && !(leave_out_pinned && q.pinned)) {
        eligible.push_back(i);
      }
    }
    const auto n = static_cast<std::int64_t>(eligible.size());
    if (n == 0) {
      if (store.rotation.empty()) return -1;
      std::optional<std::int64_t> c2;
      for (const std::uint32_t i : store.rotation) {
        if (*store.quotes[i].since_day > c && (!c2 || *store.quotes[i].since_day < *c2)) c2 = *store.quotes[i].since_day;
      }
      if (!c2 || day < *c2) return -1;
      c = *c2;
      ++k;
      continue;
    }
    if (day >= c + n) {
      c += n;
      ++k;
      continue;
    }
    std::uint64_t s = seed + k + kSplitMixGamma;
    for (std::int64_t i = n - 1; i >= 1; --i) {
      s += kSplitMixGamma;
      const std::uint64_t j = splitmix64_mix(s) % static_cast<std::uint64_t>(i + 1);
      std::swap(eligible[static_cast<std::size_t>(i)], eligible[static_cast<std::size_t>(j)]);
    }
    for (std::int64_t t = 0; t < n; ++t) {
      const std::uint32_t q = eligible[static_cast<std::size_t>((day - c + t) % n)];
      if (!store.quotes[q].retired_from || *store.quotes[q].retired_from > day) return static_cast<std::int32_t>(q);
    }
    return -1;
  }
}

TEST(Quotes, SplitMix64) {
  EXPECT_EQ(splitmix64_mix(0 + kSplitMixGamma), 0xE220A8397B1DCDAFull);  // seeded with 0, first draw
}

TEST(Quotes, ReadingTheFile) {
  EXPECT_FALSE(read_quote_store("{}").has_value());  // "quotes" is required
  EXPECT_EQ(read_quote_store(R"({"quotes": [], "people": 5})")->quotes.size(), 0u);
  const char* failures[] = {
      R"({"quotes": [{"seq": -1}]})",
      R"({"quotes": [{"seq": 1.5}]})",
      R"({"quotes": [{"since_day": 2147483648}]})",
      R"({"quotes": [{"seq": 1, "seq": 2}]})",
      R"({"quotes": [], "quotes": []})",
      R"({"quotes": [{"pinned": {"calendar": "julian", "month": 1, "day": 1}}]})",
      R"({"quotes": [{"pinned": 5}]})",
      R"({"quotes": [)",
  };
  for (const char* text : failures) EXPECT_FALSE(read_quote_store(text).has_value()) << text;
  EXPECT_NE(read_quote_store(R"({"quotes": [{"pinned": 5}]})").error().find("untagged enum"), std::string::npos);

  const QuoteStore store = read(R"({"schema_version": 1, "quotes": [
      {"key": "a", "text": "x", "seq": 2, "since_day": 1, "pinned": null},
      [{"event": "nowruz"}, 1, 5],
      {"seq": 2, "since_day": 3, "pinned": ["gregorian", 3, 21]},
      {"seq": 0},
      {"since_day": 0}
    ], "reshuffle_day": 2461500})");
  ASSERT_EQ(store.quotes.size(), 5u);
  EXPECT_EQ(store.reshuffle_day, 2461500);
  EXPECT_EQ(store.rotation, (std::vector<std::uint32_t>{1, 0, 2}));  // by seq, equal seqs in file order
  EXPECT_TRUE(std::holds_alternative<EventPin>(*store.quotes[1].pinned));
  EXPECT_TRUE(std::holds_alternative<DatePin>(*store.quotes[2].pinned));
}

TEST(Quotes, NothingLoadedOrNothingDue) {
  EXPECT_EQ(quote(QuoteStore{}, 2461121), -1);
  const QuoteStore store = read(R"({"quotes": [{"seq": 1, "since_day": 2461121}]})");
  EXPECT_EQ(quote(store, 2461120), -1);  // before the epoch
  EXPECT_EQ(quote(store, 2461121), 0);
  EXPECT_EQ(quote(store, 2500000), 0);
  EXPECT_EQ(quote(read(R"({"quotes": [{"seq": 1}, {"since_day": 1}]})"), 2461200), -1);  // neither rotates
}

TEST(Quotes, PinsComeFirst) {
  const QuoteStore store = read(R"({"quotes": [
      {"seq": 1, "since_day": 2461121},
      {"pinned": {"event": "nowruz"}},
      {"pinned": {"calendar": "jalali", "month": 1, "day": 1}},
      {"pinned": {"calendar": "gregorian", "month": 3, "day": 22}}
    ]})");
  // 1 Farvardin 1405 is 21 March 2026.
  const std::int32_t without_events = quote(store, 2461121);
  EXPECT_EQ(without_events, 2);
  const std::int32_t with_event = quote(store, 2461121, {"nowruz"});
  EXPECT_TRUE(with_event == 1 || with_event == 2);
  EXPECT_EQ(quote(store, 2461122), 3);  // 22 March
  EXPECT_EQ(quote(store, 2461123), 0);
  // The same year always chooses the same candidate; another year may not.
  EXPECT_EQ(quote(store, 2461121, {"nowruz"}), with_event);
  // A Jalali pin never matches a day outside the supported Jalali range.
  EXPECT_EQ(quote(store, gregorian_to_jdn(500, 4, 10)), -1);
}

TEST(Quotes, RetiredQuoteGivesWayToTheNext) {
  const QuoteStore store = read(R"({"quotes": [
      {"seq": 1, "since_day": 2461121},
      {"seq": 2, "since_day": 2461121, "retired_from": 2461122},
      {"seq": 3, "since_day": 2461121}
    ]})");
  for (DayNumber day = 2461121; day < 2461200; ++day) {
    const std::int32_t shown = quote(store, day);
    ASSERT_NE(shown, -1);
    if (day >= 2461122) {
      EXPECT_NE(shown, 1) << day;
    }
  }
}

TEST(Quotes, SkippingCyclesGivesTheStepwiseAnswers) {
  std::mt19937 random(1405);
  for (int round = 0; round < 24; ++round) {
    QuoteStore store;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      QuoteDef q;
      if (random() % 5 != 0) q.seq = random() % 6;
      if (random() % 6 != 0) q.since_day = 2461121 + static_cast<DayNumber>(random() % 400) - 50;
      if (random() % 3 == 0) q.retired_from = 2461121 + static_cast<DayNumber>(random() % 900);
      if (random() % 4 == 0) q.pinned = DatePin{Calendar::Gregorian, 2, 30};  // never matches
      store.quotes.push_back(q);
    }
    if (round % 2 == 1) store.reshuffle_day = 2461121 + static_cast<DayNumber>(random() % 600);
    for (std::size_t i = 0; i < store.quotes.size(); ++i) {
      if (store.quotes[i].seq && store.quotes[i].since_day) store.rotation.push_back(static_cast<std::uint32_t>(i));
    }
    std::stable_sort(store.rotation.begin(), store.rotation.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return *store.quotes[a].seq < *store.quotes[b].seq; });
    for (DayNumber day = 2461000; day < 2462400; day += 1 + static_cast<DayNumber>(random() % 5)) {
      const bool reshuffled = store.reshuffle_day && day >= *store.reshuffle_day;
      const std::int32_t expected =
          reshuffled ? stepwise_rotation(store, day, *store.reshuffle_day,
                                         std::uint64_t{static_cast<std::uint32_t>(*store.reshuffle_day)} << 32, true)
                     : stepwise_rotation(store, day, kQuoteRotationEpoch, 0, false);
      ASSERT_EQ(quote(store, day), expected) << "round " << round << " day " << day;
    }
  }
}

TEST(Quotes, FarDaysAreQuick) {
  // Without skipping, a day centuries on would walk a cycle a step.
  const QuoteStore store = read(R"({"quotes": [{"seq": 1, "since_day": 2461121}, {"seq": 2, "since_day": 2461121}]})");
  EXPECT_NE(quote(store, 2147483647), -1);
}

}  // namespace
}  // namespace kavra
