// Waiting in the headless tests: for a condition, with a limit that a
// heavily loaded machine meets, and for a thread of the test that may need
// the main loop. A wait that fails ends the test with its reason; nothing
// is left waiting for a loop the test no longer turns.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform.hpp"

namespace norvel::testing {

// How long any wait of a test lasts before it fails (the fake's own).
inline constexpr std::chrono::milliseconds kWaitLimit = FakeBackend::kWaitLimit;

// Waits (really, without the main loop) until `done` holds; false after
// `limit`.
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A thread of the test beside the fake's main loop, for work that may hand
// jobs to the main thread (run_on_main, emit_all). Joining it turns the
// loop until the thread has ended, so a test that ends early on a failed
// assertion never joins a thread that waits for a loop nobody turns. A
// thread still running after kWaitLimit fails the test; the loop has then
// ended (a failed run_until), so a wait of the thread for it ends too.
class LoopSideThread {
 public:
  LoopSideThread(FakeBackend& fake, std::function<void()> body)
      : fake_(fake), thread_([this, body = std::move(body)] {
          body();
          finished_ = true;
        }) {}
  LoopSideThread(const LoopSideThread&) = delete;
  LoopSideThread& operator=(const LoopSideThread&) = delete;
  ~LoopSideThread() { join(); }

  bool finished() const { return finished_; }
  // On the fake's main thread: turns the loop until the thread has ended,
  // then joins it.
  void join() {
    if (!thread_.joinable()) return;
    if (!fake_.run_until([this] { return finished(); }))
      ADD_FAILURE() << "a thread of the test was still running after "
                    << std::chrono::duration_cast<std::chrono::seconds>(kWaitLimit).count() << " s";
    thread_.join();
  }

 private:
  FakeBackend& fake_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace norvel::testing
