// A save of the shell state that failed (a full disk, a folder in the way)
// is the shell's to finish: the change stands in memory, and a background
// loop writes it once it can, pausing longer after each failure so that a
// disk that stays full is not hammered. While everything is written the
// loop sleeps until a save fails (the Store tells it) or the program ends:
// it does not wake on a timer. A state too large to be written is not
// tried again until it changes (the change saves it anew): each try costs a
// whole write and gives the same answer. A window that asks for the
// personal events meanwhile has the save tried at once (the dispatcher).
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform.hpp"

namespace norvel {

class Store;

// The loop's pauses after a failure: the first, doubled after each further
// one up to the last.
inline constexpr std::chrono::seconds kFirstSaveRetry{2};
inline constexpr std::chrono::seconds kLongestSaveRetry{60};

// The pause after `failures` failed tries in a row (from 1).
std::chrono::seconds save_retry_pause(unsigned failures);

// What the loop sleeps through: the App's background waits, or a test's.
class SaveRetryWaits {
 public:
  virtual ~SaveRetryWaits() = default;
  // Sleeps, with no time limit, until `wanted()` holds: false when the
  // program ends meanwhile.
  virtual bool until(const std::function<bool()>& wanted) = 0;
  // Sleeps `pause`: false when the program ends meanwhile.
  virtual bool pause(std::chrono::seconds pause) = 0;
};

// The App's background waits, for any loop that sleeps as this one does.
std::unique_ptr<SaveRetryWaits> app_save_waits(App& app);

// The loop itself, until `waits` says the program ends: sleeps until the
// store has a failed save worth trying again, then tries again after each
// pause in turn until the state is written (by the loop or by anyone else).
void run_save_retries(Store& store, SaveRetryWaits& waits);

// Starts the loop over the registered Store on a background thread of the
// App, which the Store's notices wake.
void start_save_retries(App& app);

}  // namespace norvel
