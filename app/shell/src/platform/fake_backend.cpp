// The headless desktop of the unit tests: windows are records, the page is
// the test, and the main thread is whichever thread made the backend.
#include <algorithm>

#include "platform.hpp"

namespace norvel {

FakeBackend::FakeBackend() : main_thread_(std::this_thread::get_id()) {}

bool FakeBackend::post(std::function<void()> job) {
  {
    std::lock_guard lock(queue_mutex_);
    if (stopped_) return false;
    queue_.push_back(std::move(job));
  }
  queue_wake_.notify_all();
  return true;
}

void FakeBackend::stop_posts() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(queue_mutex_);
    stopped_ = true;
    dropped.swap(queue_);
  }
  // Destroyed outside the lock: a dropped job's waiter wakes now.
}

bool FakeBackend::on_main_thread() const { return std::this_thread::get_id() == main_thread_; }

std::size_t FakeBackend::run_pending() {
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(queue_mutex_);
      if (queue_.empty()) return ran;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
    ++ran;
  }
}

std::size_t FakeBackend::queued_jobs() {
  std::lock_guard lock(queue_mutex_);
  return queue_.size();
}

bool FakeBackend::run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    run_pending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) {
      stop_posts();
      return false;
    }
    // Wake for the next job, or look again soon: `done` may turn true on
    // another thread without posting anything.
    std::unique_lock lock(queue_mutex_);
    queue_wake_.wait_for(lock, std::chrono::milliseconds(2), [this] { return !queue_.empty(); });
  }
}

std::shared_ptr<FakeBackend::PendingReply> FakeBackend::invoke(App& app, std::string label,
                                                               std::string name,
                                                               std::optional<std::string> json_args) {
  auto pending = std::make_shared<PendingReply>();
  CommandRequest request;
  request.name = std::move(name);
  request.json_args = std::move(json_args);
  request.window = std::move(label);
  request.responder = Responder([pending](bool ok, std::string text) {
    std::lock_guard lock(pending->mutex);
    if (pending->reply.answers++ == 0) {
      pending->reply.ok = ok;
      pending->reply.text = std::move(text);
    }
    pending->answered.notify_all();
  });
  app.deliver_command(std::move(request));
  return pending;
}

FakeBackend::Reply FakeBackend::wait(const std::shared_ptr<PendingReply>& pending) {
  run_until([&] {
    std::lock_guard lock(pending->mutex);
    return pending->reply.answers > 0;
  });
  std::lock_guard lock(pending->mutex);
  return pending->reply;
}

void FakeBackend::close_window(std::string_view label) {
  windows.erase(std::string(label));
  operations.push_back("closed " + std::string(label));
  // Like the real desktop: the program ends with its last window unless a
  // tray icon keeps it running.
  if (!windows.empty() || tray || !quit_when_last_window_closes) return;
  if (app) app->quit_requested();
  else exit(0);
}

int FakeBackend::run_loop(App& app, std::function<void(App&)> ready) {
  this->app = &app;
  if (ready) ready(app);
  while (!exit_code) {
    std::function<void()> job;
    {
      std::unique_lock lock(queue_mutex_);
      queue_wake_.wait(lock, [this] { return !queue_.empty(); });
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
  return *exit_code;
}

void FakeBackend::exit(int code) {
  if (!exit_code) exit_code = code;
  operations.push_back("exit " + std::to_string(code));
}

Expected<void, std::string> FakeBackend::attempt(std::string operation) {
  bool fails = std::find(failing.begin(), failing.end(), operation) != failing.end();
  operations.push_back(std::move(operation));
  if (fails) return unexpected("fake failure: " + operations.back());
  return {};
}

bool FakeBackend::has_window(std::string_view label) { return windows.count(std::string(label)) > 0; }

Expected<void, std::string> FakeBackend::create_window(App& on, const WindowConfig& config) {
  app = &on;
  auto done = attempt("create " + config.label);
  if (!done) return done;
  FakeWindow window;
  window.config = config;
  window.visible = config.visible;
  window.page_ready = pages_ready_at_once;
  window.shares_web_process = config.label != "main" && windows.count("main") > 0;
  window.background = page_background;
  if (config.x && config.y)
    window.position = {static_cast<std::int32_t>(*config.x), static_cast<std::int32_t>(*config.y)};
  windows.emplace(config.label, std::move(window));
  return {};
}

void FakeBackend::page_ready(std::string_view label) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return;
  auto& window = it->second;
  window.page_ready = true;
  if (window.show_when_ready) window.visible = window.focused = true;
  window.show_when_ready = false;
}

Expected<void, std::string> FakeBackend::window_op(std::string_view label, std::string_view op) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return unexpected(std::string("window not found"));
  auto done = attempt(std::string(op) + " " + std::string(label));
  if (!done) return done;
  auto& window = it->second;
  if (op == "show") window.visible = true;
  else if (op == "show_when_ready") {
    if (window.page_ready) window.visible = window.focused = true;
    else window.show_when_ready = true;
  }
  else if (op == "hide") window.visible = window.show_when_ready = false;
  else if (op == "unminimize") window.minimized = false;
  else if (op == "focus") window.focused = true;
  else if (op == "print") ++window.prints;
  else if (op == "destroy") close_window(label);
  return {};
}

Expected<void, std::string> FakeBackend::set_position(std::string_view label, Position position) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return unexpected(std::string("window not found"));
  it->second.position = position;
  return {};
}

Expected<Position, std::string> FakeBackend::outer_position(std::string_view label) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return unexpected(std::string("window not found"));
  return it->second.position;
}

Expected<Size, std::string> FakeBackend::inner_size(std::string_view label) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return unexpected(std::string("window not found"));
  return Size{static_cast<std::uint32_t>(it->second.config.width),
              static_cast<std::uint32_t>(it->second.config.height)};
}

Expected<double, std::string> FakeBackend::scale_factor(std::string_view label) {
  if (!has_window(label)) return unexpected(std::string("window not found"));
  return screens.empty() ? 1.0 : screens.front().scale_factor;
}

Expected<bool, std::string> FakeBackend::query(std::string_view label, std::string_view what) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return unexpected(std::string("window not found"));
  if (what == "visible") return it->second.visible;
  if (what == "minimized") return it->second.minimized;
  if (what == "shares_web_process") return it->second.shares_web_process;
  return unexpected("unknown query " + std::string(what));
}

Expected<std::optional<Monitor>, std::string> FakeBackend::current_monitor(std::string_view label) {
  if (!has_window(label)) return unexpected(std::string("window not found"));
  if (screens.empty()) return std::optional<Monitor>();
  return std::optional<Monitor>(screens.front());
}

std::vector<Monitor> FakeBackend::monitors() { return screens; }

std::vector<std::string> FakeBackend::window_labels() {
  std::vector<std::string> labels;
  for (const auto& [label, window] : windows) labels.push_back(label);
  std::sort(labels.begin(), labels.end());
  return labels;
}

Expected<void, std::string> FakeBackend::emit(std::string_view label, std::string_view event,
                                              std::string_view payload_json) {
  auto it = windows.find(std::string(label));
  if (it == windows.end()) return unexpected(std::string("window not found"));
  if (auto sent = attempt("emit " + std::string(label)); !sent) return sent;
  it->second.events.emplace_back(std::string(event), std::string(payload_json));
  return {};
}

void FakeBackend::run_page_script(std::string_view label, const std::string& body, ScriptDone done) {
  if (!windows.count(std::string(label))) return done(false, "window not found");
  operations.push_back("script " + std::string(label));
  auto [ok, text] = page_script_answer ? page_script_answer(label, body) : std::pair<bool, std::string>{true, "null"};
  done(ok, std::move(text));
}

Expected<void, std::string> FakeBackend::build_tray(TrayIconSpec spec) {
  auto done = attempt("tray " + spec.id);
  if (!done) return done;
  if (!tray_reports_clicks && spec.click_item) menu_texts[spec.click_item->id] = spec.click_item->text;
  for (const auto& item : spec.menu) menu_texts[item.id] = item.text;
  tray = std::move(spec);
  return {};
}

void FakeBackend::choose_menu_item(std::string_view item_id, Position pointer) {
  if (tray && menu_texts.count(std::string(item_id))) deliver_tray_menu_choice(*tray, item_id, pointer);
}

void FakeBackend::tray_hosts_changed(const TrayHosts& present) {
  if (!tray) return;
  const TrayHost shown = tray_reports_clicks ? TrayHost::StatusIcon : TrayHost::Indicator;
  const TrayHost next = follow_tray_host(shown, present);
  if (next == shown) return;
  tray_reports_clicks = next == TrayHost::StatusIcon;
  operations.push_back(tray_reports_clicks ? "tray status icon" : "tray indicator");
  if (!tray->click_item) return;
  if (tray_reports_clicks) menu_texts.erase(tray->click_item->id);
  else menu_texts[tray->click_item->id] = tray->click_item->text;
}

Expected<void, std::string> FakeBackend::set_tray_image(std::string_view id, std::string png) {
  if (!tray || tray->id != id) return unexpected(std::string("no tray icon ") + std::string(id));
  tray->png = std::move(png);
  return {};
}

Expected<void, std::string> FakeBackend::set_tray_tooltip(std::string_view id, std::string text) {
  if (!tray || tray->id != id) return unexpected(std::string("no tray icon ") + std::string(id));
  tray->tooltip = std::move(text);
  return {};
}

Expected<void, std::string> FakeBackend::set_tray_tooltip_shown(std::string_view id, bool shown) {
  if (!tray || tray->id != id) return unexpected(std::string("no tray icon ") + std::string(id));
  tray_tooltip_shown = shown;
  return {};
}

Expected<void, std::string> FakeBackend::set_menu_item_text(std::string_view item_id,
                                                            std::string text) {
  // The click item keeps its text while a tray that reports clicks hides it.
  if (tray && tray->click_item && tray->click_item->id == item_id) {
    tray->click_item->text = text;
    if (!tray_reports_clicks) menu_texts[tray->click_item->id] = std::move(text);
    return {};
  }
  auto it = menu_texts.find(std::string(item_id));
  if (it == menu_texts.end()) return unexpected("no menu item " + std::string(item_id));
  it->second = std::move(text);
  return {};
}

Expected<void, std::string> FakeBackend::set_tray_menu_direction(std::string_view id, bool right_to_left) {
  if (!tray || tray->id != id) return unexpected(std::string("no tray icon ") + std::string(id));
  tray_menu_right_to_left = right_to_left;
  return {};
}

// Called on any thread, so it leaves `operations` alone; `failing` may name
// "notify" (set it before any thread notifies).
Expected<void, std::string> FakeBackend::notify(const std::string& title, const std::string& body) {
  std::lock_guard lock(notify_mutex_);
  if (std::find(failing.begin(), failing.end(), "notify") != failing.end())
    return unexpected(std::string("fake failure: notify"));
  notifications.emplace_back(title, body);
  return {};
}

std::vector<std::pair<std::string, std::string>> FakeBackend::shown_notifications() {
  std::lock_guard lock(notify_mutex_);
  return notifications;
}

void FakeBackend::ask(Question asked, std::function<void(bool go)> answered) {
  operations.push_back("ask");
  question = std::move(asked);
  question_answered = std::move(answered);
}

void FakeBackend::withdraw_questions() {
  operations.push_back("withdraw questions");
  question.reset();
  question_answered = nullptr;
}

void FakeBackend::answer_question(bool go) {
  auto answered = std::move(question_answered);
  question.reset();
  question_answered = nullptr;
  if (answered) answered(go);
}

void FakeBackend::save_dialog(std::string suggested_name, std::vector<DialogFilter> filters,
                              std::function<void(std::optional<std::filesystem::path>)> done) {
  operations.push_back("save dialog " + suggested_name);
  done(dialog_answer ? dialog_answer(suggested_name, filters) : std::nullopt);
}

}  // namespace norvel
