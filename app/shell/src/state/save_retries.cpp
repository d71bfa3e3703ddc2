#include "save_retries.hpp"

#include <algorithm>

#include "shell_state.hpp"

namespace norvel {

std::chrono::seconds save_retry_pause(unsigned failures) {
  auto pause = kFirstSaveRetry;
  for (unsigned i = 1; i < failures && pause < kLongestSaveRetry; ++i) pause *= 2;
  return std::min(pause, kLongestSaveRetry);
}

void start_save_retries(App& app) {
  app.start_background([](App& app) {
    unsigned failures = 0;
    while (app.wait_while_running(failures == 0 ? kSaveCheckInterval : save_retry_pause(failures))) {
      auto& store = app.state<Store>();
      if (!store.unsaved()) {
        failures = 0;
        continue;
      }
      failures = store.flush() ? 0 : failures + 1;
    }
  });
}

}  // namespace norvel
