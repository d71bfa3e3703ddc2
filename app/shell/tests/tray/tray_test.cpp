// The tray through the fake backend: tooltip texts, the day image chosen,
// refreshes and their no-op, the setup step's icon and menu, set_tray_prefs,
// the pop-over's placement, its guards on a fake clock, and the menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../fake_shell_app.hpp"
#include "../package_test_files.hpp"
#include "kavra/jalali.hpp"
#include "tray/tray.hpp"

using namespace norvel;
using namespace std::chrono_literals;

namespace {

constexpr kavra::DayNumber kNowruz1404 = 2460756;  // 21 March 2025

struct Tray : norvel::testing::FakeApp {
  explicit Tray(ShellState state = {}) {
    fake->local = {2025, 3, 21, 12, 0, 0};
    norvel::testing::manage_shell_commands(*app, std::move(state));
    app->state<ShellServices>().refresh_tray = [](App& on, const TrayPrefs& p) { refresh_tray(on, p); };
  }
  void setup(std::optional<TrayPrefs> persisted = std::nullopt) { ASSERT_TRUE(setup_tray(*app, persisted)); }
  std::size_t count(const std::string& op) {
    return std::count(fake->operations.begin(), fake->operations.end(), op);
  }
};

}  // namespace

TEST(TrayTooltip, NamesTheDayInBothCalendars) {
  struct Case {
    kavra::DayNumber day;
    bool persian, imperial;
    const char* text;
  } cases[] = {
      {kNowruz1404, false, false, "1 Farvardin 1404 \u00B7 March 21, 2025"},
      {kNowruz1404, false, true, "1 Farvardin 2584 \u00B7 March 21, 2025"},
      {kNowruz1404, true, false, "۱ فروردین ۱۴۰۴، March 21, 2025"},
      {kNowruz1404, true, true, "۱ فروردین ۲۵۸۴، March 21, 2025"},
      {kNowruz1404 - 1, false, false, "30 Esfand 1403 \u00B7 March 20, 2025"},  // leap year's last day
      {kavra::gregorian_to_jdn(2026, 12, 13), false, false, "22 Azar 1405 \u00B7 December 13, 2026"},
      {kavra::gregorian_to_jdn(2026, 12, 13), true, false, "۲۲ آذر ۱۴۰۵، December 13, 2026"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tray_tooltip_text(c.day, c.persian, c.imperial), c.text) << c.day;
}

TEST(TrayTooltip, OutsideTheJalaliRangeIsTheGregorianPartAlone) {
  const kavra::DayNumber before = kavra::supported_day_range().first - 1;
  EXPECT_EQ(tray_tooltip_text(before, true, true), "March 19, 560");
}

TEST(TrayIcon, ChoosesTheDayAndTheDigitSet) {
  struct Case {
    TrayPrefs prefs;
    kavra::DayNumber day;
    bool persian_set;
    std::uint8_t shown;
  } cases[] = {
      {{true, false, false, false}, kNowruz1404, true, 1},
      {{false, true, false, false}, kNowruz1404, false, 21},
      {{true, true, true, true}, kNowruz1404, true, 21},
      {{false, false, true, true}, kNowruz1404 + 30, false, 31},
      {{false, false, false, false}, kavra::supported_day_range().last + 1, false, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tray_icon_day(c.prefs, c.day), c.shown) << c.day;
    EXPECT_EQ(&tray_icon_image(c.prefs, c.day), &tray_day_image(c.persian_set, c.shown));
  }
}

TEST(TrayIcon, SixtyTwoDistinctPngs) {
  std::set<std::string> seen;
  for (bool persian : {false, true})
    for (int day = 1; day <= 31; ++day) {
      const std::string& png = tray_day_image(persian, static_cast<std::uint8_t>(day));
      ASSERT_GT(png.size(), 24u);
      EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
      // IHDR: 64 x 64, 8 bits, RGBA.
      EXPECT_EQ(png.substr(16, 10), std::string("\0\0\0\x40\0\0\0\x40\x08\x06", 10));
      seen.insert(png);
    }
  EXPECT_EQ(seen.size(), 62u);
}

TEST(TraySetup, BuildsTheIconAndAppliesTheStoredPreferences) {
  Tray t;
  t.setup(TrayPrefs{false, true, true, true});
  ASSERT_TRUE(t.fake->tray);
  EXPECT_EQ(t.fake->tray->id, "main");
  ASSERT_EQ(t.fake->tray->menu.size(), 2u);
  EXPECT_EQ(t.fake->tray->menu[0].id, "open");
  EXPECT_EQ(t.fake->tray->menu[1].id, "quit");
  EXPECT_FALSE(t.fake->tray->menu_on_left_click);
  EXPECT_EQ(t.fake->tray->png, tray_day_image(false, 21));
  EXPECT_EQ(t.fake->tray->tooltip, "۱ فروردین ۲۵۸۴، March 21, 2025");
  EXPECT_EQ(t.fake->menu_texts["open"], "باز کردن نورول");
  EXPECT_EQ(t.fake->menu_texts["quit"], "خروج");
}

TEST(TraySetup, DefaultsWithoutStoredPreferences) {
  Tray t;
  t.setup();
  EXPECT_EQ(t.fake->tray->png, tray_day_image(true, 1));
  EXPECT_EQ(t.fake->tray->tooltip, "1 Farvardin 1404 \u00B7 March 21, 2025");
  EXPECT_EQ(t.fake->menu_texts["open"], "Open Norvel");
  EXPECT_EQ(t.fake->menu_texts["quit"], "Quit");
}

TEST(TraySetup, AFailedIconFailsTheStep) {
  Tray t;
  t.fake->failing.push_back("tray main");
  EXPECT_FALSE(setup_tray(*t.app, std::nullopt));
}

TEST(TrayRefresh, SkipsWhenNothingChangedAndKeepsPreferences) {
  Tray t;
  t.setup(TrayPrefs{false, false, false, false});
  t.fake->tray->tooltip = "touched";
  refresh_tray(*t.app, TrayPrefs{false, false, false, false});
  EXPECT_EQ(t.fake->tray->tooltip, "touched");  // same preferences, same day: no-op
  refresh_tray(*t.app, std::nullopt);
  EXPECT_EQ(t.fake->tray->tooltip, "touched");  // absent keeps the applied ones

  refresh_tray(*t.app, TrayPrefs{false, false, false, true});  // only imperial
  EXPECT_EQ(t.fake->tray->tooltip, "1 Farvardin 2584 \u00B7 March 21, 2025");
  EXPECT_EQ(t.fake->tray->png, tray_day_image(false, 1));

  t.fake->local = {2025, 3, 22, 0, 0, 30};  // past midnight
  refresh_tray(*t.app, std::nullopt);
  EXPECT_EQ(t.fake->tray->tooltip, "2 Farvardin 2584 \u00B7 March 22, 2025");
  EXPECT_EQ(t.fake->tray->png, tray_day_image(false, 2));
}

TEST(TrayRefresh, WithoutAnIconNothingIsCached) {
  Tray t;
  t.app->manage_new<TrayState>();
  refresh_tray(*t.app, TrayPrefs{false, true, false, false});
  EXPECT_FALSE(t.app->state<TrayState>().cache.lock()->prefs);
}

TEST(TrayRefresh, SetTrayPrefsStoresAndRedraws) {
  Tray t;
  t.setup();
  auto reply = t.fake->wait(t.fake->invoke(*t.app, "main", "set_tray_prefs",
                                           R"({"persianDigits":false,"gregorian":true,"persian":true})"));
  ASSERT_TRUE(reply.ok);
  t.fake->run_pending();
  EXPECT_EQ(t.fake->tray->png, tray_day_image(false, 21));
  EXPECT_EQ(t.fake->tray->tooltip, "۱ فروردین ۱۴۰۴، March 21, 2025");
  EXPECT_EQ(t.fake->menu_texts["quit"], "خروج");
  EXPECT_EQ(t.app->state<Store>().snapshot().tray, (TrayPrefs{false, true, true, false}));
}

TEST(TrayRefresh, TheMenuRunsRightToLeftInPersianOnly) {
  Tray t;
  t.setup();
  EXPECT_FALSE(t.fake->tray_menu_right_to_left);
  refresh_tray(*t.app, TrayPrefs{true, false, true, false});
  EXPECT_TRUE(t.fake->tray_menu_right_to_left);
  refresh_tray(*t.app, TrayPrefs{true, false, true, true});  // another change keeps it
  EXPECT_TRUE(t.fake->tray_menu_right_to_left);
  refresh_tray(*t.app, TrayPrefs{true, false, false, true});
  EXPECT_FALSE(t.fake->tray_menu_right_to_left);
}

TEST(PopoverPlacement, CentresClampsAndOpensAwayFromTheEdge) {
  const Monitor screen{"m", {0, 0}, {1920, 1080}, 1};
  const Monitor second{"n", {1920, 0}, {300, 1080}, 1};
  struct Case {
    double x, y;
    std::optional<Monitor> monitor;
    double scale;
    Position expected;
  } cases[] = {
      {1000, 1070, screen, 1, {840, 558}},     // bottom: opens upwards, 12 above
      {1000, 10, screen, 1, {840, 22}},        // top: opens downwards
      {1915, 1070, screen, 1, {1588, 558}},    // right edge: 12 inside
      {5, 1070, screen, 1, {12, 558}},         // left edge
      {1000, 1070, screen, 1.5, {760, 302}},   // 240 half width, 750 + 18
      {1000, 10, screen, 1.5, {760, 28}},
      {1915, 10, screen, 1.5, {1422, 28}},     // 1920 - 480 - 18
      {2000, 900, second, 1, {1932, 388}},     // narrower than the pop-over: left bound
      {10, 10, std::nullopt, 1, {12, 22}},     // no monitor: unbounded
  };
  for (const auto& c : cases) {
    const Position at = popover_position(c.x, c.y, c.monitor, c.scale);
    EXPECT_EQ(at, c.expected) << c.x << "," << c.y << " at " << c.scale;
  }
}

TEST(PopoverToggle, ClicksAndGuardsOnTheFakeClock) {
  Tray t;
  t.setup();
  auto visible = [&] { return t.fake->windows.count("tray") && t.fake->windows["tray"].visible; };
  on_tray_icon_event(*t.app, TrayClick::Right, {100, 1070});
  on_tray_icon_event(*t.app, TrayClick::Double, {100, 1070});
  EXPECT_FALSE(t.fake->windows.count("tray"));

  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});  // built and shown
  ASSERT_TRUE(visible());
  EXPECT_EQ(t.fake->windows["tray"].config.url, "tray");
  EXPECT_FALSE(t.fake->windows["tray"].config.decorations);

  t.fake->monotonic += 100ms;
  t.app->focus_lost("main");  // another window's focus is not the pop-over's
  EXPECT_TRUE(visible());
  t.app->focus_lost("tray");  // within 600 ms: focus given back
  EXPECT_TRUE(visible());

  t.fake->monotonic += 600ms;
  t.app->focus_lost("tray");  // hides
  EXPECT_FALSE(visible());
  t.fake->monotonic += 200ms;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});  // the click that caused it
  EXPECT_FALSE(visible());

  t.fake->monotonic += 300ms;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  EXPECT_TRUE(visible());
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});  // visible: hides
  EXPECT_FALSE(visible());
}

TEST(PopoverToggle, EscapeHidesThePopoverAndIsLeftToTheMainWindowsPage) {
  Tray t;
  t.setup();
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  ASSERT_TRUE(t.fake->windows["tray"].visible);
  EXPECT_FALSE(t.app->escape_pressed("main"));  // the page's own key there
  EXPECT_TRUE(t.fake->windows["tray"].visible);
  EXPECT_TRUE(t.app->escape_pressed("tray"));
  EXPECT_FALSE(t.fake->windows["tray"].visible);
  EXPECT_TRUE(t.fake->tray_tooltip_shown);
  // Hidden like any other hide: a click right after it leaves it hidden, a later one shows it.
  t.fake->monotonic += 100ms;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  EXPECT_FALSE(t.fake->windows["tray"].visible);
  t.fake->monotonic += 300ms;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  EXPECT_TRUE(t.fake->windows["tray"].visible);
}

// The icon's tooltip, where the pointer rests after the click, would stand
// over the pop-over: it is off while the pop-over shows, however it hides.
TEST(PopoverToggle, TheIconsTooltipIsOffWhileThePopoverShows) {
  const std::vector<std::pair<std::string, std::function<void(App&)>>> hides{
      {"a second click", [](App& app) { on_tray_icon_event(app, TrayClick::Left, {100, 1070}); }},
      {"the focus lost", [](App& app) { app.focus_lost("tray"); }},
      {"open_day", [](App& app) { ASSERT_TRUE(open_day(app, kNowruz1404)); }},
  };
  for (const auto& [name, hide] : hides) {
    Tray t;
    t.setup();
    EXPECT_TRUE(t.fake->tray_tooltip_shown) << name;
    on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
    ASSERT_TRUE(t.fake->windows["tray"].visible) << name;
    EXPECT_FALSE(t.fake->tray_tooltip_shown) << name;
    t.fake->monotonic += 1s;
    hide(*t.app);
    ASSERT_FALSE(t.fake->windows["tray"].visible) << name;
    EXPECT_TRUE(t.fake->tray_tooltip_shown) << name;
  }
}

TEST(PopoverShow, APopoverIsShownOnlyOnceItsPageIsReady) {
  Tray t;
  t.setup();
  t.fake->pages_ready_at_once = false;
  auto popover = [&]() -> FakeBackend::FakeWindow& { return t.fake->windows.at("tray"); };
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});  // built; its page still loads
  ASSERT_TRUE(t.fake->windows.count("tray"));
  EXPECT_FALSE(popover().visible);
  t.fake->page_ready("tray");
  EXPECT_TRUE(popover().visible);
  EXPECT_TRUE(popover().focused);

  // A kept pop-over's page is ready: the next click shows it at once.
  hide_popover(*t.app);
  t.fake->monotonic += 1s;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  EXPECT_TRUE(popover().visible);

  // Hidden (a day opened) before its page was ready, it stays hidden.
  t.fake->windows.erase("tray");
  t.fake->monotonic += 1s;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  EXPECT_FALSE(popover().visible);
  hide_popover(*t.app);
  t.fake->page_ready("tray");
  EXPECT_FALSE(popover().visible);
}

// Hiding takes the pop-over's focus, and a busy main thread may handle that
// loss late: it must not count as a new hide, or the click that comes 300 ms
// after the hide is swallowed by a guard restarted under it.
TEST(PopoverToggle, TheFocusLossThatAHideCausesIsNoNewHide) {
  const std::vector<std::pair<std::string, std::function<void(App&)>>> hides{
      {"a click", [](App& app) { on_tray_icon_event(app, TrayClick::Left, {100, 1070}); }},
      {"open_day", [](App& app) { ASSERT_TRUE(open_day(app, kNowruz1404)); }},
  };
  for (const auto& [name, hide] : hides) {
    Tray t;
    t.setup();
    auto visible = [&] { return t.fake->windows.count("tray") && t.fake->windows["tray"].visible; };
    on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
    t.fake->monotonic += 1s;
    hide(*t.app);
    ASSERT_FALSE(visible()) << name;
    t.fake->monotonic += 250ms;
    t.app->focus_lost("tray");  // the hide's own focus loss, handled late
    t.fake->monotonic += 50ms;
    on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
    EXPECT_TRUE(visible()) << name;
  }
}

TEST(PopoverReaper, OnlyTheLatestHideDestroysAHiddenPopover) {
  Tray t;
  t.setup();
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 100});
  hide_popover(*t.app);
  const auto first = t.fake->monotonic;
  t.fake->monotonic += 1s;
  hide_popover(*t.app);
  const auto second = t.fake->monotonic;
  reap_popover(*t.app, first);  // stale ticket
  EXPECT_TRUE(t.fake->windows.count("tray"));
  t.fake->windows["tray"].visible = true;  // shown again before its reaper woke
  reap_popover(*t.app, second);
  EXPECT_TRUE(t.fake->windows.count("tray"));
  t.fake->windows["tray"].visible = false;
  reap_popover(*t.app, second);
  EXPECT_FALSE(t.fake->windows.count("tray"));
  t.fake->run_pending();
  EXPECT_FALSE(t.fake->exit_code);  // the last window gone, the tray keeps the program
}

TEST(PopoverReaper, APopoverInTheMainWindowsWebProcessIsKeptReady) {
  Tray t;
  t.setup();
  t.fake->tray->on_menu("open");  // the main window first: the pop-over shares its process
  ASSERT_TRUE(t.fake->windows.count("main"));
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 100});
  hide_popover(*t.app);
  reap_popover(*t.app, t.fake->monotonic);
  ASSERT_TRUE(t.fake->windows.count("tray"));
  EXPECT_FALSE(t.fake->windows["tray"].visible);
  t.fake->monotonic += 1s;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 100});  // shown at once, its page ready
  EXPECT_TRUE(t.fake->windows["tray"].visible);
}

TEST(TrayMenu, OpenRevealsAndQuitExits) {
  Tray t;
  t.setup();
  t.fake->tray->on_menu("other");
  EXPECT_FALSE(t.fake->windows.count("main"));
  t.fake->tray->on_menu("open");
  EXPECT_TRUE(t.fake->windows.count("main") && t.fake->windows["main"].visible);
  t.fake->tray->on_menu("quit");
  t.fake->run_pending();
  EXPECT_EQ(t.fake->exit_code, 0);
}

TEST(OpenDay, HidesThePopoverAndParksTheDayWithoutAMainWindow) {
  Tray t;
  t.setup();
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 100});
  EXPECT_TRUE(open_day(*t.app, kNowruz1404));
  EXPECT_FALSE(t.fake->windows["tray"].visible);
  EXPECT_EQ(*t.app->state<PendingDay>().day.lock(), kNowruz1404);
  EXPECT_TRUE(t.fake->windows.count("main"));
}

TEST(TrayHost, AStatusIconOnlyWhereAnXEmbedTrayManagerRuns) {
  EXPECT_EQ(choose_tray_host(true, true), TrayHost::StatusIcon);
  EXPECT_EQ(choose_tray_host(true, false), TrayHost::Indicator);   // X11 without a tray manager
  EXPECT_EQ(choose_tray_host(false, false), TrayHost::Indicator);  // Wayland
}

// A panel started after the program, restarted or replaced: the icon keeps
// its kind while that kind's host runs, and while none runs, and moves to
// the other kind when only the other's host runs.
TEST(TrayHost, FollowsTheHostThatRuns) {
  constexpr auto Status = TrayHost::StatusIcon;
  constexpr auto Indicator = TrayHost::Indicator;
  struct Case {
    TrayHost shown;
    TrayHosts present;  // X11, an XEmbed manager, a StatusNotifier watcher
    TrayHost next;
  } cases[] = {
      {Indicator, {true, true, false}, Status},      // an XEmbed panel started after the program
      {Indicator, {true, true, true}, Indicator},    // its own host still runs
      {Indicator, {true, false, false}, Indicator},  // no host yet: waits for either
      {Indicator, {false, true, false}, Indicator},  // no XEmbed outside X11
      {Status, {true, false, true}, Indicator},      // the XEmbed panel gave way to a StatusNotifier one
      {Status, {true, true, true}, Status},
      {Status, {true, false, false}, Status},        // the panel restarts: the status icon docks again
      {Status, {false, false, true}, Indicator},
  };
  for (const auto& c : cases)
    EXPECT_EQ(follow_tray_host(c.shown, c.present), c.next)
        << int(c.shown) << " " << c.present.x11_display << c.present.xembed_manager << c.present.notifier_watcher;
}

// Moved between kinds, the icon keeps its behaviour: the click item appears
// on an indicator in the menu's present language (set while it was hidden),
// and goes again on a status icon, whose left click toggles the pop-over.
TEST(TrayHost, AnIconThatChangesKindKeepsItsMenuAndPopover) {
  Tray t;
  t.setup(TrayPrefs{true, false, true, false});  // Persian
  auto visible = [&] { return t.fake->windows.count("tray") && t.fake->windows["tray"].visible; };
  ASSERT_FALSE(t.fake->menu_texts.count("popover"));

  t.fake->tray_hosts_changed({true, true, true});  // a watcher beside the XEmbed tray: no change
  EXPECT_TRUE(t.fake->tray_reports_clicks);
  t.fake->tray_hosts_changed({true, false, true});
  ASSERT_FALSE(t.fake->tray_reports_clicks);
  EXPECT_EQ(t.fake->menu_texts["popover"], "نمایش تقویم");
  t.fake->choose_menu_item("popover", {1900, 10});
  EXPECT_TRUE(visible());
  t.fake->monotonic += 1s;
  t.fake->choose_menu_item("popover", {1900, 10});
  EXPECT_FALSE(visible());

  // English on the indicator, then back on an XEmbed tray.
  refresh_tray(*t.app, TrayPrefs{false, true, false, false});
  t.fake->tray_hosts_changed({true, true, false});
  ASSERT_TRUE(t.fake->tray_reports_clicks);
  EXPECT_FALSE(t.fake->menu_texts.count("popover"));
  EXPECT_EQ(t.fake->menu_texts["open"], "Open Norvel");
  t.fake->monotonic += 1s;
  on_tray_icon_event(*t.app, TrayClick::Left, {100, 1070});
  EXPECT_TRUE(visible());

  // Persian while the status icon shows, then on an indicator again.
  refresh_tray(*t.app, TrayPrefs{true, false, true, false});
  t.fake->tray_hosts_changed({true, false, true});
  EXPECT_EQ(t.fake->menu_texts["popover"], "نمایش تقویم");
}

// A tray that reports no clicks: its menu's first item stands in for the
// left click and goes down the same toggle and placement road.
TEST(TrayHost, TheClickItemOfAnIndicatorTogglesThePopover) {
  Tray t;
  t.fake->tray_reports_clicks = false;
  t.setup(TrayPrefs{true, false, true, false});
  EXPECT_EQ(t.fake->menu_texts["popover"], "نمایش تقویم");
  EXPECT_EQ(t.fake->menu_texts["open"], "باز کردن نورول");
  auto visible = [&] { return t.fake->windows.count("tray") && t.fake->windows["tray"].visible; };

  t.fake->choose_menu_item("popover", {1900, 10});  // a top panel at the right
  ASSERT_TRUE(visible());
  EXPECT_EQ(t.fake->windows["tray"].position, (Position{1920 - 332, 22}));
  t.fake->choose_menu_item("popover", {1900, 10});
  EXPECT_FALSE(visible());
  t.fake->monotonic += 1s;
  t.fake->choose_menu_item("popover", {1900, 10});
  EXPECT_TRUE(visible());

  t.fake->choose_menu_item("open", {1900, 10});
  EXPECT_TRUE(t.fake->windows.count("main"));
  t.fake->choose_menu_item("quit", {1900, 10});
  t.fake->run_pending();
  EXPECT_EQ(t.fake->exit_code, 0);
}

TEST(TrayHost, AStatusIconMenuHasNoClickItem) {
  Tray t;
  t.setup();
  EXPECT_FALSE(t.fake->menu_texts.count("popover"));
  t.fake->choose_menu_item("popover", {100, 100});
  EXPECT_FALSE(t.fake->windows.count("tray"));
}

namespace {
std::filesystem::perms permissions_of(const std::filesystem::path& path) {
  return std::filesystem::symlink_status(path).permissions() & std::filesystem::perms::all;
}
}  // namespace

TEST(TrayIconFile, APrivateFileNamedAfterItsPicture) {
  norvel::testing::TempFolder temp;
  const auto folder = temp.path / "runtime" / "com.norvel.app-tray";
  const std::string& day1 = tray_day_image(true, 1);
  auto first = write_private_icon(folder, day1);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->parent_path(), folder);
  EXPECT_EQ(first->extension(), ".png");
  EXPECT_EQ(norvel::testing::read_file(*first), day1);
  EXPECT_EQ(permissions_of(folder), std::filesystem::perms::owner_all);
  using std::filesystem::perms;
  EXPECT_EQ(permissions_of(*first), perms::owner_read | perms::owner_write);

  auto again = write_private_icon(folder, day1);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *first);
  auto other = write_private_icon(folder, tray_day_image(true, 2));
  ASSERT_TRUE(other);
  EXPECT_NE(*other, *first);  // a new name, so hosts that cache by name see the change
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);  // no temporaries
}

TEST(TrayIconFile, AnOpenFolderIsClosedAndALinkedOneRefused) {
  norvel::testing::TempFolder temp;
  const auto open = temp.path / "open";
  std::filesystem::create_directory(open);
  std::filesystem::permissions(open, std::filesystem::perms::all);
  ASSERT_TRUE(write_private_icon(open, "png"));
  EXPECT_EQ(permissions_of(open), std::filesystem::perms::owner_all);

  const auto elsewhere = temp.path / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, temp.path / "linked");
  EXPECT_FALSE(write_private_icon(temp.path / "linked", "png"));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

  std::ofstream(temp.path / "file") << "x";
  EXPECT_FALSE(write_private_icon(temp.path / "file", "png"));

  if (::geteuid() == 0) {  // only root can give a folder away
    const auto foreign = temp.path / "foreign";
    std::filesystem::create_directory(foreign);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(write_private_icon(foreign, "png"));
    EXPECT_TRUE(std::filesystem::is_empty(foreign));
  }
}
