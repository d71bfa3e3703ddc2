#pragma once

#include <chrono>

namespace norvel {

// How often a window's page may be loaded again after its web process died
// (a crash, or the system ending it for memory): a page that brings its
// process down as soon as it loads must not be reloaded forever. At most
// kLimit reloads in a minute, counted from the first of them.
class ReloadBudget {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kLimit = 3;
  static constexpr Clock::duration kSpan = std::chrono::minutes(1);

  // True when a reload may happen at `now`; counts it.
  bool take(Clock::time_point now) {
    if (used_ == 0 || now - first_ >= kSpan) {
      first_ = now;
      used_ = 0;
    }
    if (used_ >= kLimit) return false;
    ++used_;
    return true;
  }

 private:
  Clock::time_point first_{};
  int used_ = 0;  // 0..kLimit
};

}  // namespace norvel
