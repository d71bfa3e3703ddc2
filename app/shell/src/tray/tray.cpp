#include "tray.hpp"

#include <array>

#include "main_window.hpp"
#include "quit_request.hpp"

namespace norvel {

extern const std::array<std::array<std::string, 31>, 2> tray_day_pngs;

const std::string& tray_day_image(bool persian_digits, std::uint8_t day_of_month) {
  // Day numbers come from the calendar conversions (1..31); anything else
  // falls back on day 1 rather than reading outside the set.
  const std::size_t index = day_of_month >= 1 && day_of_month <= 31 ? day_of_month - 1u : 0u;
  return tray_day_pngs[persian_digits ? 1 : 0][index];
}

kavra::DayNumber today_jdn(App& app) {
  const LocalDateTime now = app.local_now();
  return kavra::gregorian_to_jdn(now.year, now.month, now.day);
}

namespace {
struct MenuTexts {
  const char* open;
  const char* quit;
  const char* popover;  // only on trays that report no clicks
};
constexpr MenuTexts kEnglishMenu{"Open Norvel", "Quit", "Show calendar"};
constexpr MenuTexts kPersianMenu{"باز کردن نورول", "خروج", "نمایش تقویم"};
}  // namespace

void refresh_tray(App& app, std::optional<TrayPrefs> prefs) {
  auto cache = app.state<TrayState>().cache.lock();
  const TrayPrefs effective = prefs ? *prefs : cache->prefs.value_or(kDefaultTrayPrefs);
  const kavra::DayNumber today = today_jdn(app);
  if (cache->prefs && *cache->prefs == effective && cache->day == today) return;
  if (!app.state<TrayState>().icon_built) return;  // the cache stays, so the next call tries again

  (void)app.set_tray_image("main", tray_icon_image(effective, today));
  (void)app.set_tray_tooltip("main", tray_tooltip_text(today, effective.persian, effective.imperial));
  if (const auto* items = app.try_state<TrayMenuItems>()) {
    const MenuTexts& texts = effective.persian ? kPersianMenu : kEnglishMenu;
    (void)app.set_menu_item_text(items->open_item, texts.open);
    (void)app.set_menu_item_text(items->quit_item, texts.quit);
    // Kept, hidden, where the tray reports clicks: the icon may move to a
    // host that reports none and show it there.
    (void)app.set_menu_item_text(items->popover_item, texts.popover);
  }
  // The menu reads from the side where its language starts.
  (void)app.set_tray_menu_direction("main", effective.persian);
  cache->prefs = effective;
  cache->day = today;
}

void on_tray_menu_event(App& app, std::string_view item_id) {
  if (item_id == "open") {
    reveal_main_window(app);
  } else if (item_id == "quit") {
    request_quit(app);
  }
}

Expected<void, std::string> setup_tray(App& app, std::optional<TrayPrefs> persisted) {
  app.manage_new<TrayState>();
  app.manage_new<PopoverTimes>();
  app.manage_new<TrayMenuItems>();
  const kavra::DayNumber today = today_jdn(app);
  TrayIconSpec spec;
  spec.id = "main";
  spec.png = tray_icon_image(kDefaultTrayPrefs, today);
  spec.tooltip = tray_tooltip_text(today, false, false);
  spec.menu = {MenuItemSpec{"open", kEnglishMenu.open, true, std::nullopt},
               MenuItemSpec{"quit", kEnglishMenu.quit, true, std::nullopt}};
  spec.menu_on_left_click = false;
  spec.click_item = MenuItemSpec{"popover", kEnglishMenu.popover, true, std::nullopt};
  spec.on_menu = [&app](std::string_view id) { on_tray_menu_event(app, id); };
  spec.on_icon = [&app](TrayClick click, Position at) { on_tray_icon_event(app, click, at); };
  app.set_focus_lost_handler([](App& on, std::string_view label) {
    if (label == "tray") on_popover_focus_lost(on);
  });
  // Escape closes the pop-over, as it closes any flyout.
  app.set_escape_handler([](App& on, std::string_view label) {
    if (label != "tray") return false;
    hide_popover(on);
    return true;
  });
  if (auto built = app.build_tray(std::move(spec)); !built) return unexpected(built.error());
  app.state<TrayState>().icon_built = true;
  refresh_tray(app, persisted);
  app.start_background(tray_refresh_loop);
  return {};
}

void tray_refresh_loop(App& app) {
  while (app.wait_while_running(std::chrono::seconds(30))) {
    // A failed post means the event loop is gone; the next turn tries again.
    (void)app.post([&app] { refresh_tray(app, std::nullopt); });
  }
}

}  // namespace norvel
