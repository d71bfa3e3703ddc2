// Many desktop notifications at once, as a start after a day of missed
// reminders asks for: THREADS threads each show COUNT notifications through
// the GTK backend while the main loop runs, then the loop runs until it is
// idle. Every call must answer, the answers must agree with EXPECT ("shown":
// a notification service is on the bus; "refused": none is, so each call
// fails), and GLib must report no critical (an object unreferenced twice,
// or used after it was freed).
// Arguments: THREADS COUNT EXPECT. Exit code 0 when all of that holds.
#include <glib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform.hpp"

namespace {

std::atomic<int> criticals{0};

// Counts the criticals and hands the messages on to GLib's own writer, of
// the criticals only the first few (a faulty run has hundreds).
GLogWriterOutput count_criticals(GLogLevelFlags level, const GLogField* fields, gsize n_fields, gpointer) {
  if ((level & G_LOG_LEVEL_CRITICAL) && criticals.fetch_add(1) >= 5) return G_LOG_WRITER_HANDLED;
  return g_log_writer_default(level, fields, n_fields, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: norvel-notify-burst THREADS COUNT shown|refused\n");
    return 2;
  }
  const int threads = std::atoi(argv[1]);
  const int count = std::atoi(argv[2]);
  const std::string expect = argv[3];
  g_log_set_writer_func(count_criticals, nullptr, nullptr);
  int gtk_argc = 1;
  char** gtk_argv = argv;
  auto backend = norvel::make_gtk_backend(&gtk_argc, &gtk_argv);

  std::atomic<int> answered{0};
  std::atomic<int> shown{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < count; ++i) {
        const std::string title = "Burst " + std::to_string(t) + "." + std::to_string(i);
        if (backend->notify(title, "many reminders at once")) shown.fetch_add(1);
        answered.fetch_add(1);
        g_main_context_wakeup(nullptr);  // the main loop checks the count
      }
    });
  }
  const int total = threads * count;
  while (answered.load() < total) g_main_context_iteration(nullptr, TRUE);
  for (auto& worker : workers) worker.join();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  backend.reset();

  const int want_shown = expect == "shown" ? total : 0;
  std::printf("notify burst: %d of %d shown, %d criticals\n", shown.load(), total, criticals.load());
  return shown.load() == want_shown && criticals.load() == 0 ? 0 : 1;
}
