#include <cmath>
#include <limits>
#include <thread>

#include "main_window.hpp"
#include "tray.hpp"

namespace norvel {

namespace {
using namespace std::chrono_literals;

constexpr double kPopoverWidth = 320, kPopoverHeight = 500, kMargin = 12;  // logical pixels
constexpr auto kClickAfterHideGuard = 300ms;
constexpr auto kRefocusGuard = 600ms;
constexpr auto kReaperDelay = 60s;

// Nearest whole pixel (halves away from zero), limited to 32 bits; NaN is 0.
std::int32_t to_pixel(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

WindowConfig popover_config() {
  WindowConfig config;
  config.label = "tray";
  config.url = "tray";
  config.title = "Norvel";
  config.width = kPopoverWidth;
  config.height = kPopoverHeight;
  config.resizable = false;
  config.decorations = false;
  config.always_on_top = true;
  config.skip_taskbar = true;
  config.visible = false;
  config.focus = true;
  return config;
}

std::optional<Monitor> monitor_at(App& app, Position at) {
  for (const Monitor& m : app.available_monitors()) {
    const std::int64_t left = m.position.x, top = m.position.y;
    if (at.x >= left && at.x < left + std::int64_t{m.size.width} && at.y >= top &&
        at.y < top + std::int64_t{m.size.height})
      return m;
  }
  return std::nullopt;
}

void place_and_show(App& app, const Window& popover, Position at) {
  const auto read_scale = popover.scale_factor();
  const double scale = read_scale ? *read_scale : 1.0;
  (void)popover.set_position(popover_position(at.x, at.y, monitor_at(app, at), scale));
  app.state<PopoverTimes>().times.lock()->shown_at = app.monotonic_now();
  // The icon's tooltip would stand over the pop-over, the pointer resting
  // on the icon just clicked.
  (void)app.set_tray_tooltip_shown("main", false);
  // Never an empty panel: a pop-over just built shows once its page is
  // ready (and takes the focus then); a kept one at once.
  (void)popover.show_when_ready();
  (void)popover.set_focus();
}
}  // namespace

Position popover_position(double x, double y, const std::optional<Monitor>& monitor, double s) {
  double left = 0, right = std::numeric_limits<double>::max(), middle = right / 2;
  if (monitor) {
    left = monitor->position.x;
    right = left + double(monitor->size.width);
    middle = monitor->position.y + double(monitor->size.height) / 2;
  }
  const double lower = left + kMargin * s;
  const double upper = std::max(right - kPopoverWidth * s - kMargin * s, lower);
  const double px = std::clamp(x - kPopoverWidth / 2 * s, lower, upper);
  const double py = y > middle ? y - kPopoverHeight * s - kMargin * s : y + kMargin * s;
  return {to_pixel(px), to_pixel(py)};
}

void on_tray_icon_event(App& app, TrayClick click, Position at) {
  if (click != TrayClick::Left) return;  // the right button opens the menu itself
  if (auto popover = app.get_window("tray")) {
    const auto now = app.monotonic_now();
    bool just_hidden;
    {
      auto times = app.state<PopoverTimes>().times.lock();
      just_hidden = times->hidden_at && now - *times->hidden_at < kClickAfterHideGuard;
    }
    // A click that arrives just after the focus loss hid the pop-over is the
    // user closing it: it stays hidden.
    const auto visible = popover->is_visible();
    if ((visible && *visible) || just_hidden) {
      hide_popover(app);
      return;
    }
    place_and_show(app, *popover, at);
    return;
  }
  auto built = app.build_window(popover_config());
  if (!built) {
    reveal_main_window(app);
    return;
  }
  place_and_show(app, *built, at);
}

void on_popover_focus_lost(App& app) {
  auto popover = app.get_window("tray");
  if (!popover) return;
  // Hiding the pop-over takes its focus away, and that loss may be handled
  // well after the hide (a busy main thread): it is no new hide, and must
  // not restart the click-after-hide guard, or a click the user makes once
  // the guard has passed since the hide they saw would be swallowed.
  if (const auto visible = popover->is_visible(); visible && !*visible) return;
  std::optional<std::chrono::steady_clock::time_point> shown_at =
      app.state<PopoverTimes>().times.lock()->shown_at;
  // The focus often bounces right after showing (the tray host keeps the
  // grab briefly): give it back rather than closing at once.
  if (shown_at && app.monotonic_now() - *shown_at < kRefocusGuard) {
    (void)popover->set_focus();
    return;
  }
  hide_popover(app);
}

void hide_popover(App& app) {
  const auto now = app.monotonic_now();
  if (auto* popover_times = app.try_state<PopoverTimes>()) popover_times->times.lock()->hidden_at = now;
  if (auto popover = app.get_window("tray")) (void)popover->hide();
  (void)app.set_tray_tooltip_shown("main", true);
  app.start_background([now](App& on) {
    if (!on.wait_while_running(kReaperDelay)) return;
    // The decision runs on the main thread, where the windows live.
    (void)on.post([&on, now] { reap_popover(on, now); });
  });
}

void reap_popover(App& app, std::chrono::steady_clock::time_point ticket) {
  if (app.state<PopoverTimes>().times.lock()->hidden_at != ticket) return;  // a newer hide owns it
  auto popover = app.get_window("tray");
  if (!popover) return;
  // A pop-over in the main window's web process is kept ready: its page
  // costs that process about 10 MB whether kept or let go (the process
  // keeps what it freed), and the next click shows it at once instead of
  // loading it again for most of a second. One with a process of its own
  // (built while the program ran hidden) is let go, and its process with it.
  auto shares = popover->shares_web_process();
  if (shares && *shares) return;
  auto visible = popover->is_visible();
  if (visible && !*visible) (void)popover->destroy();
}

}  // namespace norvel
