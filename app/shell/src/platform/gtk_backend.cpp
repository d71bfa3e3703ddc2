// The real desktop: GTK 3 windows with WebKitGTK 4.1 webviews that share
// one web context, the page served from the embedded table under the
// "norvel" URL scheme, and the command channel as a script message handler
// with replies.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <libayatana-appindicator/app-indicator.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <ctime>
#include <map>
#include <utility>

#include "kavra/prepared_event_set.hpp"

#include "bridge_script.hpp"
#include "desktop_notifications.hpp"
#include "heap_release.hpp"
#include "private_folder.hpp"
#include "platform.hpp"
#include "print_paper.hpp"
#include "read_only_pages.hpp"
#include "reload_budget.hpp"
#include "software_drawing.hpp"
#include "tooltip_lines.hpp"
#include "web_process_lean.hpp"

namespace norvel {

namespace {

constexpr const char* kScheme = "norvel";
constexpr std::string_view kOrigin = "norvel://localhost/";

// Our pages only: a page from anywhere else never reaches the shell.
bool is_own_page(const char* uri) {
  return uri && std::string_view(uri).substr(0, kOrigin.size()) == kOrigin;
}

class GtkBackend;

// One tray icon: a status icon on an XEmbed tray, or an application
// indicator whose picture is a private file named `icon_name`; one of the
// two at a time, the other kind built from what is kept here when the
// desktop's tray host changes.
struct GtkTray {
  GtkBackend* backend = nullptr;
  TrayIconSpec spec;
  GtkStatusIcon* icon = nullptr;
  AppIndicator* indicator = nullptr;
  std::string icon_name;
  std::string png;  // the day image shown
  std::string tooltip;
  bool tooltip_shown = true;  // false while the pop-over stands beside the icon
  // While the menu is open the tooltip is off too: drawn over the menu, it
  // would lie on its items and take their clicks.
  bool menu_open = false;
  GtkWidget* menu = nullptr;
  GtkWidget* click_entry = nullptr;  // in the menu, shown on indicators only
};

// An application indicator without the library's stand-in: where no
// StatusNotifier host runs, the library puts up a status icon of its own,
// without our icon's clicks and tooltip, and it would stand beside ours
// once an XEmbed tray appears. The backend shows its own status icon there
// instead (follow_tray_hosts).
struct HostedIndicator {
  AppIndicator parent;
};
struct HostedIndicatorClass {
  AppIndicatorClass parent_class;
};
G_DEFINE_TYPE(HostedIndicator, hosted_indicator, APP_INDICATOR_TYPE)
void hosted_indicator_class_init(HostedIndicatorClass* type) {
  AppIndicatorClass* indicator = APP_INDICATOR_CLASS(type);
  indicator->fallback = nullptr;
  indicator->unfallback = nullptr;
}
void hosted_indicator_init(HostedIndicator*) {}

constexpr const char* kNotifierWatcher = "org.kde.StatusNotifierWatcher";

// The name of the selection an XEmbed tray manager owns on this X11
// display's default screen.
std::string xembed_tray_selection(Display* x11) {
  return "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x11));
}

// Whether an XEmbed tray manager runs on this X11 display's screen: it owns
// the selection "_NET_SYSTEM_TRAY_S<screen number>".
bool xembed_tray_manager_owned(GdkDisplay* display) {
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  Display* x11 = GDK_DISPLAY_XDISPLAY(display);
  return XGetSelectionOwner(x11, XInternAtom(x11, xembed_tray_selection(x11).c_str(), False)) != 0;
}

// GDK counts in application pixels, the shell in physical (device) pixels:
// they differ by the integer scale of the window or monitor (GDK_SCALE).
// Products are taken in 64 bits and kept within 32.
std::int32_t to_physical(double application_pixels, int scale) {
  const double value = application_pixels * std::max(scale, 1);
  if (!(value > double(INT32_MIN))) return value != value ? 0 : INT32_MIN;  // NaN is 0
  if (value >= double(INT32_MAX)) return INT32_MAX;
  return static_cast<std::int32_t>(std::floor(value));
}
int to_application(std::int32_t physical, int scale) {
  const std::int64_t divisor = std::max(scale, 1);
  const std::int64_t value = physical;
  return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}

// Where a pointer event happened on the screen, in physical pixels.
Position event_position(const GdkEventButton* event) {
  const int scale = event->window ? gdk_window_get_scale_factor(event->window) : 1;
  return Position{to_physical(event->x_root, scale), to_physical(event->y_root, scale)};
}

// Where the pointer is, for a tray that reports menu choices but no clicks.
Position pointer_position() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  int x = 0, y = 0;
  if (!pointer) return Position{};
  gdk_device_get_position(pointer, nullptr, &x, &y);
  GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
  const int scale = monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
  return Position{to_physical(x, scale), to_physical(y, scale)};
}

GdkPixbuf* decode_png(const std::string& png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return nullptr;
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr);
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* image = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (image) g_object_ref(image);
  g_object_unref(loader);
  return image;
}

struct GtkWindowRecord {
  GtkBackend* backend = nullptr;
  App* app = nullptr;
  std::string label;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  ReloadBudget reloads;  // after the web process died
  // Whether the page of the current load is ready (PageReadiness below), and
  // whether the window waits for that to be shown.
  bool shares_web_process = false;  // a related view of the main window's
  bool load_finished = false;
  bool page_ready = false;
  bool show_when_ready = false;
  bool asking = false;  // a readiness check is under way
  guint readiness_source = 0;  // the pending fallback show, 0 when none
  int readiness_checks = 0;    // of the current load
};

class GtkBackend final : public Backend {
 public:
  GtkBackend(int* argc, char*** argv, std::function<LocalDateTime()> local_clock)
      : main_thread_(std::this_thread::get_id()), local_clock_(std::move(local_clock)) {
    keep_web_processes_lean();  // before GTK starts a thread that could read the environment
    draw_without_gl();  // before gtk_init: GDK reads GDK_GL as it opens the display
    if (!gtk_init_check(argc, argv))
      fatal("error while building the Norvel shell: cannot open the display");
  }
  ~GtkBackend() override {
    stop_posts();  // no idle source may outlive the backend it points at
    if (watcher_watch_ != 0) g_bus_unwatch_name(watcher_watch_);
    if (watching_tray_hosts_ && tray_hosts_.x11_display) {
      GdkDisplay* display = gdk_display_get_default();
      const std::string selection = xembed_tray_selection(GDK_DISPLAY_XDISPLAY(display));
      g_signal_handlers_disconnect_by_data(
          gtk_clipboard_get_for_display(display, gdk_atom_intern(selection.c_str(), FALSE)), this);
    }
    if (heap_release_source_ != 0) g_source_remove(heap_release_source_);
    if (page_window_css_) g_object_unref(page_window_css_);
    if (print_dialog_) gtk_widget_destroy(print_dialog_);
    if (last_print_settings_) g_object_unref(last_print_settings_);
    if (context_) g_object_unref(context_);
  }

  // Posted jobs wait in a queue of our own, run one per turn of the loop by
  // an idle source; unlike idle sources of their own, the queue can be
  // dropped when the loop ends, and nobody waits for a job that never runs.
  bool post(std::function<void()> job) override {
    std::lock_guard lock(jobs_mutex_);
    if (jobs_stopped_) return false;
    jobs_.push_back(std::move(job));
    if (jobs_source_ == 0) jobs_source_ = g_idle_add_full(G_PRIORITY_DEFAULT, run_next_job, this, nullptr);
    return true;
  }
  void stop_posts() override {
    std::deque<std::function<void()>> dropped;
    {
      std::lock_guard lock(jobs_mutex_);
      jobs_stopped_ = true;
      dropped.swap(jobs_);
      if (jobs_source_ != 0) g_source_remove(jobs_source_);
      jobs_source_ = 0;
    }
    // Destroyed outside the lock: a dropped job's waiter wakes now.
  }
  bool on_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

  int run_loop(App& app, std::function<void(App&)> ready) override {
    app_ = &app;
    make_context(app);
    for (const auto& config : app.config().windows)
      if (config.create) (void)create_window(app, config);
    if (ready) post([&app, ready = std::move(ready)] { ready(app); });
    gtk_main();
    stop_posts();
    return exit_code_;
  }

  void exit(int code) override {
    if (quitting_) return;
    quitting_ = true;
    exit_code_ = code;
    gtk_main_quit();
  }

  bool has_window(std::string_view label) override { return windows_.count(std::string(label)) > 0; }

  Expected<void, std::string> create_window(App& app, const WindowConfig& config) override {
    if (!context_) return unexpected(std::string("the event loop has not started"));
    auto record = std::make_unique<GtkWindowRecord>();
    record->backend = this;
    record->app = &app;
    record->label = config.label;

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    std::string bridge = bridge_script(config.label);
    WebKitUserScript* script =
        webkit_user_script_new(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    if (local_clock_) {
      // A test build's fixed local time reaches the page too, so that the
      // page's "today" is the shell's.
      const std::string clock = page_clock_script(local_clock_());
      WebKitUserScript* fixed =
          webkit_user_script_new(clock.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, fixed);
      webkit_user_script_unref(fixed);
    }
    g_signal_connect(content, "script-message-with-reply-received::norvel",
                     G_CALLBACK(&GtkBackend::on_message), record.get());
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "norvel",
                                                                           nullptr);

    // A window opened beside the main window shares its web process: the
    // tray's pop-over then starts without a process of its own to start, and
    // costs a page rather than a process while it is kept.
    auto main_record = windows_.find("main");
    WebKitWebView* related = main_record == windows_.end() ? nullptr : main_record->second->view;
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // The page is drawn without GPU compositing: a calendar gains nothing
    // from it, while the GL renderer costs about 110 MB per web process and
    // a slower start where GL is drawn in software, and leaves the parts of
    // the window that another window covered unpainted on X11 desktops
    // without a compositing manager.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // The settings go in as the view is built: a view related to a running
    // web process gets its page there at once, and settings set on the view
    // afterwards no longer take it out of GPU compositing. The pop-over then
    // drew through GL in software (eight rasterizer and eight compositor
    // threads), which cost the shared process about 5 MB more for as long
    // as the pop-over was kept.
    auto* view = WEBKIT_WEB_VIEW(related ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related,
                                                        "settings", settings,
                                                        "user-content-manager", content, nullptr)
                                         : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                        "settings", settings,
                                                        "user-content-manager", content, nullptr));
    g_object_unref(content);  // the view holds it
    g_object_unref(settings);
    g_signal_connect(view, "decide-policy", G_CALLBACK(&GtkBackend::on_decide_policy), nullptr);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&GtkBackend::on_web_process_terminated),
                     record.get());
    g_signal_connect(view, "load-changed", G_CALLBACK(&GtkBackend::on_load_changed), record.get());
    record->view = view;
    record->shares_web_process = related != nullptr;

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    record->window = window;
    gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(config.width),
                                static_cast<int>(config.height));
    if (config.min_width || config.min_height || config.max_width || config.max_height) {
      GdkGeometry hints{};
      int mask = 0;
      if (config.min_width || config.min_height) {
        hints.min_width = static_cast<int>(config.min_width.value_or(0));
        hints.min_height = static_cast<int>(config.min_height.value_or(0));
        mask |= GDK_HINT_MIN_SIZE;
      }
      if (config.max_width || config.max_height) {
        hints.max_width = static_cast<int>(config.max_width.value_or(G_MAXINT16));
        hints.max_height = static_cast<int>(config.max_height.value_or(G_MAXINT16));
        mask |= GDK_HINT_MAX_SIZE;
      }
      gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints,
                                    static_cast<GdkWindowHints>(mask));
    }
    gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
    gtk_window_set_decorated(GTK_WINDOW(window), config.decorations);
    gtk_window_set_deletable(GTK_WINDOW(window), config.closable);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), config.skip_taskbar);
    gtk_window_set_keep_above(GTK_WINDOW(window), config.always_on_top);
    gtk_window_set_keep_below(GTK_WINDOW(window), config.always_on_bottom);
    gtk_window_set_accept_focus(GTK_WINDOW(window), config.focusable);
    gtk_window_set_focus_on_map(GTK_WINDOW(window), config.focus);
    if (config.center) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    else if (config.x && config.y)
      gtk_window_move(GTK_WINDOW(window), static_cast<int>(*config.x), static_cast<int>(*config.y));
    if (config.maximized) gtk_window_maximize(GTK_WINDOW(window));
    if (config.visible_on_all_workspaces) gtk_window_stick(GTK_WINDOW(window));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    // Until the page paints, the window and its view show the page's own
    // background, never the toolkit's or the web engine's white.
    gtk_style_context_add_class(gtk_widget_get_style_context(window), "norvel-page");
    if (page_background_) {
      const GdkRGBA colour = page_colour();
      webkit_web_view_set_background_color(view, &colour);
    }
    gtk_widget_show(GTK_WIDGET(view));
    g_signal_connect(window, "delete-event", G_CALLBACK(&GtkBackend::on_delete), record.get());
    g_signal_connect(window, "destroy", G_CALLBACK(&GtkBackend::on_destroy), record.get());
    g_signal_connect(window, "focus-out-event", G_CALLBACK(&GtkBackend::on_focus_out), record.get());
    // Connected to the window, so it runs before the page gets the key.
    g_signal_connect(window, "key-press-event", G_CALLBACK(&GtkBackend::on_key_press), record.get());

    std::string page = config.url;
    while (!page.empty() && page.front() == '/') page.erase(page.begin());
    webkit_web_view_load_uri(view, (std::string(kOrigin) + page).c_str());
    if (config.visible) gtk_widget_show(window);
    if (config.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));

    windows_.emplace(config.label, std::move(record));
    return {};
  }

  Expected<void, std::string> window_op(std::string_view label, std::string_view op) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    auto* window = GTK_WINDOW(record->window);
    if (op == "show") gtk_widget_show(record->window);
    else if (op == "show_when_ready") show_when_ready(*record);
    else if (op == "hide") {
      record->show_when_ready = false;
      gtk_widget_hide(record->window);
    }
    else if (op == "unminimize") gtk_window_deiconify(window);
    else if (op == "focus") {
      // Presenting a window also maps it: a hidden window (the pop-over
      // losing the focus because it was just hidden) stays hidden.
      if (gtk_widget_get_visible(record->window)) gtk_window_present(window);
    }
    else if (op == "destroy") gtk_widget_destroy(record->window);
    else if (op == "print") {
      // The dialog runs its own loop; start it after the caller has returned
      // so that the command's reply is not held up by the dialog.
      std::string target(label);
      post([this, target] { ask_print_style(target); });
    } else {
      return unexpected("unknown window operation " + std::string(op));
    }
    return {};
  }

  void set_page_languages(std::vector<std::string> languages) override {
    if (languages == page_languages_) return;
    page_languages_ = std::move(languages);
    apply_page_languages();
  }

  void set_default_direction(bool right_to_left) override {
    // Widgets made from now on, and those there are (GTK tells every
    // toplevel whose direction is not set of its own).
    gtk_widget_set_default_direction(right_to_left ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
  }

  void set_page_background(PageBackground background) override {
    page_background_ = background;
    const GdkRGBA colour = page_colour();
    if (!page_window_css_) {
      page_window_css_ = gtk_css_provider_new();
      gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(page_window_css_),
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    char* colour_text = gdk_rgba_to_string(&colour);
    const std::string css = std::string("window.norvel-page { background-color: ") + colour_text + "; }";
    g_free(colour_text);
    gtk_css_provider_load_from_data(page_window_css_, css.c_str(), -1, nullptr);
    for (auto& [label, record] : windows_) webkit_web_view_set_background_color(record->view, &colour);
  }


  Expected<void, std::string> set_position(std::string_view label, Position position) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    const int scale = gtk_widget_get_scale_factor(record->window);
    gtk_window_move(GTK_WINDOW(record->window), to_application(position.x, scale),
                    to_application(position.y, scale));
    return {};
  }
  Expected<Position, std::string> outer_position(std::string_view label) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(record->window), &x, &y);
    const int scale = gtk_widget_get_scale_factor(record->window);
    return Position{to_physical(x, scale), to_physical(y, scale)};
  }
  Expected<Size, std::string> inner_size(std::string_view label) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(record->window), &width, &height);
    const int scale = gtk_widget_get_scale_factor(record->window);
    return Size{static_cast<std::uint32_t>(std::max(to_physical(width, scale), 0)),
                static_cast<std::uint32_t>(std::max(to_physical(height, scale), 0))};
  }
  Expected<double, std::string> scale_factor(std::string_view label) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    return static_cast<double>(gtk_widget_get_scale_factor(record->window));
  }
  Expected<bool, std::string> query(std::string_view label, std::string_view what) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    if (what == "visible") return static_cast<bool>(gtk_widget_get_visible(record->window));
    if (what == "shares_web_process") return record->shares_web_process;
    if (what == "minimized") {
      GdkWindow* surface = gtk_widget_get_window(record->window);
      return surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_ICONIFIED) != 0;
    }
    return unexpected("unknown query " + std::string(what));
  }
  Expected<std::optional<Monitor>, std::string> current_monitor(std::string_view label) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    GdkWindow* surface = gtk_widget_get_window(record->window);
    if (!surface) return std::optional<Monitor>();
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_display_get_default(), surface);
    if (!monitor) return std::optional<Monitor>();
    return std::optional<Monitor>(describe(monitor));
  }
  std::vector<Monitor> monitors() override {
    std::vector<Monitor> found;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return found;
    int count = gdk_display_get_n_monitors(display);
    for (int i = 0; i < count; ++i)
      if (GdkMonitor* monitor = gdk_display_get_monitor(display, i)) found.push_back(describe(monitor));
    return found;
  }
  std::vector<std::string> window_labels() override {
    std::vector<std::string> labels;
    for (const auto& [label, record] : windows_) labels.push_back(label);
    return labels;
  }

  Expected<void, std::string> emit(std::string_view label, std::string_view event,
                                   std::string_view payload_json) override {
    auto* record = find(label);
    if (!record) return unexpected(std::string("window not found"));
    std::string script = event_script(event, payload_json);
    webkit_web_view_evaluate_javascript(record->view, script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    return {};
  }

  void run_page_script(std::string_view label, const std::string& body, ScriptDone done) override {
    auto* record = find(label);
    if (!record) return done(false, "window not found");
    // The view keeps itself alive for the call; a view destroyed meanwhile
    // settles it with an error.
    webkit_web_view_call_async_javascript_function(
        record->view, body.c_str(), static_cast<gssize>(body.size()), nullptr, nullptr, nullptr, nullptr,
        &GtkBackend::page_script_settled, new ScriptDone(std::move(done)));
  }
  static void page_script_settled(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ScriptDone> done(static_cast<ScriptDone*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (!value) {
      std::string text = error && error->message ? error->message : "the script failed";
      g_clear_error(&error);
      return (*done)(false, std::move(text));
    }
    char* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
    std::string text = json ? json : "null";
    g_free(json);
    g_object_unref(value);
    (*done)(true, std::move(text));
  }

  // The tray icon, of the kind the desktop shows: a status icon in an
  // XEmbed notification area, its menu on a right click unless the icon's
  // settings ask for the left one too, and clicks handed to the icon's
  // handlers; or, for StatusNotifier hosts, an application indicator whose
  // menu starts with the click item, since those hosts report no clicks (a
  // middle click chooses that item too). Chosen when it is built, the kind
  // then follows the hosts that come and go (follow_tray_host).
  Expected<void, std::string> build_tray(TrayIconSpec spec) override {
    if (trays_.count(spec.id)) return unexpected("a tray icon " + spec.id + " already exists");
    auto tray = std::make_unique<GtkTray>();
    tray->backend = this;
    tray->spec = std::move(spec);
    tray->tooltip = tray->spec.tooltip;
    tray->png = tray->spec.png;
    GdkPixbuf* image = decode_png(tray->png);
    if (!image) return unexpected(std::string("the tray image is not a valid PNG"));
    g_object_unref(image);
    watch_tray_hosts();
    tray->menu = gtk_menu_new();
    g_object_ref_sink(tray->menu);
    g_signal_connect(tray->menu, "show", G_CALLBACK(&GtkBackend::on_tray_menu_shown), tray.get());
    g_signal_connect(tray->menu, "hide", G_CALLBACK(&GtkBackend::on_tray_menu_hidden), tray.get());
    if (tray->spec.click_item) tray->click_entry = add_tray_item(*tray, *tray->spec.click_item);
    for (const auto& item : tray->spec.menu) add_tray_item(*tray, item);
    gtk_widget_show_all(tray->menu);
    auto shown = choose_tray_host(tray_hosts_.x11_display, tray_hosts_.xembed_manager) == TrayHost::StatusIcon
                     ? show_status_icon(*tray)
                     : show_indicator(*tray);
    if (!shown) {
      forget_menu_items(*tray);
      g_signal_handlers_disconnect_by_data(tray->menu, tray.get());
      g_object_unref(tray->menu);
      return shown;
    }
    trays_.emplace(tray->spec.id, std::move(tray));
    return {};
  }
  Expected<void, std::string> set_tray_image(std::string_view id, std::string png) override {
    auto it = trays_.find(std::string(id));
    if (it == trays_.end()) return unexpected("no tray icon " + std::string(id));
    GtkTray& tray = *it->second;
    GdkPixbuf* image = decode_png(png);
    if (!image) return unexpected(std::string("the tray image is not a valid PNG"));
    Expected<void, std::string> done;
    if (tray.indicator) {
      done = show_indicator_image(tray, png);
    } else {
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      gtk_status_icon_set_from_pixbuf(tray.icon, image);
      G_GNUC_END_IGNORE_DEPRECATIONS
    }
    g_object_unref(image);
    if (done) tray.png = std::move(png);
    return done;
  }
  Expected<void, std::string> set_tray_menu_direction(std::string_view id, bool right_to_left) override {
    auto it = trays_.find(std::string(id));
    if (it == trays_.end()) return unexpected("no tray icon " + std::string(id));
    // The menu is a window of its own: the direction is set on it and on
    // every widget inside, down to the labels, whose alignment follows it.
    GtkTextDirection direction = right_to_left ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR;
    set_direction_within(it->second->menu, &direction);
    return {};
  }
  static void set_direction_within(GtkWidget* widget, gpointer direction) {
    gtk_widget_set_direction(widget, *static_cast<GtkTextDirection*>(direction));
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &set_direction_within, direction);
  }

  Expected<void, std::string> set_tray_tooltip(std::string_view id, std::string text) override {
    auto it = trays_.find(std::string(id));
    if (it == trays_.end()) return unexpected("no tray icon " + std::string(id));
    GtkTray& tray = *it->second;
    tray.tooltip = std::move(text);
    if (tray.indicator) {
      // Indicators have no tooltip: the title and the picture's description
      // carry the text instead.
      app_indicator_set_title(tray.indicator, tray.tooltip.c_str());
      app_indicator_set_icon_full(tray.indicator, tray.icon_name.c_str(), tray.tooltip.c_str());
      return {};
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_status_icon_set_title(tray.icon, tray.tooltip.c_str());
    G_GNUC_END_IGNORE_DEPRECATIONS
    show_status_icon_tooltip(tray);
    return {};
  }
  Expected<void, std::string> set_tray_tooltip_shown(std::string_view id, bool shown) override {
    auto it = trays_.find(std::string(id));
    if (it == trays_.end()) return unexpected("no tray icon " + std::string(id));
    GtkTray& tray = *it->second;
    if (tray.tooltip_shown == shown) return {};
    tray.tooltip_shown = shown;
    if (tray.icon) show_status_icon_tooltip(tray);
    return {};
  }
  Expected<void, std::string> set_menu_item_text(std::string_view item_id, std::string text) override {
    auto it = menu_items_.find(std::string(item_id));
    if (it == menu_items_.end()) return unexpected("no menu item " + std::string(item_id));
    gtk_menu_item_set_label(GTK_MENU_ITEM(it->second), text.c_str());
    return {};
  }

  // Runs on the calling thread, a worker: showing waits for the desktop's
  // notification service (being started, or hung), and the windows must
  // not wait with it. Nothing of it runs on the main thread
  // (desktop_notifications.hpp).
  Expected<void, std::string> notify(const std::string& title, const std::string& body) override {
    return notifications_.show(app_ ? app_->config().product_name : "Norvel", title, body);
  }

  // A message dialog without a parent: it stands on its own when no window
  // of the program shows (a Quit from the tray), above the others, and
  // reads in the direction of its language whatever the desktop's is.
  void ask(Question question, std::function<void(bool go)> answered) override {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
                                               "%s", question.heading.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", question.detail.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), question.title.c_str());
    enum Answer { kStay = 1, kGo = 2 };
    gtk_dialog_add_button(GTK_DIALOG(dialog), question.stay.c_str(), kStay);
    GtkWidget* go = gtk_dialog_add_button(GTK_DIALOG(dialog), question.go.c_str(), kGo);
    gtk_style_context_add_class(gtk_widget_get_style_context(go), "destructive-action");
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kStay);
    set_direction_within(dialog, question.right_to_left ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(dialog), FALSE);
    auto* asked = new AskedQuestion{this, dialog, std::move(answered)};
    questions_.push_back(asked);
    g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* shown, int response, gpointer data) {
                            auto* asked = static_cast<AskedQuestion*>(data);
                            auto answer = std::move(asked->answered);
                            asked->answered = nullptr;
                            std::erase(asked->backend->questions_, asked);
                            gtk_widget_destroy(GTK_WIDGET(shown));
                            if (answer) answer(response == kGo);
                          }),
                          asked,
                          +[](gpointer data, GClosure*) { delete static_cast<AskedQuestion*>(data); },
                          GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(dialog));
  }
  void withdraw_questions() override {
    // Taken from the list first: destroying a dialog frees its record.
    const auto shown = std::exchange(questions_, {});
    for (auto* asked : shown) {
      asked->answered = nullptr;
      gtk_widget_destroy(asked->dialog);
    }
  }
  static void set_direction_within(GtkWidget* widget, GtkTextDirection direction) {
    gtk_widget_set_direction(widget, direction);
    if (GTK_IS_CONTAINER(widget))
      gtk_container_forall(GTK_CONTAINER(widget), +[](GtkWidget* child, gpointer data) {
        set_direction_within(child, static_cast<GtkTextDirection>(GPOINTER_TO_INT(data)));
      }, GINT_TO_POINTER(direction));
  }

  void save_dialog(std::string suggested_name, std::vector<DialogFilter> filters,
                   std::function<void(std::optional<std::filesystem::path>)> done) override {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, suggested_name.c_str());
    for (const auto& filter : filters) {
      GtkFileFilter* gtk_filter = gtk_file_filter_new();
      gtk_file_filter_set_name(gtk_filter, filter.label.c_str());
      for (const auto& extension : filter.extensions)
        gtk_file_filter_add_pattern(gtk_filter, ("*." + extension).c_str());
      gtk_file_chooser_add_filter(chooser, gtk_filter);
    }
    auto* callback = new std::function<void(std::optional<std::filesystem::path>)>(std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkNativeDialog* native, int response,
                                                        gpointer data) {
                       auto* finish =
                           static_cast<std::function<void(std::optional<std::filesystem::path>)>*>(data);
                       std::optional<std::filesystem::path> chosen;
                       if (response == GTK_RESPONSE_ACCEPT) {
                         if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native))) {
                           chosen = std::filesystem::path(name);
                           g_free(name);
                         }
                       }
                       (*finish)(std::move(chosen));
                       delete finish;
                       g_object_unref(native);
                     }),
                     callback);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  }

  std::chrono::steady_clock::time_point monotonic_now() override {
    return std::chrono::steady_clock::now();
  }
  LocalDateTime local_now() override {
    if (local_clock_) return local_clock_();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDateTime{static_cast<std::int32_t>(local.tm_year) + 1900,
                         static_cast<std::uint8_t>(local.tm_mon + 1),
                         static_cast<std::uint8_t>(local.tm_mday),
                         static_cast<std::uint8_t>(local.tm_hour),
                         static_cast<std::uint8_t>(local.tm_min),
                         static_cast<std::uint8_t>(std::min(local.tm_sec, 59))};
  }

 private:
  GtkWindowRecord* find(std::string_view label) {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }

  static Monitor describe(GdkMonitor* monitor) {
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    const char* model = gdk_monitor_get_model(monitor);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    return Monitor{model ? model : "", {to_physical(area.x, scale), to_physical(area.y, scale)},
                   {static_cast<std::uint32_t>(std::max(to_physical(area.width, scale), 0)),
                    static_cast<std::uint32_t>(std::max(to_physical(area.height, scale), 0))},
                   static_cast<double>(scale)};
  }

  // Printing starts with the paper of the page's own print style: WebKit
  // does not hand its @page rule to GTK's print, which would otherwise start
  // on the printer's default paper.
  struct PrintRequest {
    GtkBackend* backend;
    std::string label;
  };
  void ask_print_style(const std::string& label) {
    auto* record = find(label);
    if (!record) return;
    webkit_web_view_evaluate_javascript(record->view, kPagePrintStyleScript, -1, nullptr, nullptr, nullptr,
                                        &GtkBackend::on_print_style, new PrintRequest{this, label});
  }
  static void on_print_style(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PrintRequest> request(static_cast<PrintRequest*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    std::string style;
    if (value && jsc_value_is_string(value)) {
      char* text = jsc_value_to_string(value);
      style = text;
      g_free(text);
    }
    if (value) g_object_unref(value);
    g_clear_error(&error);  // a page without an answer prints on the printer's default paper
    const std::size_t line = style.find('\n');
    const std::string_view size = std::string_view(style).substr(0, line);
    const std::string_view margin =
        line == std::string::npos ? std::string_view() : std::string_view(style).substr(line + 1);
    request->backend->print(request->label, print_paper_from_css(size, margin));
  }
  // GTK's print dialog for a window's page, started on the paper of the
  // page's print style and on the printer and choices of the last print.
  // The dialog is WebKit's own, run here so that its answer can be mended
  // before the page is drawn: the chosen sheet is handed to WebKit upright
  // (upright_sheet), since WebKit draws the page of a landscape sheet off
  // the sheet for most printers.
  void print(const std::string& label, const PrintPaper& paper) {
    auto* record = find(label);
    if (!record) return;
    if (print_dialog_) {  // one print at a time
      gtk_window_present(GTK_WINDOW(print_dialog_));
      return;
    }
    GtkPageSetup* setup = gtk_page_setup_new();
    if (!paper.paper.empty()) {
      GtkPaperSize* size = gtk_paper_size_new(paper.paper.c_str());
      gtk_page_setup_set_paper_size_and_default_margins(setup, size);
      gtk_paper_size_free(size);
    }
    if (paper.landscape)
      gtk_page_setup_set_orientation(setup, *paper.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                             : GTK_PAGE_ORIENTATION_PORTRAIT);
    if (paper.margin_mm) {
      gtk_page_setup_set_top_margin(setup, *paper.margin_mm, GTK_UNIT_MM);
      gtk_page_setup_set_bottom_margin(setup, *paper.margin_mm, GTK_UNIT_MM);
      gtk_page_setup_set_left_margin(setup, *paper.margin_mm, GTK_UNIT_MM);
      gtk_page_setup_set_right_margin(setup, *paper.margin_mm, GTK_UNIT_MM);
    }
    GtkWidget* dialog = print_dialog_ = gtk_print_unix_dialog_new(nullptr, GTK_WINDOW(record->window));
    auto* print_dialog = GTK_PRINT_UNIX_DIALOG(dialog);
    // What WebKit does itself on any printer, as its own dialog offers.
    gtk_print_unix_dialog_set_manual_capabilities(
        print_dialog, static_cast<GtkPrintCapabilities>(
                          GTK_PRINT_CAPABILITY_NUMBER_UP | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT |
                          GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_REVERSE |
                          GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                          GTK_PRINT_CAPABILITY_SCALE));
    // Never without settings: GTK's file printer fails on none.
    GtkPrintSettings* settings =
        last_print_settings_ ? gtk_print_settings_copy(last_print_settings_) : gtk_print_settings_new();
    gtk_print_unix_dialog_set_settings(print_dialog, settings);
    g_object_unref(settings);
    gtk_print_unix_dialog_set_page_setup(print_dialog, setup);
    g_object_unref(setup);
    gtk_print_unix_dialog_set_embed_page_setup(print_dialog, TRUE);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                       static_cast<GtkBackend*>(data)->print_dialog_ = nullptr;
                     }), this);
    g_signal_connect_data(dialog, "response", G_CALLBACK(&GtkBackend::on_print_dialog_response),
                          new PrintRequest{this, label},
                          +[](gpointer data, GClosure*) { delete static_cast<PrintRequest*>(data); },
                          GConnectFlags(0));
    gtk_widget_show(dialog);
  }
  static void on_print_dialog_response(GtkDialog* dialog, int response, gpointer data) {
    auto* request = static_cast<PrintRequest*>(data);
    if (response == GTK_RESPONSE_OK) {
      auto* print_dialog = GTK_PRINT_UNIX_DIALOG(dialog);
      GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(print_dialog);
      GtkPageSetup* setup = upright_page_setup(gtk_print_unix_dialog_get_page_setup(print_dialog));
      GtkBackend* self = request->backend;
      if (self->last_print_settings_) g_object_unref(self->last_print_settings_);
      self->last_print_settings_ = GTK_PRINT_SETTINGS(g_object_ref(settings));
      self->print_page(request->label, settings, setup);
      g_object_unref(setup);
      g_object_unref(settings);
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));  // frees the request with the handler
  }
  // A copy of `chosen` whose sheet is upright (upright_sheet); the margins
  // stay where they were on the page as the reader sees it.
  static GtkPageSetup* upright_page_setup(GtkPageSetup* chosen) {
    GtkPageSetup* setup = gtk_page_setup_copy(chosen);
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(chosen);
    const Sheet sheet{gtk_paper_size_get_width(paper, GTK_UNIT_MM), gtk_paper_size_get_height(paper, GTK_UNIT_MM),
                      sheet_turn(gtk_page_setup_get_orientation(chosen))};
    const Sheet drawn = upright_sheet(sheet);
    if (drawn == sheet) return setup;
    const std::string name = std::string(gtk_paper_size_get_name(paper)) + "_upright";
    GtkPaperSize* upright = gtk_paper_size_new_custom(name.c_str(), gtk_paper_size_get_display_name(paper),
                                                      drawn.width_mm, drawn.height_mm, GTK_UNIT_MM);
    gtk_page_setup_set_paper_size(setup, upright);  // keeps the margins
    gtk_paper_size_free(upright);
    gtk_page_setup_set_orientation(setup, drawn.turn == SheetTurn::reverse_portrait
                                              ? GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT
                                              : GTK_PAGE_ORIENTATION_PORTRAIT);
    return setup;
  }
  static SheetTurn sheet_turn(GtkPageOrientation orientation) {
    switch (orientation) {
      case GTK_PAGE_ORIENTATION_LANDSCAPE: return SheetTurn::landscape;
      case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT: return SheetTurn::reverse_portrait;
      case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE: return SheetTurn::reverse_landscape;
      case GTK_PAGE_ORIENTATION_PORTRAIT: break;
    }
    return SheetTurn::portrait;
  }
  // Draws the window's page for the printer named in `settings`.
  void print_page(const std::string& label, GtkPrintSettings* settings, GtkPageSetup* setup) {
    auto* record = find(label);
    if (!record) return;  // closed while the dialog was open
    WebKitPrintOperation* print = webkit_print_operation_new(record->view);
    webkit_print_operation_set_print_settings(print, settings);
    webkit_print_operation_set_page_setup(print, setup);
    g_signal_connect(print, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer) {
                       g_warning("printing failed: %s", error && error->message ? error->message : "?");
                     }), nullptr);
    webkit_print_operation_print(print);
    g_object_unref(print);  // WebKit holds it until the pages are printed
  }

  // The page's background in its theme; "system" asks the desktop's theme
  // as WebKitGTK does for the page's colour-scheme preference.
  GdkRGBA page_colour() const {
    const PageBackground background = page_background_.value_or(PageBackground{});
    const bool dark = background.theme == PageTheme::dark ||
                      (background.theme == PageTheme::system && desktop_prefers_dark());
    const std::uint32_t rgb = dark ? background.dark : background.light;
    return GdkRGBA{double((rgb >> 16) & 0xff) / 255.0, double((rgb >> 8) & 0xff) / 255.0,
                   double(rgb & 0xff) / 255.0, 1.0};
  }
  static bool desktop_prefers_dark() {
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings) return false;
    gboolean prefer_dark = FALSE;
    gchar* theme = nullptr;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme, nullptr);
    const bool dark = prefer_dark || (theme && (g_str_has_suffix(theme, "-dark") || g_str_has_suffix(theme, ":dark")));
    g_free(theme);
    return dark;
  }

  void apply_page_languages() {
    if (!context_ || page_languages_.empty()) return;
    std::vector<const gchar*> list;
    for (const auto& language : page_languages_) list.push_back(language.c_str());
    list.push_back(nullptr);
    webkit_web_context_set_preferred_languages(context_, list.data());
  }

  // One web context for every window: one origin, one persistent storage
  // under the app-data folder, so local storage survives restarts and both
  // windows share it.
  void make_context(App& app) {
    WebKitWebsiteDataManager* data = nullptr;
    if (auto folder = app_data_dir_for(app.config().identifier)) {
      // Made private here, before WebKit makes anything in them: the web
      // view's storage holds the user's settings and personal events.
      auto base = (*folder / "webview").string();
      auto cache = (*folder / "webview" / "cache").string();
      make_private_folder(base);
      make_private_folder(cache);
      data = webkit_website_data_manager_new("base-data-directory", base.c_str(),
                                             "base-cache-directory", cache.c_str(), nullptr);
    } else {
      data = webkit_website_data_manager_new_ephemeral();
    }
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    // Every page is served from the embedded table in memory: a cache of
    // pages and resources would hold second copies.
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(context_, kScheme, &GtkBackend::on_scheme_request, this,
                                           nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    apply_page_languages();
  }

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto answer = serve_asset(self->app_->assets(), self->app_->config().content_security_policy,
                              path ? path : "/");
    if (!answer) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    auto size = static_cast<gint64>(answer->bytes.size());
    // The stream reads the decompressed buffer itself, not a copy of it.
    auto* body = new std::string(std::move(answer->bytes));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); },
        body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    webkit_uri_scheme_response_set_content_type(response, answer->mime_type.c_str());
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", answer->mime_type.c_str());
    if (answer->content_security_policy)
      soup_message_headers_append(headers, "Content-Security-Policy",
                                  answer->content_security_policy->c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    self->release_heap_when_quiet();
  }

  // A page load asks for dozens of files in a burst; once none has been
  // asked for a few seconds, the buffers they were decompressed into are
  // freed and their pages go back to the system.
  void release_heap_when_quiet() {
    if (heap_release_source_ != 0) g_source_remove(heap_release_source_);
    heap_release_source_ = g_timeout_add_seconds(
        kHeapReleaseQuietSeconds,
        [](gpointer data) {
          auto* self = static_cast<GtkBackend*>(data);
          self->heap_release_source_ = 0;
          release_freed_heap();
          self->release_embedded_pages();
          return G_SOURCE_REMOVE;
        },
        this);
  }

  // The embedded files were read for the burst (the page's compressed files)
  // or at start-up (the built-in event data, which the reminder service
  // builds its set from); the pages read go back until they are read again.
  void release_embedded_pages() {
    for (const EmbeddedFile& file : app_->assets().files) release_read_only_pages(file.brotli);
    const std::string_view events = kavra::builtin_events_text();
    release_read_only_pages(std::span(reinterpret_cast<const unsigned char*>(events.data()), events.size()));
  }

  // A web process that crashed or was ended for memory leaves its window
  // blank until the page is loaded again in a new one; the page's state
  // lives in its storage and in the shell, so a reload of the same address
  // brings the user back to where they were.
  static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                        gpointer data) {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    auto* record = static_cast<GtkWindowRecord*>(data);
    if (!record->reloads.take(ReloadBudget::Clock::now())) {
      g_warning("the page of window \"%s\" keeps ending its web process; not reloading it again",
                record->label.c_str());
      return;
    }
    g_message("the web process of window \"%s\" ended; loading its page again", record->label.c_str());
    webkit_web_view_reload(view);
  }

  // PageReadiness: a window is shown when its page is ready, never as an
  // empty panel while the page loads. The page is ready once the document
  // carries "data-hydrated" (mounted, its data in or failed), checked every
  // kReadinessPollMs from the end of the load while a show waits for it
  // (and never otherwise, so as not to slow other pages' start); a page
  // that never gets there is shown anyway after kShowAnywayMs, so that its
  // error is seen. Once ready, a page stays ready until its next load.
  static constexpr guint kReadinessPollMs = 20;
  static constexpr guint kShowAnywayMs = 5000;

  void show_when_ready(GtkWindowRecord& record) {
    if (record.page_ready) {
      show_and_present(record);
      return;
    }
    if (record.show_when_ready) return;
    record.show_when_ready = true;
    if (record.readiness_source == 0)
      record.readiness_source = g_timeout_add(kShowAnywayMs, &GtkBackend::on_show_anyway, &record);
    if (record.load_finished && !record.asking) {
      record.readiness_checks = 0;
      ask_page_ready(&record);
    }
  }
  static void show_and_present(GtkWindowRecord& record) {
    record.show_when_ready = false;
    gtk_widget_show(record.window);
    gtk_window_present(GTK_WINDOW(record.window));
  }
  static void stop_readiness_source(GtkWindowRecord& record) {
    if (record.readiness_source != 0) g_source_remove(record.readiness_source);
    record.readiness_source = 0;
  }
  static gboolean on_show_anyway(gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    record->readiness_source = 0;
    if (record->show_when_ready) show_and_present(*record);
    return G_SOURCE_REMOVE;
  }
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    if (event == WEBKIT_LOAD_STARTED) record->page_ready = record->load_finished = false;
    if (event != WEBKIT_LOAD_FINISHED) return;
    record->load_finished = true;
    if (record->show_when_ready && !record->asking) {
      record->readiness_checks = 0;
      ask_page_ready(record);
    }
  }
  static void ask_page_ready(GtkWindowRecord* record) {
    static constexpr char kReady[] = "document.documentElement.hasAttribute('data-hydrated')";
    record->asking = true;
    // The answer may come after the window is gone: it carries the label,
    // and the record is looked up again.
    webkit_web_view_evaluate_javascript(record->view, kReady, -1, nullptr, nullptr, nullptr,
                                        &GtkBackend::on_page_ready_answer,
                                        new std::pair<GtkBackend*, std::string>(record->backend, record->label));
  }
  static void on_page_ready_answer(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::pair<GtkBackend*, std::string>> asked(static_cast<std::pair<GtkBackend*, std::string>*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    const bool ready = value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
    if (value) g_object_unref(value);
    g_clear_error(&error);
    auto* record = asked->first->find(asked->second);
    if (!record || record->view != WEBKIT_WEB_VIEW(view)) return;
    if (!ready) {
      // Not for ever: after the fallback's time the window is shown anyway.
      if (!record->show_when_ready || ++record->readiness_checks > int(kShowAnywayMs / kReadinessPollMs)) {
        record->asking = false;
        return;
      }
      g_timeout_add(kReadinessPollMs, [](gpointer again) {
        std::unique_ptr<std::pair<GtkBackend*, std::string>> later(static_cast<std::pair<GtkBackend*, std::string>*>(again));
        if (auto* still = later->first->find(later->second)) {
          if (still->show_when_ready) ask_page_ready(still);
          else still->asking = false;
        }
        return G_SOURCE_REMOVE;
      }, asked.release());
      return;
    }
    record->asking = false;
    record->page_ready = true;
    if (record->show_when_ready) {
      stop_readiness_source(*record);
      show_and_present(*record);
    }
  }

  // Navigation stays on our own pages, in every frame; new windows are
  // never opened by a page.
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
      WebKitURIRequest* target = webkit_navigation_action_get_request(action);
      if (!is_own_page(webkit_uri_request_get_uri(target))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
    }
    return FALSE;
  }

  static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    if (!is_own_page(webkit_web_view_get_uri(record->view))) {
      webkit_script_message_reply_return_error_message(
          reply, "commands are accepted only from the application's own pages");
      return TRUE;
    }
    // Every byte of the text, NULs included: a C string would end at the
    // first NUL and hand on only what comes before it.
    auto property = [value](const char* key) -> std::optional<std::string> {
      JSCValue* member = jsc_value_object_get_property(value, key);
      std::optional<std::string> text;
      if (member && jsc_value_is_string(member)) {
        GBytes* bytes = jsc_value_to_string_as_bytes(member);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        text = std::string(data ? data : "", size);
        g_bytes_unref(bytes);
      }
      if (member) g_object_unref(member);
      return text;
    };
    if (!jsc_value_is_object(value)) {
      webkit_script_message_reply_return_error_message(reply, "malformed command message");
      return TRUE;
    }
    auto name = property("cmd");
    if (!name) {
      webkit_script_message_reply_return_error_message(reply, "malformed command message");
      return TRUE;
    }
    CommandRequest request;
    request.name = std::move(*name);
    request.json_args = property("args");
    if (!request.json_args) request.raw_bytes = property("raw").value_or("");
    request.window = record->label;

    JSCContext* context = jsc_value_get_context(value);
    g_object_ref(context);
    webkit_script_message_reply_ref(reply);
    GtkBackend* backend = record->backend;
    request.responder = Responder([backend, context, reply](bool ok, std::string text) {
      auto answer = [context, reply, ok, text = std::move(text)] {
        if (ok) {
          // The page parses the JSON text itself, so any value crosses as
          // exactly the text the command wrote.
          JSCValue* result = jsc_value_new_string(context, text.c_str());
          webkit_script_message_reply_return_value(reply, result);
          g_object_unref(result);
        } else {
          webkit_script_message_reply_return_error_message(reply, text.c_str());
        }
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
      };
      if (backend->on_main_thread()) answer();
      else backend->post(std::move(answer));  // the loop has ended when this fails
    });
    record->app->deliver_command(std::move(request));
    return TRUE;
  }

  // The status icon's tooltip, or none while it is not to be shown: a
  // tooltip set to none also hides the one that stands there now.
  static void show_status_icon_tooltip(GtkTray& tray) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool shown = tray.tooltip_shown && !tray.menu_open;
    gtk_status_icon_set_tooltip_text(tray.icon, shown ? tooltip_lines(tray.tooltip).c_str() : nullptr);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }

  // Shows the tray as a status icon: the day image, the tooltip, and the
  // clicks handed to the icon's handlers; the menu without the click item.
  Expected<void, std::string> show_status_icon(GtkTray& tray) {
    GdkPixbuf* image = decode_png(tray.png);
    if (!image) return unexpected(std::string("the tray image is not a valid PNG"));
    if (tray.click_entry) gtk_widget_hide(tray.click_entry);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    tray.icon = gtk_status_icon_new_from_pixbuf(image);
    gtk_status_icon_set_title(tray.icon, tray.tooltip.c_str());
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(image);
    show_status_icon_tooltip(tray);
    g_signal_connect(tray.icon, "button-press-event", G_CALLBACK(&GtkBackend::on_tray_button), &tray);
    g_signal_connect(tray.icon, "button-release-event", G_CALLBACK(&GtkBackend::on_tray_release), &tray);
    return {};
  }

  // Shows the tray as an application indicator: the title and picture
  // description carry the tooltip, the click item leads the menu.
  Expected<void, std::string> show_indicator(GtkTray& tray) {
    // The library is loaded on first use: no type of ours derives from it
    // where it cannot be.
    if (app_indicator_get_type() == G_TYPE_INVALID)
      return unexpected(std::string("the tray indicator library is not available"));
    const std::string indicator_id = app_ ? app_->config().identifier : std::string("norvel");
    tray.indicator = APP_INDICATOR(g_object_new(hosted_indicator_get_type(), "id", indicator_id.c_str(),
                                                "category", "ApplicationStatus", "icon-name", "", nullptr));
    app_indicator_set_title(tray.indicator, tray.tooltip.c_str());
    if (!show_indicator_image(tray, tray.png)) {
      // No file for the day image (a full or read-only runtime folder):
      // a calendar from the icon theme keeps the tray, and the program, up.
      tray.icon_name = "x-office-calendar";
      app_indicator_set_icon_full(tray.indicator, tray.icon_name.c_str(), tray.tooltip.c_str());
    }
    if (tray.click_entry) gtk_widget_show(tray.click_entry);
    app_indicator_set_menu(tray.indicator, GTK_MENU(tray.menu));
    if (tray.click_entry) app_indicator_set_secondary_activate_target(tray.indicator, tray.click_entry);
    app_indicator_set_status(tray.indicator, APP_INDICATOR_STATUS_ACTIVE);
    return {};
  }

  // Takes the tray's icon, of either kind, off the desktop.
  static void drop_tray_icon(GtkTray& tray) {
    if (tray.icon) {
      g_signal_handlers_disconnect_by_data(tray.icon, &tray);
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      gtk_status_icon_set_visible(tray.icon, FALSE);
      G_GNUC_END_IGNORE_DEPRECATIONS
      g_object_unref(tray.icon);
      tray.icon = nullptr;
    }
    if (tray.indicator) {
      // Calls on the bus may hold the indicator a while yet: passive, no
      // host shows it meanwhile.
      app_indicator_set_status(tray.indicator, APP_INDICATOR_STATUS_PASSIVE);
      g_object_unref(tray.indicator);
      tray.indicator = nullptr;
    }
  }

  void forget_menu_items(const GtkTray& tray) {
    if (tray.click_entry) menu_items_.erase(tray.spec.click_item->id);
    for (const auto& item : tray.spec.menu) menu_items_.erase(item.id);
  }

  // Watches the hosts a tray icon can live in, once: the XEmbed manager's
  // selection through its owner-change notices (X11 only), and the
  // StatusNotifier watcher's name on the session bus.
  void watch_tray_hosts() {
    if (watching_tray_hosts_) return;
    watching_tray_hosts_ = true;
    GdkDisplay* display = gdk_display_get_default();
    tray_hosts_.x11_display = display && GDK_IS_X11_DISPLAY(display);
    if (tray_hosts_.x11_display) {
      const std::string selection = xembed_tray_selection(GDK_DISPLAY_XDISPLAY(display));
      GtkClipboard* manager = gtk_clipboard_get_for_display(display, gdk_atom_intern(selection.c_str(), FALSE));
      g_signal_connect(manager, "owner-change", G_CALLBACK(&GtkBackend::on_tray_manager_change), this);
    }
    // Asked once the notices are asked for (the clipboard did so): a tray
    // manager that starts in between is then noticed, not missed.
    tray_hosts_.xembed_manager = xembed_tray_manager_owned(display);
    watcher_watch_ = g_bus_watch_name(G_BUS_TYPE_SESSION, kNotifierWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                      &GtkBackend::on_watcher_appeared, &GtkBackend::on_watcher_vanished,
                                      this, nullptr);
  }
  static void on_tray_manager_change(GtkClipboard*, GdkEvent*, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    // The notice says how the owner changed; who owns it now is asked.
    self->tray_hosts_.xembed_manager = xembed_tray_manager_owned(gdk_display_get_default());
    self->follow_tray_hosts();
  }
  static void on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    self->tray_hosts_.notifier_watcher = true;
    self->follow_tray_hosts();
  }
  static void on_watcher_vanished(GDBusConnection*, const gchar*, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    self->tray_hosts_.notifier_watcher = false;
    self->follow_tray_hosts();
  }
  // Moves every tray icon to the kind the hosts now show, the old icon
  // gone before the new one is built, so that never two stand together.
  void follow_tray_hosts() {
    for (auto& [id, tray] : trays_) {
      const TrayHost shown = tray->icon ? TrayHost::StatusIcon : TrayHost::Indicator;
      const TrayHost next = follow_tray_host(shown, tray_hosts_);
      if (next == shown) continue;
      drop_tray_icon(*tray);
      auto moved = next == TrayHost::StatusIcon ? show_status_icon(*tray) : show_indicator(*tray);
      if (moved) continue;
      g_warning("the tray icon stays as it was: %s", moved.error().c_str());
      (void)(shown == TrayHost::StatusIcon ? show_status_icon(*tray) : show_indicator(*tray));
    }
  }

  GtkWidget* add_tray_item(GtkTray& tray, const MenuItemSpec& item) {
    GtkWidget* entry = gtk_menu_item_new_with_label(item.text.c_str());
    gtk_widget_set_sensitive(entry, item.enabled);
    g_object_set_data_full(G_OBJECT(entry), "norvel-id", g_strdup(item.id.c_str()), g_free);
    g_signal_connect(entry, "activate", G_CALLBACK(&GtkBackend::on_tray_item), &tray);
    gtk_menu_shell_append(GTK_MENU_SHELL(tray.menu), entry);
    menu_items_[item.id] = entry;
    return entry;
  }

  // Indicator hosts load the picture by name from a folder: a private file
  // in the user's runtime folder (GLib falls back on the cache folder).
  Expected<void, std::string> show_indicator_image(GtkTray& tray, const std::string& png) {
    const std::string folder_name = (app_ ? app_->config().identifier : std::string("norvel")) + "-tray";
    auto file = write_private_icon(std::filesystem::path(g_get_user_runtime_dir()) / folder_name, png);
    if (!file) return unexpected(file.error());
    tray.icon_name = file->stem().string();
    app_indicator_set_icon_theme_path(tray.indicator, file->parent_path().c_str());
    app_indicator_set_icon_full(tray.indicator, tray.icon_name.c_str(), tray.tooltip.c_str());
    return {};
  }

  static void on_tray_item(GtkMenuItem* item, gpointer data) {
    auto* tray = static_cast<GtkTray*>(data);
    const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "norvel-id"));
    if (id) deliver_tray_menu_choice(tray->spec, id, pointer_position());
  }

  static gboolean on_tray_button(GtkStatusIcon*, GdkEventButton* event, gpointer data) {
    auto* tray = static_cast<GtkTray*>(data);
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_2BUTTON_PRESS) return FALSE;
    TrayClick click = event->type == GDK_2BUTTON_PRESS ? TrayClick::Double
                      : event->button == 3             ? TrayClick::Right
                      : event->button == 2             ? TrayClick::Middle
                                                       : TrayClick::Left;
    bool opens_menu = click == TrayClick::Right || (click == TrayClick::Left && tray->spec.menu_on_left_click);
    if (opens_menu) gtk_menu_popup_at_pointer(GTK_MENU(tray->menu), reinterpret_cast<GdkEvent*>(event));
    // A left click counts when the button comes up (on_tray_release).
    if (click == TrayClick::Left) return TRUE;
    if (tray->spec.on_icon)
      tray->spec.on_icon(click, event_position(event));
    return TRUE;
  }

  static void on_tray_menu_shown(GtkWidget*, gpointer data) {
    auto* tray = static_cast<GtkTray*>(data);
    tray->menu_open = true;
    if (tray->icon) show_status_icon_tooltip(*tray);
  }
  static void on_tray_menu_hidden(GtkWidget*, gpointer data) {
    auto* tray = static_cast<GtkTray*>(data);
    tray->menu_open = false;
    if (tray->icon) show_status_icon_tooltip(*tray);
  }

  static gboolean on_tray_release(GtkStatusIcon*, GdkEventButton* event, gpointer data) {
    auto* tray = static_cast<GtkTray*>(data);
    if (event->type != GDK_BUTTON_RELEASE || event->button != 1) return FALSE;
    if (tray->spec.on_icon)
      tray->spec.on_icon(TrayClick::Left, event_position(event));
    return TRUE;
  }

  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    if (event->keyval != GDK_KEY_Escape || modifiers != 0) return FALSE;
    return record->app->escape_pressed(record->label) ? TRUE : FALSE;
  }

  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    record->app->focus_lost(record->label);
    return FALSE;
  }

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    // The shell may keep the window (hide it) instead of closing it.
    return record->app->close_requested(record->label) ? FALSE : TRUE;
  }

  static void on_destroy(GtkWidget*, gpointer data) {
    auto* record = static_cast<GtkWindowRecord*>(data);
    GtkBackend* self = record->backend;
    std::string label = record->label;
    // The view is destroyed after its window and may still report its web
    // process ending: not to a record that is gone.
    g_signal_handlers_disconnect_by_data(record->view, record);
    stop_readiness_source(*record);
    self->windows_.erase(label);  // frees the record
    // The program ends with its last window, as a Quit ends it.
    if (self->windows_.empty() && self->trays_.empty()) {
      if (self->app_) self->app_->quit_requested();
      else self->exit(0);
    }
    else self->release_heap_when_quiet();  // what the window's widgets held
  }

  std::thread::id main_thread_;
  // Set only by a test build that fixes the local date and time.
  const std::function<LocalDateTime()> local_clock_;
  DesktopNotifications notifications_;
  // The questions shown, each until it is answered or withdrawn; a record
  // lives as long as its dialog's "response" handler.
  struct AskedQuestion {
    GtkBackend* backend;
    GtkWidget* dialog;
    std::function<void(bool)> answered;
  };
  std::vector<AskedQuestion*> questions_;
  static gboolean run_next_job(gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    std::function<void()> job;
    {
      std::lock_guard lock(self->jobs_mutex_);
      if (self->jobs_.empty()) {
        self->jobs_source_ = 0;
        return G_SOURCE_REMOVE;
      }
      job = std::move(self->jobs_.front());
      self->jobs_.pop_front();
    }
    job();
    return G_SOURCE_CONTINUE;
  }

  std::mutex jobs_mutex_;
  std::deque<std::function<void()>> jobs_;  // under jobs_mutex_, as are the two below
  guint jobs_source_ = 0;                   // the idle source that runs them, 0 when none
  static constexpr guint kHeapReleaseQuietSeconds = 3;
  guint heap_release_source_ = 0;  // the pending release after served files, 0 when none
  bool jobs_stopped_ = false;
  bool quitting_ = false;
  int exit_code_ = 0;
  App* app_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  std::vector<std::string> page_languages_;       // none set: the system's
  std::optional<PageBackground> page_background_;  // none set: the toolkit's own
  GtkCssProvider* page_window_css_ = nullptr;      // the background of the page windows, once set
  GtkWidget* print_dialog_ = nullptr;                // while it is open
  GtkPrintSettings* last_print_settings_ = nullptr;  // the last print's choices, none before
  std::map<std::string, std::unique_ptr<GtkWindowRecord>> windows_;
  std::map<std::string, std::unique_ptr<GtkTray>> trays_;
  TrayHosts tray_hosts_;  // as last seen, once watched
  bool watching_tray_hosts_ = false;
  guint watcher_watch_ = 0;  // the watch on the StatusNotifier watcher's name, 0 when none
  std::map<std::string, GtkWidget*> menu_items_;
};

}  // namespace

std::unique_ptr<Backend> make_gtk_backend(int* argc, char*** argv,
                                          std::function<LocalDateTime()> local_clock) {
  return std::make_unique<GtkBackend>(argc, argv, std::move(local_clock));
}

}  // namespace norvel
