#include "desktop_notifications.hpp"

#include <libnotify/notify.h>

namespace norvel {
namespace {

// The context is the thread's default while it lives: proxies made then
// dispatch their signals there.
class ThreadDefaultContext {
 public:
  explicit ThreadDefaultContext(GMainContext* context) : context_(context) {
    g_main_context_push_thread_default(context_);
  }
  ~ThreadDefaultContext() { g_main_context_pop_thread_default(context_); }
  ThreadDefaultContext(const ThreadDefaultContext&) = delete;
  ThreadDefaultContext& operator=(const ThreadDefaultContext&) = delete;

 private:
  GMainContext* context_;
};

}  // namespace

DesktopNotifications::DesktopNotifications() : context_(g_main_context_new()) {}

// The proxy, kept by libnotify for the rest of the run, holds its own
// reference to the context.
DesktopNotifications::~DesktopNotifications() { g_main_context_unref(context_); }

Expected<void, std::string> DesktopNotifications::show(const std::string& app_name, const std::string& title,
                                                       const std::string& body) {
  std::lock_guard lock(mutex_);
  const ThreadDefaultContext on_our_context(context_);
  Expected<void, std::string> result;
  if (!notify_is_initted() && !notify_init(app_name.c_str())) {
    result = unexpected(std::string("the notification service is not available"));
  } else if (NotifyNotification* note = notify_notification_new(title.c_str(), body.c_str(), nullptr)) {
    GError* error = nullptr;
    if (!notify_notification_show(note, &error)) {
      result = unexpected(std::string(error ? error->message : "the notification was not shown"));
      if (error) g_error_free(error);
    }
    // Nothing here listens to the notification once it is shown; the
    // service keeps showing it.
    g_object_unref(note);
  } else {
    result = unexpected(std::string("the notification service is not available"));
  }
  // What the service said since the last notification: its handlers went
  // with their notifications, and the queued signals are freed.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  return result;
}

}  // namespace norvel
