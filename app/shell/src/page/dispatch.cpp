// The dispatcher of the page's commands: name matching, argument reading,
// inline commands and tasks, and the small bodies that live here.
#include <cstdio>
#include <cstring>
#include <functional>

#include "command_args.hpp"
#include "tray/followed_occurrences.hpp"
#include "json_text.hpp"
#include "main_window.hpp"
#include "page_background.hpp"
#include "page_languages.hpp"
#include "packages/package_store.hpp"
#include "shell.hpp"
#include "shell_services.hpp"
#include "state/personal_record_rules.hpp"
#include "tray/tray.hpp"

namespace norvel {

namespace {

enum class Command {
  OpenDay, TakeOpenDay, PackageFile, PackageInfo, CheckPackage, SetTrayPrefs, SaveTextFile,
  SetShellPrefs, ShowMainWindow, PrintMainWindow, SetPersonalEvents, SetNotificationPrefs,
  GetPersonalEvents, FollowedOccurrences, DismissKeptStateFile, DismissRescuedEvents, GetPageSettings,
};

// Exact, byte-for-byte matching: only the lengths of the command names have
// candidates, at most two per length, and no allocation is made.
std::optional<Command> match_command(std::string_view name) {
  auto is = [name](std::string_view candidate) {
    return std::memcmp(name.data(), candidate.data(), candidate.size()) == 0;
  };
  switch (name.size()) {
    case 8: if (is("open_day")) return Command::OpenDay; break;
    case 12:
      if (is("package_file")) return Command::PackageFile;
      if (is("package_info")) return Command::PackageInfo;
      break;
    case 13:
      if (is("take_open_day")) return Command::TakeOpenDay;
      if (is("check_package")) return Command::CheckPackage;
      break;
    case 14:
      if (is("set_tray_prefs")) return Command::SetTrayPrefs;
      if (is("save_text_file")) return Command::SaveTextFile;
      break;
    case 15: if (is("set_shell_prefs")) return Command::SetShellPrefs; break;
    case 16: if (is("show_main_window")) return Command::ShowMainWindow; break;
    case 17:
      if (is("print_main_window")) return Command::PrintMainWindow;
      if (is("get_page_settings")) return Command::GetPageSettings;
      break;
    case 19:
      if (is("set_personal_events")) return Command::SetPersonalEvents;
      if (is("get_personal_events")) return Command::GetPersonalEvents;
      break;
    case 20: if (is("followed_occurrences")) return Command::FollowedOccurrences; break;
    case 22:
      if (is("set_notification_prefs")) return Command::SetNotificationPrefs;
      if (is("dismiss_rescued_events")) return Command::DismissRescuedEvents;
      break;
    case 23: if (is("dismiss_kept_state_file")) return Command::DismissKeptStateFile; break;
    default: break;
  }
  return std::nullopt;
}

// The personal events' commands read, copy and write lists of any length
// (a title of megabytes freezes nothing): never on the main thread.
bool runs_as_task(Command command) {
  return command == Command::OpenDay || command == Command::CheckPackage ||
         command == Command::SaveTextFile || command == Command::ShowMainWindow ||
         command == Command::FollowedOccurrences || command == Command::SetPersonalEvents ||
         command == Command::GetPersonalEvents || command == Command::DismissRescuedEvents;
}

// Applies a preference change at once and writes the file on a worker, so
// the main thread never waits for the disk; saves stay ordered (Store).
void change_and_save(App& app, const std::function<void(ShellState&)>& change) {
  const auto generation = app.state<Store>().apply(change);
  app.spawn([&app, generation] {
    // The page has no place to say this: stderr does, and the next save writes it all again.
    if (auto saved = app.state<Store>().save(generation); !saved) {
      std::fprintf(stderr, "norvel: the preferences were not saved: %s\n", saved.error().c_str());
      std::fflush(stderr);
    }
  });
}

// "unsaved" (why the file lacks the newest change) with "unsavedCause" (its
// kind, for the page's own words), "kept" (the newest file kept aside,
// until dismissed) and "reserveUsed":true (a save used the room kept on a
// full disk), where they apply.
void write_save_state(JsonText& out, const std::optional<std::string>& unsaved,
                      const std::optional<SaveCause>& cause, const std::optional<std::filesystem::path>& kept,
                      bool reserve_used) {
  if (unsaved) {
    out.key("unsaved").string(*unsaved);
    out.key("unsavedCause").string(save_cause_name(cause.value_or(SaveCause::Other)));
  }
  if (kept) out.key("kept").string(kept->string());
  if (reserve_used) out.key("reserveUsed").boolean(true);
}

void write_texts(JsonText& out, const std::vector<std::string>& texts) {
  out.begin_array();
  for (const auto& text : texts) out.string(text);
  out.end_array();
}

// {"revision":N,"events":[...]}: the personal events as a page bases its
// changes on them; then, only where they apply, the save state (above),
// "held":false (the shell has never held a list), "deleted" (the ids the
// user deleted, never to be offered back) and the changes an earlier run
// could not write, made on a state file that is another by now, offered
// until dismissed: "rescued" (the events added), "rescuedChanged" (the
// events as edited) and "rescuedDeleted" (the ids and titles deleted); and
// while "kept" is the copy of a file read in part, what its start left out
// whole: "leftOut" with "events" (ids and titles) and "members" (keys).
void write_personal_list_reply(JsonText& out, const PersonalList& list) {
  out.key("revision").unsigned_integer(list.revision);
  out.key("events").raw_value(write_personal_events_json(list.events));
  if (!list.held) out.key("held").boolean(false);
  write_save_state(out, list.unsaved, list.unsaved_cause, list.kept, list.reserve_used);
  if (!list.deleted.empty()) {
    out.key("deleted");
    write_texts(out, list.deleted);
  }
  const auto& rescued = list.rescued;
  if (!rescued.added.empty()) out.key("rescued").raw_value(write_personal_events_json(rescued.added));
  if (!rescued.changed.empty()) out.key("rescuedChanged").raw_value(write_personal_events_json(rescued.changed));
  if (!rescued.deleted.empty()) out.key("rescuedDeleted").raw_value(write_deleted_events_json(rescued.deleted));
  if (!list.left_out.empty()) {
    out.key("leftOut").begin_object();
    out.key("events").raw_value(write_deleted_events_json(list.left_out.events));
    out.key("members");
    write_texts(out, list.left_out.members);
    out.end_object();
  }
}

ShellServices& services(App& app) {
  if (auto* found = app.try_state<ShellServices>()) return *found;
  app.manage_new<ShellServices>();
  return app.state<ShellServices>();
}

// Each command: read its arguments in order (the first failure is the
// reply), run the body, reply. Gives the reply: JSON text or an error.
using Reply = Expected<std::string, std::string>;

Reply run_command(Command command, App& app, const CommandArgs& args) {
#define NORVEL_ARG(var, expr) \
  auto var = (expr);          \
  if (!var) return unexpected(var.error())
  switch (command) {
    case Command::OpenDay: {
      NORVEL_ARG(jdn, args.required<std::int32_t>("jdn"));
      if (auto sent = open_day(app, *jdn); !sent) return unexpected(sent.error());
      return std::string("null");
    }
    case Command::TakeOpenDay: {
      std::optional<std::int32_t> day;
      {
        auto pending = app.state<PendingDay>().day.lock();
        day = *pending;
        pending->reset();
      }
      return day ? std::to_string(*day) : std::string("null");
    }
    case Command::PackageFile: {
      NORVEL_ARG(name, args.required<std::string>("name"));
      auto& hook = services(app).read_package_file;
      auto text = hook ? hook(app, *name) : std::nullopt;
      return text ? JsonText::quote(*text) : std::string("null");
    }
    case Command::PackageInfo: {
      auto& hook = services(app).active_package;
      auto installed = hook ? hook(app) : std::nullopt;
      if (!installed) return std::string("null");
      JsonText out;
      out.begin_object();
      out.key("channel").string(installed->channel);
      out.key("packageVersion").unsigned_integer(installed->package_version);
      write_u64_entry(out, installed->seq);
      out.key("createdAt").string(installed->created_at);
      out.end_object();
      return out.take();
    }
    case Command::CheckPackage: {
      NORVEL_ARG(channel, args.required<std::string>("channel"));
      auto& hook = services(app).check_package;
      if (!hook) return unexpected(std::string("package checks are not available in this build"));
      return hook(app, *channel);
    }
    case Command::SetTrayPrefs: {
      NORVEL_ARG(persian_digits, args.required<bool>("persianDigits"));
      NORVEL_ARG(gregorian, args.required<bool>("gregorian"));
      NORVEL_ARG(persian, args.required<bool>("persian"));
      NORVEL_ARG(imperial, args.optional<bool>("imperial"));
      TrayPrefs prefs{*persian_digits, *gregorian, *persian, imperial->value_or(false)};
      change_and_save(app, [&](ShellState& state) { state.tray = prefs; });
      if (auto& hook = services(app).refresh_tray)
        (void)app.post([&app, hook, prefs] { hook(app, prefs); });
      return std::string("null");
    }
    case Command::SaveTextFile: {
      NORVEL_ARG(file_name, args.required<std::string>("fileName"));
      NORVEL_ARG(contents, args.required<std::string>("contents"));
      auto saved = save_text_file(app, *file_name, *contents);
      if (!saved) return unexpected(saved.error());
      return std::string(*saved ? "true" : "false");
    }
    case Command::SetShellPrefs: {
      NORVEL_ARG(channel, args.required<std::string>("channel"));
      // Checked before anything is stored: the daily check asks the server
      // for this channel.
      if (!is_known_channel(*channel))
        return unexpected("invalid args `channel` for command `set_shell_prefs`: unknown channel " +
                          JsonText::quote(*channel) + ", expected \"stable\" or \"preview\"");
      NORVEL_ARG(start_minimized, args.required<bool>("startMinimized"));
      NORVEL_ARG(locale, args.optional<std::string>("locale"));
      NORVEL_ARG(week_start, args.optional<std::uint8_t>("weekStart"));
      NORVEL_ARG(weekend, args.optional<std::vector<std::uint8_t>>("weekend"));
      NORVEL_ARG(widget_theme, args.optional<std::string>("widgetTheme"));
      NORVEL_ARG(groups, args.optional<std::vector<std::string>>("groups"));
      NORVEL_ARG(picks_given, args.optional<std::vector<std::string>>("picks"));
      NORVEL_ARG(era, args.optional<std::string>("era"));
      NORVEL_ARG(page_settings, args.optional<kavra::json::JsonValue>("settings"));
      std::vector<std::string> picks = picks_given->value_or(std::vector<std::string>{});
      bool changed = false;
      change_and_save(app, [&](ShellState& state) {
        // Order matters, and a present list against none is a change even
        // when it is empty; picks count only when the groups are unchanged.
        changed = state.groups != *groups || state.picks != picks;
        state.channel = *channel;
        state.start_minimized = *start_minimized;
        state.locale = *locale;
        state.week_start = *week_start;
        state.weekend = *weekend;
        state.widget_theme = *widget_theme;
        state.groups = *groups;
        state.picks = picks;
        state.era = *era;
        // A page that sends no record (an older one) leaves the last one.
        if (*page_settings) state.page_settings = std::move(*page_settings);
      });
      apply_page_locale(app, *locale);
      apply_page_theme(app, *widget_theme);
      auto& hooks = services(app);
      if (changed && hooks.set_selection) {
        hooks.set_selection(app, *groups, picks);
        if (hooks.check_reminders) hooks.check_reminders(app);
      }
      return std::string("null");
    }
    case Command::GetPageSettings: {
      // The settings record a page last pushed, or null: a page whose own
      // storage lost a change takes it back.
      auto record = app.state<Store>().page_settings();
      if (!record) return std::string("null");
      return write_held_json(*record);
    }
    case Command::ShowMainWindow:
      show_main_window(app);
      return std::string("null");
    case Command::PrintMainWindow: {
      auto printed = print_main_window(app);
      if (!printed) return unexpected(printed.error());
      return std::string("null");
    }
    case Command::SetPersonalEvents: {
      // `basedOn`: the revision the page's list was made from. A list based
      // on an older one is refused and the current list given instead, so
      // that no window writes over events it never saw; without it the list
      // is taken as it is.
      NORVEL_ARG(events, args.required<std::vector<PersonalEvent>>("events"));
      // A record the page itself would refuse is refused here too, and the
      // whole list with it: nothing is stored.
      if (auto refused = refused_personal_record(*events, app.state<Store>().personal().events))
        return unexpected("invalid args `events` for command `set_personal_events`: " + *refused);
      NORVEL_ARG(based_on, args.optional<std::uint64_t>("basedOn"));
      auto change = app.state<Store>().set_personal(std::move(*events), *based_on);
      if (change.outcome != PersonalChange::Outcome::Stale) {
        auto& hooks = services(app);
        if (hooks.set_personal_events) hooks.set_personal_events(app, change.events);
        if (hooks.check_reminders) hooks.check_reminders(app);
      }
      JsonText out;
      out.begin_object();
      switch (change.outcome) {
        case PersonalChange::Outcome::Saved: out.key("outcome").string("saved"); break;
        case PersonalChange::Outcome::Stale: out.key("outcome").string("stale"); break;
        case PersonalChange::Outcome::Failed: out.key("outcome").string("failed"); break;
      }
      // The list as the page now bases its changes on it: this change's
      // revision and events, with what else the shell holds as it is now.
      PersonalList list = app.state<Store>().personal();
      list.revision = change.revision;
      list.events = std::move(change.events);
      write_personal_list_reply(out, list);
      if (change.outcome == PersonalChange::Outcome::Failed) {
        std::fprintf(stderr, "norvel: the personal events were not saved: %s\n", change.error.c_str());
        std::fflush(stderr);
        out.key("error").string(change.error);
        out.key("cause").string(save_cause_name(change.cause));
      }
      out.end_object();
      return out.take();
    }
    case Command::GetPersonalEvents: {
      // The copy of record, which every window takes before it shows or
      // sends anything. A window that asks while the newest change is not
      // written has the shell try again at once: a page asks again while it
      // says "not saved".
      auto& store = app.state<Store>();
      if (store.unsaved()) (void)store.flush();
      JsonText out;
      out.begin_object();
      write_personal_list_reply(out, store.personal());
      out.end_object();
      return out.take();
    }
    case Command::DismissKeptStateFile: {
      // Names the file the user read about, so that one kept since stays named.
      NORVEL_ARG(file, args.required<std::string>("file"));
      app.state<Store>().dismiss_kept_file(*file);
      return std::string("null");
    }
    case Command::DismissRescuedEvents:
      // The user answered the offer of the events an earlier run could not
      // write (added them back or dismissed it): they are offered no more.
      app.state<Store>().dismiss_rescued();
      return std::string("null");
    case Command::FollowedOccurrences: {
      NORVEL_ARG(first, args.required<std::int32_t>("first"));
      NORVEL_ARG(last, args.required<std::int32_t>("last"));
      // A span of days is answered whole; anything longer than what a page
      // shows is refused rather than computed.
      if (*last < *first || std::int64_t{*last} - *first + 1 > kLongestOccurrenceSpan)
        return unexpected(std::string("first and last must span 1 to ") + std::to_string(kLongestOccurrenceSpan) +
                          " days");
      auto& hook = services(app).followed_occurrences;
      if (!hook) return unexpected(std::string("occurrences are not available in this build"));
      return hook(app, *first, *last);
    }
    case Command::SetNotificationPrefs: {
      NORVEL_ARG(prefs, args.required<NotificationPrefs>("prefs"));
      change_and_save(app, [&](ShellState& state) { state.notifications = *prefs; });
      auto& hooks = services(app);
      if (hooks.set_notification_prefs) hooks.set_notification_prefs(app, *prefs);
      if (hooks.check_reminders) hooks.check_reminders(app);
      return std::string("null");
    }
  }
#undef NORVEL_ARG
  return unexpected(std::string("unreachable command"));
}

void answer(Responder& responder, Reply reply) {
  if (reply) responder.resolve(std::move(*reply));
  else responder.reject(reply.error());
}

}  // namespace

void tell_personal_notice(App& app, const PersonalNotice& notice) {
  JsonText out;
  out.begin_object();
  out.key("revision").unsigned_integer(notice.revision);
  write_save_state(out, notice.unsaved, notice.unsaved_cause, notice.kept, notice.reserve_used);
  out.end_object();
  // Posted, not waited for: the Store tells from whichever thread saved,
  // and the main thread may itself be waiting for that thread.
  (void)app.post([&app, payload = out.take()] { (void)app.emit_all("personal-events-changed", payload); });
}

bool dispatch_command(CommandRequest& request) {
  auto command = match_command(request.name);
  if (!command) return false;
  App& app = *request.app;
  if (!runs_as_task(*command)) {
    CommandArgs args(request);
    answer(request.responder, run_command(*command, app, args));
    return true;
  }
  auto moved = std::make_shared<CommandRequest>(std::move(request));
  app.spawn([moved, command = *command] {
    CommandArgs args(*moved);
    answer(moved->responder, run_command(command, *moved->app, args));
  });
  return true;
}

Expected<void, std::string> open_day(App& app, std::int32_t jdn) {
  if (app.get_window("tray")) hide_popover(app);
  if (!app.get_window("main")) {
    *app.state<PendingDay>().day.lock() = jdn;
    reveal_main_window(app);
    return {};
  }
  reveal_main_window(app);
  // The pop-over that asked learns when its day did not reach the page.
  return app.emit_to("main", "open-day", std::to_string(jdn));
}

}  // namespace norvel
