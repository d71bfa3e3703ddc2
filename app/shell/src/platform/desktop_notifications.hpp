#pragma once

#include <glib.h>

#include <mutex>
#include <string>

#include "platform.hpp"

namespace norvel {

// The desktop's notifications through libnotify, shown from any thread.
//
// libnotify keeps its service proxy, the proxy's state and its list of live
// notifications in globals it never locks, and even a notification's last
// unref reaches them (it looks the proxy up again, making it anew, with
// round trips to the bus, when the service is missing). So every call into
// the library, each unref included, is made here under one lock, on the
// calling thread. The proxy is made with a context of our own as the
// thread's default, so the service's signals (a notification closed, the
// service's name changing hands) are dispatched here under the same lock,
// never on the main thread.
class DesktopNotifications {
 public:
  DesktopNotifications();
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // Shows a notification from `app_name`, waiting for the service (which
  // may be starting, or hung): call it from a worker thread. The error is
  // the service's or the library's message.
  Expected<void, std::string> show(const std::string& app_name, const std::string& title,
                                   const std::string& body);

 private:
  std::mutex mutex_;
  GMainContext* context_;  // the proxy's signals are dispatched here
};

}  // namespace norvel
