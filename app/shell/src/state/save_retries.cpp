#include "save_retries.hpp"

#include <algorithm>

#include "shell_state.hpp"

namespace norvel {

std::chrono::seconds save_retry_pause(unsigned failures) {
  auto pause = kFirstSaveRetry;
  for (unsigned i = 1; i < failures && pause < kLongestSaveRetry; ++i) pause *= 2;
  return std::min(pause, kLongestSaveRetry);
}

void run_save_retries(Store& store, SaveRetryWaits& waits) {
  while (waits.until([&store] { return store.retry_wanted(); })) {
    for (unsigned failures = 1; store.retry_wanted(); ++failures) {
      if (!waits.pause(save_retry_pause(failures))) return;
      // Written meanwhile by a window's save, or by this one; or changed
      // into a state that does not fit, which waits for the next change.
      if (!store.retry_wanted() || store.flush()) break;
    }
  }
}

namespace {

class AppWaits final : public SaveRetryWaits {
 public:
  explicit AppWaits(App& app) : app_(app) {}
  bool until(const std::function<bool()>& wanted) override { return app_.wait_until_wanted(wanted); }
  bool pause(std::chrono::seconds pause) override { return app_.wait_while_running(pause); }

 private:
  App& app_;
};

}  // namespace

std::unique_ptr<SaveRetryWaits> app_save_waits(App& app) { return std::make_unique<AppWaits>(app); }

void start_save_retries(App& app) {
  app.start_background([](App& app) {
    AppWaits waits(app);
    run_save_retries(app.state<Store>(), waits);
  });
}

}  // namespace norvel
