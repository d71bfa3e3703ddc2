// A save of the shell state that failed (a full disk, a folder in the way)
// is the shell's to finish: the change stands in memory, and a background
// loop writes it once it can, pausing longer after each failure so that a
// disk that stays full is not hammered. A window that asks for the personal
// events meanwhile has it tried at once (the dispatcher).
#pragma once

#include <chrono>

#include "platform.hpp"

namespace norvel {

// How often the loop looks while every change is written, and its pauses
// after a failure: the first, doubled after each further one up to the last.
inline constexpr std::chrono::seconds kSaveCheckInterval{5};
inline constexpr std::chrono::seconds kFirstSaveRetry{2};
inline constexpr std::chrono::seconds kLongestSaveRetry{60};

// The pause after `failures` failed tries in a row (from 1).
std::chrono::seconds save_retry_pause(unsigned failures);

// Starts the loop over the registered Store.
void start_save_retries(App& app);

}  // namespace norvel
