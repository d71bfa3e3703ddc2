// The shell's window framework: everything the native shell needs of the
// desktop (application handle, application-wide states, named locks, the
// main thread and a task runner, clocks, windows with their webviews, the
// page's command channel and events, the tray, the save dialog, the
// embedded page and the app-data folder), behind one interface.
//
// Two backends implement it: GTK 3 + WebKitGTK 4.1 (the real program) and a
// fake one in which the whole shell runs headless in unit tests. The shell
// sees only this header.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kavra/expected.hpp"

namespace norvel {

using kavra::Expected;
using kavra::unexpected;

// ---------------------------------------------------------------------------
// Fatal stops.

// Writes `message` and a line break to standard error and ends the process
// with exit code 101, the code of a program that stopped on a broken
// invariant. Used for poisoned locks and missing application-wide states.
[[noreturn]] void fatal(std::string_view message);

// ---------------------------------------------------------------------------
// Named mutexes. A lock is poisoned when an exception leaves the scope of its
// guard; the poisoning is never cleared, and every later lock() stops the
// program with the lock's name, so no thread goes on with a half-changed
// value.

template <class T>
class NamedMutex {
 public:
  class Guard {
   public:
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() {
      if (std::uncaught_exceptions() > exceptions_at_lock_) owner_->poisoned_ = true;
    }
    T& operator*() { return owner_->value_; }
    T* operator->() { return &owner_->value_; }

   private:
    friend class NamedMutex;
    explicit Guard(NamedMutex& owner)
        : owner_(&owner), lock_(owner.mutex_), exceptions_at_lock_(std::uncaught_exceptions()) {
      if (owner_->poisoned_) fatal(owner_->name_);
    }
    NamedMutex* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_at_lock_;
  };

  template <class... Args>
  explicit NamedMutex(std::string name, Args&&... args)
      : name_(std::move(name)), value_(std::forward<Args>(args)...) {}

  Guard lock() { return Guard(*this); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::mutex mutex_;
  bool poisoned_ = false;  // written and read only under mutex_
  T value_;
};

// ---------------------------------------------------------------------------
// Configuration of the application (a constant record, built once at start).

struct WindowConfig {
  std::string label;
  bool create = false;  // created by the framework at start-up
  std::string url;      // page path inside the embedded files
  std::string title;
  double width = 800, height = 600;
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<double> x, y;
  bool center = false;
  bool visible = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool decorations = true;
  bool focus = true, focusable = true;
  bool shadow = true;
  bool drag_drop_enabled = true;
  bool fullscreen = false, maximized = false, transparent = false;
  bool always_on_top = false, always_on_bottom = false, visible_on_all_workspaces = false;
  bool skip_taskbar = false, content_protected = false;
  bool incognito = false;
  bool use_https_scheme = false;
  bool zoom_hotkeys_enabled = false;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;
  std::string pubkey;
  std::string windows_install_mode;
};

// A grant of one plug-in command to a window, with an optional URL scope.
struct PermissionGrant {
  std::string window;
  std::string command;  // "plugin:command"
  std::vector<std::string> scope;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string short_name;
  std::string description;
  std::string dev_url;
  std::vector<WindowConfig> windows;
  // The content security policy served with every HTML document; the
  // embedded files' script hashes are added to its script-src.
  std::string content_security_policy;
  UpdaterConfig updater;
  std::vector<PermissionGrant> permissions;
};

// ---------------------------------------------------------------------------
// The embedded page: files keyed by absolute path, each one brotli stream,
// with the hashes that the content security policy allows.

struct EmbeddedFile {
  std::string_view path;  // "/index.html"
  std::span<const unsigned char> brotli;
  std::size_t size = 0;  // uncompressed size, checked on decompression
};

struct DocumentHashes {
  std::string_view path;
  std::span<const std::string_view> hashes;
};

struct EmbeddedAssets {
  std::span<const EmbeddedFile> files;          // sorted by path
  std::span<const std::string_view> script_hashes;  // "'sha256-...'" per script file
  std::span<const DocumentHashes> document_hashes;  // inline scripts per HTML file
};

// One answer of the page's URL scheme.
struct AssetResponse {
  std::string path;  // the file that answered
  std::string mime_type;
  std::string bytes;
  std::optional<std::string> content_security_policy;  // HTML only
};

// Finds the file for a requested path: a trailing "/" is removed, an empty
// path means "index.html"; then the path, the path with ".html", the path
// with "/index.html", and last "/index.html". None only when the table has
// no "/index.html" or a stream does not decompress to its recorded size.
std::optional<AssetResponse> serve_asset(const EmbeddedAssets& assets,
                                         std::string_view base_policy,
                                         std::string_view request_path);

// The media type of a file, from its name.
std::string_view mime_type_for(std::string_view path);

// Decompresses one brotli stream of exactly `size` bytes.
std::optional<std::string> brotli_decompress(std::span<const unsigned char> stream,
                                             std::size_t size);

// ---------------------------------------------------------------------------
// Small records of the desktop.

struct Position {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
struct Size {
  std::uint32_t width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};
struct Monitor {
  std::string name;
  Position position;
  Size size;
  double scale_factor = 1;
};

// Local wall-clock time of the system's time zone.
struct LocalDateTime {
  std::int32_t year = 1970;
  std::uint8_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct MenuItemSpec {
  std::string id;
  std::string text;
  bool enabled = true;
  std::optional<std::string> accelerator;
};

enum class TrayClick : std::uint8_t { Left, Right, Middle, Double };

struct TrayIconSpec {
  std::string id;
  std::string png;  // the icon image as PNG bytes
  std::string tooltip;
  std::vector<MenuItemSpec> menu;
  bool menu_on_left_click = false;
  std::function<void(std::string_view item_id)> on_menu;
  std::function<void(TrayClick click, Position at)> on_icon;
  // Trays that report no clicks on the icon (StatusNotifier hosts) put this
  // item first in the menu; choosing it counts as a left click.
  std::optional<MenuItemSpec> click_item;
};

// The item `item_id` of the tray's menu was chosen, the pointer at
// `pointer`: the click item becomes a left click there, every other item
// goes to the menu handler.
void deliver_tray_menu_choice(const TrayIconSpec& spec, std::string_view item_id, Position pointer);

// Which kind of tray icon the desktop can show: a status icon in an XEmbed
// notification area, which reports clicks, or an application indicator for
// StatusNotifier hosts, which reports only menu choices.
enum class TrayHost : std::uint8_t { StatusIcon, Indicator };
// A status icon needs an X11 display whose tray manager selection
// (_NET_SYSTEM_TRAY_S<screen>) is owned; every other desktop gets an indicator.
TrayHost choose_tray_host(bool x11_display, bool xembed_manager_owned);

// The tray hosts that run now: panels start after the program, restart and
// give way to others, so the icon follows them.
struct TrayHosts {
  bool x11_display = false;
  bool xembed_manager = false;    // the selection _NET_SYSTEM_TRAY_S<screen> is owned
  bool notifier_watcher = false;  // org.kde.StatusNotifierWatcher is on the session bus
};
// The kind of icon to show, `shown` being the kind shown now: it stays while
// its host runs, and while no host runs at all (a status icon docks by
// itself when a tray manager comes back, an indicator registers with a
// watcher that comes back); it gives way to the other kind only when that
// kind's host runs and its own does not.
TrayHost follow_tray_host(TrayHost shown, const TrayHosts& present);

// Writes `png` into a private folder ("folder", made 0700 and ours alone)
// as a 0600 file named after its contents, whole or not at all, and gives
// the file's path. Refuses a folder that is a symbolic link, not a folder,
// or owned by another user. Tray hosts that load icons by file name read it.
Expected<std::filesystem::path, std::string> write_private_icon(const std::filesystem::path& folder,
                                                               std::string_view png);

// A question put to the user in a window of its own, which needs no other
// window of the program: a heading, the text under it, and two answers,
// the first the one that changes nothing (Enter and closing the window
// give it). All in the language of the program's pages, laid out in its
// direction.
struct Question {
  std::string title;
  std::string heading;
  std::string detail;
  std::string stay;  // the answer that changes nothing
  std::string go;    // the answer that goes ahead
  bool right_to_left = false;
};

struct DialogFilter {
  std::string label;
  std::vector<std::string> extensions;
};

class App;
class Backend;

// ---------------------------------------------------------------------------
// Commands from the page.

// The reply channel of one command: answered exactly once. A responder
// dropped unanswered answers with an error so that no page waits for ever.
class Responder {
 public:
  using Sink = std::function<void(bool ok, std::string text)>;
  Responder() = default;
  explicit Responder(Sink sink);
  Responder(Responder&&) noexcept;
  Responder& operator=(Responder&&) noexcept;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder();

  // `json` is one JSON value in text form ("null", "true", "{...}").
  void resolve(std::string json);
  void reject(std::string error_text);
  bool answered() const { return !sink_; }

 private:
  Sink sink_;
};

struct CommandRequest {
  std::string name;
  // The call's arguments as JSON text (an object; "{}" without arguments),
  // or none when the page sent raw bytes.
  std::optional<std::string> json_args;
  std::string raw_bytes;
  std::string window;  // label of the calling window
  App* app = nullptr;
  Responder responder;
};

// Returns false when the name is not one of the handler's commands; the
// framework then answers "Command {name} not found".
using CommandHandler = std::function<bool(CommandRequest&)>;

// ---------------------------------------------------------------------------
// Windows. A handle names a window by label; every operation runs on the
// main thread (carried there and waited for when called elsewhere) and
// fails with "window not found" once the window is gone.

class Window {
 public:
  Window(App* app, std::string label) : app_(app), label_(std::move(label)) {}
  const std::string& label() const { return label_; }

  Expected<void, std::string> show() const;
  // Shows the window once its page is ready (mounted, its data in), never
  // while the page is still empty; a page that is not ready within a few
  // seconds is shown anyway. The window takes the focus when it shows.
  Expected<void, std::string> show_when_ready() const;
  Expected<void, std::string> hide() const;
  Expected<void, std::string> unminimize() const;
  Expected<void, std::string> set_focus() const;
  Expected<void, std::string> destroy() const;
  Expected<void, std::string> print() const;
  Expected<void, std::string> set_position(Position position) const;
  Expected<Position, std::string> outer_position() const;
  Expected<Size, std::string> inner_size() const;
  Expected<double, std::string> scale_factor() const;
  Expected<bool, std::string> is_visible() const;
  Expected<bool, std::string> is_minimized() const;
  // Whether the window's page runs in the web process of another window
  // (the main window's), rather than in one of its own.
  Expected<bool, std::string> shares_web_process() const;
  Expected<std::optional<Monitor>, std::string> current_monitor() const;
  // Sends an event to this window's page alone.
  Expected<void, std::string> emit(std::string_view event, std::string_view payload_json) const;

 private:
  App* app_;
  std::string label_;
};

// ---------------------------------------------------------------------------
// What a backend provides. Every method except post(), on_main_thread(),
// notify() and local_now() is called on the main thread only.

// The page's theme as the shell knows it: "system" follows the desktop's
// light or dark preference.
enum class PageTheme { system, light, dark };

// The page's background colour in each theme (0xRRGGBB), and its theme.
struct PageBackground {
  std::uint32_t light = 0xffffff;
  std::uint32_t dark = 0x000000;
  PageTheme theme = PageTheme::system;
  friend bool operator==(const PageBackground&, const PageBackground&) = default;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool post(std::function<void()> job) = 0;  // any thread
  // From here on post() refuses every job, and the jobs not yet run are
  // dropped, so whoever waits for one hears that the loop has ended rather
  // than waiting for ever. Called when the loop has ended; may be called
  // again.
  virtual void stop_posts() = 0;
  virtual bool on_main_thread() const = 0;           // any thread
  virtual int run_loop(App& app, std::function<void(App&)> ready) = 0;
  virtual void exit(int code) = 0;

  virtual bool has_window(std::string_view label) = 0;
  virtual Expected<void, std::string> create_window(App& app, const WindowConfig& config) = 0;
  virtual Expected<void, std::string> window_op(std::string_view label, std::string_view op) = 0;
  virtual Expected<void, std::string> set_position(std::string_view label, Position position) = 0;
  virtual Expected<Position, std::string> outer_position(std::string_view label) = 0;
  virtual Expected<Size, std::string> inner_size(std::string_view label) = 0;
  virtual Expected<double, std::string> scale_factor(std::string_view label) = 0;
  virtual Expected<bool, std::string> query(std::string_view label, std::string_view what) = 0;
  virtual Expected<std::optional<Monitor>, std::string> current_monitor(std::string_view label) = 0;
  virtual std::vector<Monitor> monitors() = 0;
  virtual std::vector<std::string> window_labels() = 0;
  virtual Expected<void, std::string> emit(std::string_view label, std::string_view event,
                                           std::string_view payload_json) = 0;
  // Runs `body` as the body of an async function in the page of window
  // `label` (it may await, and returns its result) and hands `done` the
  // settled value as JSON text ("null" for undefined or a value JSON cannot
  // write), or false and the error's text. Only test builds call it, to
  // drive the page from outside.
  using ScriptDone = std::function<void(bool ok, std::string text)>;
  virtual void run_page_script(std::string_view label, const std::string& body, ScriptDone done) = 0;

  virtual Expected<void, std::string> build_tray(TrayIconSpec spec) = 0;
  virtual Expected<void, std::string> set_tray_image(std::string_view id, std::string png) = 0;
  virtual Expected<void, std::string> set_tray_tooltip(std::string_view id, std::string text) = 0;
  // Whether the icon shows its tooltip when the pointer rests on it: not
  // while the pop-over stands beside it, which the tooltip would cover.
  virtual Expected<void, std::string> set_tray_tooltip_shown(std::string_view id, bool shown) = 0;
  virtual Expected<void, std::string> set_menu_item_text(std::string_view item_id,
                                                         std::string text) = 0;
  // Lays the tray's menu out right to left (or left to right again), items
  // and texts aligned to the side where the language starts.
  virtual Expected<void, std::string> set_tray_menu_direction(std::string_view id,
                                                              bool right_to_left) = 0;

  // The languages the web views prefer, most preferred first ("fa"): what
  // the web engine words itself (its controls, navigator.languages) follows
  // them. Kept for web views made later.
  virtual void set_page_languages(std::vector<std::string> languages) = 0;

  // The reading direction of every native piece the program opens (a
  // select list's pop-up, the save and print dialogs, menus) whose own
  // direction is not set: right to left for a right-to-left page language.
  virtual void set_default_direction(bool right_to_left) = 0;

  // What a window shows where its page has not painted yet (before the first
  // frame of a page, behind a page that paints no background): the page's
  // own background in its theme. Applies to the windows there are and to
  // those made later.
  virtual void set_page_background(PageBackground background) = 0;

  // A desktop notification, shown from the calling thread (any thread):
  // the call waits for the desktop's notification service, which the main
  // thread must never do.
  virtual Expected<void, std::string> notify(const std::string& title, const std::string& body) = 0;

  // Shows `question` and hands `answered` true when the user chose to go
  // ahead, false for the other answer or a closed window. Main thread.
  virtual void ask(Question question, std::function<void(bool go)> answered) = 0;
  // Takes away the questions shown, unanswered: their `answered` never runs.
  // For a question whose cause has gone meanwhile. Main thread.
  virtual void withdraw_questions() = 0;

  // Runs on the main thread; `done` gets the chosen path or none.
  virtual void save_dialog(std::string suggested_name, std::vector<DialogFilter> filters,
                           std::function<void(std::optional<std::filesystem::path>)> done) = 0;

  virtual std::chrono::steady_clock::time_point monotonic_now() = 0;
  virtual LocalDateTime local_now() = 0;
};

// ---------------------------------------------------------------------------
// The application handle.

class App {
 public:
  App(std::unique_ptr<Backend> backend, AppConfig config, EmbeddedAssets assets,
      std::vector<std::string> args);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const AppConfig& config() const { return config_; }
  const EmbeddedAssets& assets() const { return assets_; }
  const std::vector<std::string>& args() const { return args_; }
  Backend& backend() { return *backend_; }

  // Application-wide states, one per type. Registering a type a second time
  // keeps the first value and returns false.
  template <class T>
  bool manage(std::shared_ptr<T> value) {
    std::lock_guard lock(states_mutex_);
    return states_.try_emplace(std::type_index(typeid(T)), std::move(value)).second;
  }
  template <class T, class... Args>
  bool manage_new(Args&&... args) {
    return manage<T>(std::make_shared<T>(std::forward<Args>(args)...));
  }
  // Looking up a state that was never registered stops the program with the
  // state's type name.
  template <class T>
  T& state() {
    if (T* found = try_state<T>()) return *found;
    fatal("state not managed: " + type_name(typeid(T)));
  }
  template <class T>
  T* try_state() {
    std::lock_guard lock(states_mutex_);
    auto it = states_.find(std::type_index(typeid(T)));
    return it == states_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // The main thread: post() queues a job (false once the loop has ended);
  // run_on_main() runs it there and waits for it, or runs it at once when
  // already on the main thread.
  bool post(std::function<void()> job);
  bool on_main_thread() const;
  template <class R>
  R run_on_main(std::function<R()> job, R if_stopped);

  // The task runner of asynchronous commands: a pool that grows while every
  // worker is busy, so a task waiting for the user never starves the others.
  void spawn(std::function<void()> task);

  // Background threads (the reminder, tray-refresh and package-update loops,
  // the pop-over's reaper). The App owns them: when the event loop ends or
  // the App is destroyed, whichever comes first, they are told to stop,
  // woken and joined, before anything they use is gone. A loop waits only
  // through wait_while_running() and, once woken, does no more than one
  // bounded step (a job for the main thread is answered "stopped" then).
  // Nothing is started once the App is stopping.
  void start_background(std::function<void(App&)> loop);
  // Sleeps `delay` on a background thread: true when the time passed,
  // false (at once) when the App is stopping.
  bool wait_while_running(std::chrono::steady_clock::duration delay);
  // Sleeps on a background thread, without a time limit, until `wanted()`
  // holds (checked at once and whenever wake_background() is called): true
  // then, false (at once) when the App is stopping. `wanted` runs under the
  // background lock: it may read atomics, never take a lock of its own.
  bool wait_until_wanted(const std::function<bool()>& wanted);
  // Has every wait_until_wanted() check its condition again.
  void wake_background();
  bool stopping();

  std::chrono::steady_clock::time_point monotonic_now() { return backend_->monotonic_now(); }
  LocalDateTime local_now() { return backend_->local_now(); }

  // Commands and events.
  void set_command_handler(CommandHandler handler) { handler_ = std::move(handler); }
  // Called by a backend for each request of a page; answers unknown names.
  void deliver_command(CommandRequest request);
  Expected<void, std::string> emit_all(std::string_view event, std::string_view payload_json);
  Expected<void, std::string> emit_to(std::string_view label, std::string_view event,
                                      std::string_view payload_json);

  // Windows.
  std::optional<Window> get_window(std::string_view label);
  Expected<Window, std::string> build_window(const WindowConfig& config);
  std::vector<Monitor> available_monitors();

  // Tray.
  Expected<void, std::string> build_tray(TrayIconSpec spec);
  Expected<void, std::string> set_tray_image(std::string_view id, std::string png);
  Expected<void, std::string> set_tray_tooltip(std::string_view id, std::string text);
  Expected<void, std::string> set_tray_tooltip_shown(std::string_view id, bool shown);
  Expected<void, std::string> set_menu_item_text(std::string_view item_id, std::string text);
  Expected<void, std::string> set_tray_menu_direction(std::string_view id, bool right_to_left);

  // The web views' preferred languages (Backend::set_page_languages), set
  // from the main thread; returns at once.
  void set_page_languages(std::vector<std::string> languages);
  // Backend::set_default_direction and set_page_background, likewise.
  void set_default_direction(bool right_to_left);
  void set_page_background(PageBackground background);

  // Shows a desktop notification, waiting on the calling thread for the
  // desktop's notification service; call it from a worker thread.
  Expected<void, std::string> notify(std::string title, std::string body);

  // Shows the save dialog from the main thread and waits for the answer;
  // never call it on the main thread.
  std::optional<std::filesystem::path> save_dialog(std::string suggested_name,
                                                   std::vector<DialogFilter> filters);

  // The user asks to close a window: true lets it close (the default),
  // false keeps it open, for instance when the handler hid it instead.
  void set_close_handler(std::function<bool(App&, std::string_view label)> handler) {
    close_handler_ = std::move(handler);
  }
  // A window lost the keyboard focus (main thread).
  void set_focus_lost_handler(std::function<void(App&, std::string_view label)> handler) {
    focus_lost_handler_ = std::move(handler);
  }
  void focus_lost(std::string_view label) {
    if (focus_lost_handler_) focus_lost_handler_(*this, label);
  }
  // The Escape key was pressed in a window, before its page sees it (main
  // thread): the handler returns true when it took the key, and the page
  // then never gets it.
  void set_escape_handler(std::function<bool(App&, std::string_view label)> handler) {
    escape_handler_ = std::move(handler);
  }
  bool escape_pressed(std::string_view label) {
    return escape_handler_ ? escape_handler_(*this, label) : false;
  }
  bool close_requested(std::string_view label) {
    return close_handler_ ? close_handler_(*this, label) : true;
  }
  // The user asked the program to end (a Quit, the last window closed):
  // the handler decides, and ends it with exit() or not; without one the
  // program ends with exit code 0.
  void set_quit_handler(std::function<void(App&)> handler) { quit_handler_ = std::move(handler); }
  void quit_requested() {
    if (quit_handler_) quit_handler_(*this);
    else exit(0);
  }

  // Puts a question to the user (Backend::ask) from the main thread;
  // returns at once, and `answered` runs on the main thread.
  void ask(Question question, std::function<void(bool go)> answered);
  // Takes away the questions asked (Backend::withdraw_questions), from the
  // main thread.
  void withdraw_questions();

  // Runs the event loop until exit(); `ready` runs once on the main thread
  // when the loop has started. Returns the exit code.
  int run(std::function<void(App&)> ready);
  void exit(int code);

 private:
  static std::string type_name(const std::type_info& type);
  void worker_loop();
  void stop_background();

  std::unique_ptr<Backend> backend_;
  AppConfig config_;
  EmbeddedAssets assets_;
  std::vector<std::string> args_;
  CommandHandler handler_;
  std::function<bool(App&, std::string_view)> close_handler_;
  std::function<void(App&, std::string_view)> focus_lost_handler_;
  std::function<bool(App&, std::string_view)> escape_handler_;
  std::function<void(App&)> quit_handler_;

  std::mutex states_mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;

  std::mutex pool_mutex_;
  std::condition_variable pool_wake_;
  std::deque<std::function<void()>> pool_queue_;
  std::vector<std::thread> pool_threads_;
  std::size_t pool_idle_ = 0;
  bool pool_stopping_ = false;

  struct BackgroundThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;  // set as the loop returns
  };
  std::mutex background_mutex_;
  std::condition_variable background_wake_;
  std::vector<BackgroundThread> background_threads_;
  bool background_stopping_ = false;
};

template <class R>
R App::run_on_main(std::function<R()> job, R if_stopped) {
  if (on_main_thread()) return job();
  // The promise travels with the job: a job dropped unrun because the loop
  // ended breaks it, which wakes this thread with the stopped answer.
  auto promise = std::make_shared<std::promise<R>>();
  std::future<R> answer = promise->get_future();
  bool posted = post([job = std::move(job), promise = std::move(promise)] { promise->set_value(job()); });
  if (!posted) return if_stopped;
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return if_stopped;
  }
}

// ---------------------------------------------------------------------------
// Folders and start-up helpers.

// The app-data folder: $XDG_DATA_HOME when it is set to an absolute path,
// else $HOME/.local/share, joined with `identifier`; none without either.
// Creates nothing.
std::optional<std::filesystem::path> app_data_dir_for(std::string_view identifier);

// Runs `build` on a new thread with a stack of `stack_bytes` and waits for
// it. The error is "spawn" when the thread could not start, "panic" when
// `build` threw.
enum class BuildThreadError : std::uint8_t { Spawn, Panic };
Expected<AppConfig, BuildThreadError> build_on_thread(std::size_t stack_bytes,
                                                      std::function<AppConfig()> build);

// Backends. `local_clock`, when given, stands in for the system's local
// wall clock (a test build fixes the date and time with it).
std::unique_ptr<Backend> make_gtk_backend(int* argc, char*** argv,
                                          std::function<LocalDateTime()> local_clock = {});

}  // namespace norvel

// ---------------------------------------------------------------------------
// The fake backend: a headless desktop for unit tests. The thread that
// makes it is its main thread; jobs posted to it wait until the test calls
// run_pending() or run_until().

namespace norvel {

class FakeBackend final : public Backend {
 public:
  struct FakeWindow {
    WindowConfig config;
    bool visible = false, minimized = false, focused = false;
    // The page's readiness for show_when_ready, and a show waiting for it.
    bool page_ready = true, show_when_ready = false;
    bool shares_web_process = false;  // built while "main" existed
    // The page background the window was built with (the backend's then).
    std::optional<PageBackground> background;
    Position position;
    std::vector<std::pair<std::string, std::string>> events;  // name, payload
    int prints = 0;
  };
  struct Reply {
    bool ok = false;
    std::string text;
    int answers = 0;  // how many times the responder answered
  };
  struct PendingReply {
    std::mutex mutex;
    std::condition_variable answered;
    Reply reply;
  };

  FakeBackend();

  // Test controls (main thread).
  std::size_t run_pending();
  // How many posted jobs wait to run (any thread).
  std::size_t queued_jobs();
  // How long a test waits for something before it fails: beyond what a
  // heavily loaded machine takes (a package test through a local server
  // took 80 s on one core shared with twelve busy loops), and well inside
  // the test's CTest limit.
  static constexpr std::chrono::milliseconds kWaitLimit{120000};
  // Runs posted jobs until `done` holds or `timeout` passes; true when done.
  // A wait that fails ends the loop as App's end does (stop_posts): the test
  // is failing and turns the loop no more, so a thread of it that waits in
  // run_on_main hears "stopped" and can be joined.
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWaitLimit);
  // A page of window `label` invokes a command; the reply arrives later.
  std::shared_ptr<PendingReply> invoke(App& app, std::string label, std::string name,
                                       std::optional<std::string> json_args);
  // Waits (running posted jobs) for the reply of an invoke; none (answers
  // 0) after kWaitLimit, with the loop ended as a failed run_until ends it.
  Reply wait(const std::shared_ptr<PendingReply>& pending);
  void close_window(std::string_view label);  // the user closes it
  // The user chooses an item of the tray menu with the pointer there.
  void choose_menu_item(std::string_view item_id, Position pointer);
  // The desktop's tray hosts changed: the icon follows them as the real
  // one does (follow_tray_host), its click item shown only on indicators.
  void tray_hosts_changed(const TrayHosts& present);

  std::vector<std::string> operations;  // "show main", "create main", ...
  std::vector<std::string> failing;     // operations that fail, e.g. "create main"
  std::unordered_map<std::string, FakeWindow> windows;
  std::vector<Monitor> screens{{"fake-0", {0, 0}, {1920, 1080}, 1.0}};
  std::optional<TrayIconSpec> tray;
  // false: a StatusNotifier-like tray, whose menu starts with the click item.
  bool tray_reports_clicks = true;
  bool tray_tooltip_shown = true;  // set_tray_tooltip_shown
  std::unordered_map<std::string, std::string> menu_texts;
  bool tray_menu_right_to_left = false;
  std::vector<std::string> page_languages;  // none set yet: empty
  std::optional<bool> default_right_to_left;  // none set yet: none
  std::optional<PageBackground> page_background;  // none set yet: none
  // Shown notifications (title, body). notify() may run on any thread:
  // read them through shown_notifications() while other threads may notify.
  std::vector<std::pair<std::string, std::string>> notifications;
  std::vector<std::pair<std::string, std::string>> shown_notifications();
  std::function<std::optional<std::filesystem::path>(const std::string&,
                                                     const std::vector<DialogFilter>&)>
      dialog_answer;
  // Answers run_page_script for an existing window (default: ok, "null");
  // every call is recorded as "script <label>" in `operations`.
  std::function<std::pair<bool, std::string>(std::string_view label, const std::string& body)>
      page_script_answer;
  std::optional<int> exit_code;
  // The question shown now, and the answer it waits for (answer_question).
  std::optional<Question> question;
  std::function<void(bool go)> question_answered;
  void answer_question(bool go);
  // The App the backend runs for: the program ends with its last window
  // through App::quit_requested.
  App* app = nullptr;
  std::chrono::steady_clock::time_point monotonic{};
  LocalDateTime local{2026, 3, 21, 12, 0, 0};
  bool quit_when_last_window_closes = true;
  // Whether a new window's page counts as ready at once; when not, the test
  // makes it ready with page_ready().
  bool pages_ready_at_once = true;
  void page_ready(std::string_view label);

  // Backend.
  bool post(std::function<void()> job) override;
  void stop_posts() override;
  bool on_main_thread() const override;
  int run_loop(App& app, std::function<void(App&)> ready) override;
  void exit(int code) override;
  bool has_window(std::string_view label) override;
  Expected<void, std::string> create_window(App& app, const WindowConfig& config) override;
  Expected<void, std::string> window_op(std::string_view label, std::string_view op) override;
  Expected<void, std::string> set_position(std::string_view label, Position position) override;
  Expected<Position, std::string> outer_position(std::string_view label) override;
  Expected<Size, std::string> inner_size(std::string_view label) override;
  Expected<double, std::string> scale_factor(std::string_view label) override;
  Expected<bool, std::string> query(std::string_view label, std::string_view what) override;
  Expected<std::optional<Monitor>, std::string> current_monitor(std::string_view label) override;
  std::vector<Monitor> monitors() override;
  std::vector<std::string> window_labels() override;
  Expected<void, std::string> emit(std::string_view label, std::string_view event,
                                   std::string_view payload_json) override;
  void run_page_script(std::string_view label, const std::string& body, ScriptDone done) override;
  Expected<void, std::string> build_tray(TrayIconSpec spec) override;
  Expected<void, std::string> set_tray_image(std::string_view id, std::string png) override;
  Expected<void, std::string> set_tray_tooltip(std::string_view id, std::string text) override;
  Expected<void, std::string> set_tray_tooltip_shown(std::string_view id, bool shown) override;
  Expected<void, std::string> set_menu_item_text(std::string_view item_id,
                                                 std::string text) override;
  Expected<void, std::string> set_tray_menu_direction(std::string_view id, bool right_to_left) override;
  void set_page_languages(std::vector<std::string> languages) override { page_languages = std::move(languages); }
  void set_default_direction(bool right_to_left) override { default_right_to_left = right_to_left; }
  void set_page_background(PageBackground background) override { page_background = background; }
  Expected<void, std::string> notify(const std::string& title, const std::string& body) override;
  void ask(Question asked, std::function<void(bool go)> answered) override;
  void withdraw_questions() override;
  void save_dialog(std::string suggested_name, std::vector<DialogFilter> filters,
                   std::function<void(std::optional<std::filesystem::path>)> done) override;
  std::chrono::steady_clock::time_point monotonic_now() override { return monotonic; }
  LocalDateTime local_now() override { return local; }

 private:
  Expected<void, std::string> attempt(std::string operation);
  std::thread::id main_thread_;
  std::mutex notify_mutex_;  // guards `notifications`
  std::mutex queue_mutex_;
  std::condition_variable queue_wake_;
  std::deque<std::function<void()>> queue_;
  bool stopped_ = false;
};

}  // namespace norvel
