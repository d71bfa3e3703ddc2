// The backend-independent half of the window framework: the application
// handle, its states, the task pool, windows by label and the command
// channel's routing.
#include <algorithm>
#include <cxxabi.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform.hpp"

namespace norvel {

// Writes the message and a newline straight to stderr and ends the process with status 101 through
// std::_Exit, so no destructors or atexit handlers run; the explicit flush is needed because _Exit
// does not flush C streams.
void fatal(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::_Exit(101);
}

// ---------------------------------------------------------------------------

Responder::Responder(Sink sink) : sink_(std::move(sink)) {}
// The moved-from sink is set to nullptr explicitly because a moved-from std::function is left in
// an unspecified state, and the source's destructor must not reject the command this object now
// owns.
Responder::Responder(Responder&& other) noexcept : sink_(std::move(other.sink_)) {
  other.sink_ = nullptr;
}
// A command still held here is rejected before the new one is taken, so it still gets its one
// reply; the self-assignment guard keeps an object from rejecting and then dropping its own
// pending command.
Responder& Responder::operator=(Responder&& other) noexcept {
  if (this != &other) {
    if (sink_) sink_(false, "the command was dropped without a reply");
    sink_ = std::move(other.sink_);
    other.sink_ = nullptr;
  }
  return *this;
}
// A Responder destroyed without resolve or reject answers with an error, so a command whose
// handler loses its Responder still gets a reply.
Responder::~Responder() {
  if (sink_) sink_(false, "the command was dropped without a reply");
}
// The sink is moved into a local and cleared before it is called, so a second resolve or reject,
// or the destructor, becomes a no-op even if the sink call re-enters this object.
void Responder::resolve(std::string json) {
  if (!sink_) return;
  auto sink = std::move(sink_);
  sink_ = nullptr;
  sink(true, std::move(json));
}
// Mirrors resolve, sending false and the error text; after either call, later calls return without
// reaching the sink.
void Responder::reject(std::string error_text) {
  if (!sink_) return;
  auto sink = std::move(sink_);
  sink_ = nullptr;
  sink(false, std::move(error_text));
}

// ---------------------------------------------------------------------------

namespace {
// Wraps App::run_on_main, passing an "event loop has ended" error as the value it is given to fall
// back on, so callers of these wrappers get an error instead of a value.
template <class R>
R on_main(App* app, std::function<R()> job) {
  return app->run_on_main<R>(std::move(job), unexpected(std::string("the event loop has ended")));
}
}  // namespace

// Defines a parameterless Window method that sends a fixed operation string for its label to
// Backend::window_op on the main thread; app and label are captured by value, so the job does not
// depend on the Window object staying alive.
#define NORVEL_WINDOW_OP(method, op)                                                   \
  Expected<void, std::string> Window::method() const {                                 \
    return on_main<Expected<void, std::string>>(                                       \
        app_, [app = app_, label = label_] { return app->backend().window_op(label, op); }); \
  }
// The operation strings match the method names except set_focus, which sends "focus".
NORVEL_WINDOW_OP(show, "show")
NORVEL_WINDOW_OP(show_when_ready, "show_when_ready")
NORVEL_WINDOW_OP(hide, "hide")
NORVEL_WINDOW_OP(unminimize, "unminimize")
NORVEL_WINDOW_OP(set_focus, "focus")
NORVEL_WINDOW_OP(destroy, "destroy")
NORVEL_WINDOW_OP(print, "print")
#undef NORVEL_WINDOW_OP

Expected<void, std::string> Window::set_position(Position position) const {
  // The position is captured by value, so the caller's copy can change or go while the job waits
  // for the main thread.
  return on_main<Expected<void, std::string>>(app_, [app = app_, label = label_, position] {
    return app->backend().set_position(label, position);
  });
}
Expected<Position, std::string> Window::outer_position() const {
  return on_main<Expected<Position, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().outer_position(label); });
}
Expected<Size, std::string> Window::inner_size() const {
  return on_main<Expected<Size, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().inner_size(label); });
}
Expected<double, std::string> Window::scale_factor() const {
  return on_main<Expected<double, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().scale_factor(label); });
}
// This and the next two queries share Backend::query and differ only in the key string they pass.
Expected<bool, std::string> Window::is_visible() const {
  return on_main<Expected<bool, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().query(label, "visible"); });
}
Expected<bool, std::string> Window::shares_web_process() const {
  return on_main<Expected<bool, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().query(label, "shares_web_process"); });
}
Expected<bool, std::string> Window::is_minimized() const {
  return on_main<Expected<bool, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().query(label, "minimized"); });
}
Expected<std::optional<Monitor>, std::string> Window::current_monitor() const {
  return on_main<Expected<std::optional<Monitor>, std::string>>(
      app_, [app = app_, label = label_] { return app->backend().current_monitor(label); });
}
// Forwards to App::emit_to with this window's label, so it takes the same main-thread path and
// reports the same errors.
Expected<void, std::string> Window::emit(std::string_view event,
                                         std::string_view payload_json) const {
  return app_->emit_to(label_, event, payload_json);
}

// ---------------------------------------------------------------------------

App::App(std::unique_ptr<Backend> backend, AppConfig config, EmbeddedAssets assets,
         std::vector<std::string> args)
    : backend_(std::move(backend)),
      config_(std::move(config)),
      assets_(assets),
      args_(std::move(args)) {}

// Background loops are stopped before the pool, and workers leave only once the queue is empty, so
// the joins below wait for every task already spawned; a task that never returns keeps the
// destructor from finishing.
App::~App() {
  stop_background();
  {
    std::lock_guard lock(pool_mutex_);
    pool_stopping_ = true;
  }
  pool_wake_.notify_all();
  for (auto& thread : pool_threads_) thread.join();
}

// abi::__cxa_demangle returns a malloc'd buffer on success (status 0); on any failure the mangled
// name is kept, and free on a null pointer does nothing.
std::string App::type_name(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && readable) ? readable : type.name();
  std::free(readable);
  return name;
}

bool App::post(std::function<void()> job) { return backend_->post(std::move(job)); }
bool App::on_main_thread() const { return backend_->on_main_thread(); }

// pool_idle_ counts workers waiting for a task; a thread is added whenever queued tasks outnumber
// them. Example: two idle workers and a third queued task gives 2 < 3, so one thread is started.
// Threads are never retired before the App is destroyed.
void App::spawn(std::function<void()> task) {
  {
    std::lock_guard lock(pool_mutex_);
    pool_queue_.push_back(std::move(task));
    // Grow while every worker is busy: a task may wait for the user.
    if (pool_idle_ < pool_queue_.size()) {
      try {
        pool_threads_.emplace_back([this] { worker_loop(); });
      } catch (const std::system_error&) {
        fatal("failed to spawn thread");
      }
    }
  }
  // Notified after the lock is released, so the woken worker does not wake only to block on the
  // mutex.
  pool_wake_.notify_one();
}

// The mutex is held throughout except while a task runs; a worker counts as idle only while it is
// inside the wait.
void App::worker_loop() {
  std::unique_lock lock(pool_mutex_);
  for (;;) {
    ++pool_idle_;
    pool_wake_.wait(lock, [this] { return pool_stopping_ || !pool_queue_.empty(); });
    --pool_idle_;
    // With the stop flag set but tasks still queued, the worker keeps running them; it returns
    // only when both hold.
    if (pool_queue_.empty()) return;  // stopping, nothing left to run
    auto task = std::move(pool_queue_.front());
    pool_queue_.pop_front();
    // Unlocking lets a task call spawn, and other threads queue work, without deadlocking on
    // pool_mutex_.
    lock.unlock();
    task();
    lock.lock();
  }
}

// After stop_background has set the flag, new loops are silently not started.
void App::start_background(std::function<void(App&)> loop) {
  std::lock_guard lock(background_mutex_);
  if (background_stopping_) return;
  // Threads whose loop has returned (a reaper after its one wait) are
  // joined here, so their resources do not pile up until the end.
  std::erase_if(background_threads_, [](BackgroundThread& entry) {
    // finished is stored just before the thread function returns, so this join waits at most for
    // the thread to exit.
    if (!entry.finished->load()) return false;
    entry.thread.join();
    return true;
  });
  // The flag is shared because both the running thread and the list entry read or write it, and
  // the entry can be moved or swapped out while the thread runs.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([this, loop = std::move(loop), finished] {
      loop(*this);
      finished->store(true);
    });
    background_threads_.push_back({std::move(thread), std::move(finished)});
  } catch (const std::system_error&) {
    fatal("failed to spawn thread");
  }
}

// Returns true when the full delay passed without a stop, false once stopping; if already stopping
// it returns false at once.
bool App::wait_while_running(std::chrono::steady_clock::duration delay) {
  std::unique_lock lock(background_mutex_);
  return !background_wake_.wait_for(lock, delay, [this] { return background_stopping_; });
}

// wanted is called with background_mutex_ held, so it must not call stopping() or anything else
// that takes that mutex. A stop wins over wanted: the result is false even if wanted is also true.
bool App::wait_until_wanted(const std::function<bool()>& wanted) {
  std::unique_lock lock(background_mutex_);
  background_wake_.wait(lock, [&] { return background_stopping_ || wanted(); });
  return !background_stopping_;
}

void App::wake_background() {
  {
    // Taken so that a waiter between its check and its sleep cannot miss this.
    std::lock_guard lock(background_mutex_);
  }
  // notify_all, because each waiter may be waiting for a different wanted predicate and must
  // recheck its own.
  background_wake_.notify_all();
}

bool App::stopping() {
  std::lock_guard lock(background_mutex_);
  return background_stopping_;
}

// The list is swapped out under the lock and joined without it, because the loops need
// background_mutex_ to see the flag and return; a second call finds an empty list and only sets
// the flag again.
void App::stop_background() {
  std::vector<BackgroundThread> threads;
  {
    std::lock_guard lock(background_mutex_);
    background_stopping_ = true;
    threads.swap(background_threads_);
  }
  background_wake_.notify_all();
  // A loop waiting for the main thread is answered "stopped" instead of
  // waiting for a loop that will not turn again.
  backend_->stop_posts();
  for (auto& entry : threads) {
    // Joining the calling thread would throw std::system_error, so a loop that stops the App from
    // its own thread is detached instead.
    if (entry.thread.get_id() == std::this_thread::get_id()) entry.thread.detach();  // a loop ending the App
    else entry.thread.join();
  }
}

// If the handler returns true it has taken the command; otherwise, or with no handler, the request
// is rejected here, and any Responder left in the request rejects again harmlessly as a no-op.
// Bytes 0x80 and above pass the check, so UTF-8 names are allowed.
void App::deliver_command(CommandRequest request) {
  request.app = this;
  // A name is matched whole, byte for byte; one with a control byte (a NUL
  // that a C string would end at, say) is no command's name, and is not
  // echoed back either.
  const bool control = std::any_of(request.name.begin(), request.name.end(), [](char c) {
    // Example: "a\0b" has byte 0x00 and is rejected; "a b" (0x20) is accepted.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  if (control) {
    request.responder.reject("command names may not hold control characters");
    return;
  }
  if (handler_ && handler_(request)) return;
  request.responder.reject("Command " + request.name + " not found");
}

// The views are copied into strings before the hop to the main thread, because the caller's
// buffers may be gone when the job runs.
Expected<void, std::string> App::emit_all(std::string_view event, std::string_view payload_json) {
  std::string name(event), payload(payload_json);
  return on_main<Expected<void, std::string>>(this, [this, name, payload] {
    Expected<void, std::string> result;
    for (const auto& label : backend_->window_labels()) {
      auto sent = backend_->emit(label, name, payload);
      // Only the first failure is kept and returned; with no windows, the result is success.
      if (!sent && result) result = sent;  // the others still get the event
    }
    return result;
  });
}

Expected<void, std::string> App::emit_to(std::string_view label, std::string_view event,
                                         std::string_view payload_json) {
  std::string target(label), name(event), payload(payload_json);
  return on_main<Expected<void, std::string>>(
      this, [this, target, name, payload] { return backend_->emit(target, name, payload); });
}

// If the loop has ended, the fallback false makes this return nullopt. The Window holds only a
// label, so a window closed after this check makes later calls on it fail through the backend.
std::optional<Window> App::get_window(std::string_view label) {
  std::string wanted(label);
  bool exists = run_on_main<bool>([this, wanted] { return backend_->has_window(wanted); }, false);
  if (!exists) return std::nullopt;
  return Window(this, wanted);
}

Expected<Window, std::string> App::build_window(const WindowConfig& config) {
  // The existence check and the creation run in the same main-thread job, so two callers cannot
  // both pass the check for the same label.
  return on_main<Expected<Window, std::string>>(this, [this, config]() -> Expected<Window, std::string> {
    // Only one window may carry a label.
    if (backend_->has_window(config.label))
      return unexpected("a window labelled " + config.label + " already exists");
    auto created = backend_->create_window(*this, config);
    if (!created) return unexpected(created.error());
    return Window(this, config.label);
  });
}

std::vector<Monitor> App::available_monitors() {
  // Returns an empty list when the loop has ended.
  return run_on_main<std::vector<Monitor>>([this] { return backend_->monitors(); }, {});
}

Expected<void, std::string> App::build_tray(TrayIconSpec spec) {
  // The shared_ptr keeps the lambda copyable, as std::function needs, while the job still moves
  // the spec into the backend once.
  auto shared = std::make_shared<TrayIconSpec>(std::move(spec));
  return on_main<Expected<void, std::string>>(
      this, [this, shared] { return backend_->build_tray(std::move(*shared)); });
}
Expected<void, std::string> App::set_tray_image(std::string_view id, std::string png) {
  std::string target(id);
  return on_main<Expected<void, std::string>>(
      this, [this, target, png] { return backend_->set_tray_image(target, png); });
}
Expected<void, std::string> App::set_tray_tooltip(std::string_view id, std::string text) {
  std::string target(id);
  return on_main<Expected<void, std::string>>(
      this, [this, target, text] { return backend_->set_tray_tooltip(target, text); });
}
Expected<void, std::string> App::set_tray_tooltip_shown(std::string_view id, bool shown) {
  std::string target(id);
  return on_main<Expected<void, std::string>>(
      this, [this, target, shown] { return backend_->set_tray_tooltip_shown(target, shown); });
}
Expected<void, std::string> App::set_menu_item_text(std::string_view item_id, std::string text) {
  std::string target(item_id);
  return on_main<Expected<void, std::string>>(
      this, [this, target, text] { return backend_->set_menu_item_text(target, text); });
}

Expected<void, std::string> App::set_tray_menu_direction(std::string_view id, bool right_to_left) {
  std::string target(id);
  return on_main<Expected<void, std::string>>(
      this, [this, target, right_to_left] { return backend_->set_tray_menu_direction(target, right_to_left); });
}

void App::set_page_languages(std::vector<std::string> languages) {
  // Fire-and-forget: it runs inline on the main thread, otherwise it is posted and the result of
  // post is ignored; mutable lets the job move the list out.
  auto job = [this, languages = std::move(languages)]() mutable { backend_->set_page_languages(std::move(languages)); };
  if (on_main_thread()) job();
  else (void)post(std::move(job));  // refused only once the loop has ended
}

void App::set_default_direction(bool right_to_left) {
  auto job = [this, right_to_left] { backend_->set_default_direction(right_to_left); };
  if (on_main_thread()) job();
  else (void)post(std::move(job));
}

void App::set_page_background(PageBackground background) {
  auto job = [this, background] { backend_->set_page_background(background); };
  if (on_main_thread()) job();
  else (void)post(std::move(job));
}

// Unlike the other backend calls it makes no hop to the main thread; the backend is called on the
// caller's thread.
Expected<void, std::string> App::notify(std::string title, std::string body) {
  return backend_->notify(title, body);
}

// The answer comes only through answered; this method returns before the user has chosen.
void App::ask(Question question, std::function<void(bool go)> answered) {
  auto job = [this, question = std::move(question), answered = std::move(answered)]() mutable {
    backend_->ask(std::move(question), std::move(answered));
  };
  if (on_main_thread()) job();
  else (void)post(std::move(job));
}

void App::withdraw_questions() {
  if (on_main_thread()) backend_->withdraw_questions();
  else (void)post([this] { backend_->withdraw_questions(); });
}

// It always posts, never runs inline as the methods above do, and then blocks the caller until the
// backend's callback sets the value or the promise breaks.
std::optional<std::filesystem::path> App::save_dialog(std::string suggested_name,
                                                      std::vector<DialogFilter> filters) {
  using Answer = std::optional<std::filesystem::path>;
  // The promise goes with the job and then with the backend's callback: if
  // both are dropped unanswered (the loop ended first), it breaks, and the
  // wait ends as if the user had cancelled.
  auto promise = std::make_shared<std::promise<Answer>>();
  std::future<Answer> answer = promise->get_future();
  bool posted = post([this, promise = std::move(promise), suggested_name = std::move(suggested_name),
                      filters = std::move(filters)]() mutable {
    backend_->save_dialog(std::move(suggested_name), std::move(filters),
                          [promise](Answer chosen) { promise->set_value(std::move(chosen)); });
  });
  // A refused post is reported as nullopt, the same as a cancelled dialog.
  if (!posted) return std::nullopt;
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return std::nullopt;
  }
}

int App::run(std::function<void(App&)> ready) {
  // Blocks for the whole life of the event loop; ready is passed to the backend's loop.
  int code = backend_->run_loop(*this, std::move(ready));
  // The process may end right after: no loop may still be running when the
  // program's static objects go.
  stop_background();
  return code;
}
// The exit runs on the main thread when the post is accepted; once posting is refused, the
// backend's exit is called directly from the calling thread.
void App::exit(int code) {
  if (!post([this, code] { backend_->exit(code); })) backend_->exit(code);
}

// ---------------------------------------------------------------------------

std::optional<std::filesystem::path> app_data_dir_for(std::string_view identifier) {
  // Order: $XDG_DATA_HOME/identifier, then $HOME/.local/share/identifier, then nullopt; empty or
  // relative values count as unset. Example: HOME=/home/u and identifier "x" with no usable
  // XDG_DATA_HOME gives /home/u/.local/share/x.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / std::string(identifier);
  const char* home = std::getenv("HOME");
  if (home && *home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / std::string(identifier);
  return std::nullopt;
}

namespace {
// Lives on build_on_thread's stack and is reached by pointer from the thread, which is valid
// because the caller joins before returning.
struct BuildJob {
  std::function<AppConfig()> build;
  std::optional<AppConfig> result;
};
// Any exception from build is caught here and leaves result empty, which build_on_thread reports
// as Panic, instead of escaping the thread's start routine.
void* run_build_job(void* raw) {
  auto* job = static_cast<BuildJob*>(raw);
  try {
    job->result = job->build();
  } catch (...) {
    job->result.reset();
  }
  return nullptr;
}
}  // namespace

Expected<AppConfig, BuildThreadError> build_on_thread(std::size_t stack_bytes,
                                                      std::function<AppConfig()> build) {
  BuildJob job{std::move(build), std::nullopt};
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return unexpected(BuildThreadError::Spawn);
  pthread_t thread;
  // The && skips pthread_create if the stack size is refused (for example, a size below the system
  // minimum), and either failure is reported as Spawn; the attributes are destroyed on both paths.
  bool started = pthread_attr_setstacksize(&attributes, stack_bytes) == 0 &&
                 pthread_create(&thread, &attributes, run_build_job, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) return unexpected(BuildThreadError::Spawn);
  // The result is ignored; the 12-character name fits Linux's limit of 15 characters plus the
  // terminator.
  pthread_setname_np(thread, "config-build");
  pthread_join(thread, nullptr);
  // An empty result means build threw, since a normal return always fills it.
  if (!job.result) return unexpected(BuildThreadError::Panic);
  return std::move(*job.result);
}

}  // namespace norvel
