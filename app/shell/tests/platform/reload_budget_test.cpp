// Reloads of a page whose web process died: three a minute at most, counted
// from the first of them.
#include <gtest/gtest.h>

#include "platform/reload_budget.hpp"

namespace norvel {
namespace {

using std::chrono::seconds;

TEST(ReloadBudget, ThreeReloadsAMinuteThenNoneUntilTheMinuteIsOver) {
  ReloadBudget budget;
  const auto start = ReloadBudget::Clock::time_point{} + std::chrono::hours(5);
  EXPECT_TRUE(budget.take(start));
  EXPECT_TRUE(budget.take(start + seconds(1)));
  EXPECT_TRUE(budget.take(start + seconds(2)));
  EXPECT_FALSE(budget.take(start + seconds(3)));
  EXPECT_FALSE(budget.take(start + seconds(59)));
  // A minute after the first reload the count starts again.
  EXPECT_TRUE(budget.take(start + seconds(60)));
  EXPECT_TRUE(budget.take(start + seconds(61)));
  EXPECT_TRUE(budget.take(start + seconds(62)));
  EXPECT_FALSE(budget.take(start + seconds(63)));
}

TEST(ReloadBudget, ReloadsFarApartAreAlwaysAllowed) {
  ReloadBudget budget;
  auto at = ReloadBudget::Clock::time_point{} + std::chrono::hours(5);
  for (int i = 0; i < 10; ++i, at += std::chrono::minutes(2)) EXPECT_TRUE(budget.take(at));
}

}  // namespace
}  // namespace norvel
