// The shell state: the preferences and personal data the page pushes to the
// shell, kept in the application-wide `Store` and in "shell-state.json".
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kavra/json_record.hpp"
#include "platform.hpp"
#include "state_file.hpp"

namespace norvel {

struct TrayPrefs {
  bool persian_digits = true;
  bool gregorian = false;
  bool persian = false;
  bool imperial = false;  // absent in a file or call: false
  friend bool operator==(const TrayPrefs&, const TrayPrefs&) = default;
};

struct NotificationPrefs {
  bool holidays = false;
  std::string holidayTime;  // "18:00", as the page sends it
  bool festivals = false;
  bool personal = false;  // absent: false
  std::string locale;
  friend bool operator==(const NotificationPrefs&, const NotificationPrefs&) = default;
};

struct PersonalEvent {
  std::string id;
  std::string title;
  std::string calendar;  // "gregorian", else Jalali
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::int32_t year = 0;
  std::string repeat;  // "once", else yearly
  bool remind = false;
  std::string remindTime;
  // Members this version does not know (a newer version's), in their order:
  // kept and written back after the nine known ones.
  std::vector<kavra::json::JsonMember> unknown;
  friend bool operator==(const PersonalEvent&, const PersonalEvent&) = default;
};

// A personal event the user deleted: its id, and its title to name it by.
struct DeletedEvent {
  std::string id;
  std::string title;
  friend bool operator==(const DeletedEvent&, const DeletedEvent&) = default;
};

// Changes of the personal events (state_changes.hpp).
struct PersonalChanges {
  std::vector<PersonalEvent> added;    // in the list's order
  std::vector<PersonalEvent> changed;  // the new records
  std::vector<DeletedEvent> deleted;
  bool empty() const { return added.empty() && changed.empty() && deleted.empty(); }
  friend bool operator==(const PersonalChanges&, const PersonalChanges&) = default;
};

// Fourteen fields in declaration order, which is also the file's order.
struct ShellState {
  std::optional<TrayPrefs> tray;
  std::optional<NotificationPrefs> notifications;
  std::vector<PersonalEvent> personal;
  std::optional<std::string> channel;
  std::optional<bool> start_minimized;  // none counts as true for "--hidden"
  std::optional<std::string> locale;
  std::optional<std::uint8_t> week_start;
  std::optional<std::vector<std::uint8_t>> weekend;
  std::optional<std::vector<std::string>> groups;
  std::vector<std::string> picks;
  std::optional<std::string> widget_theme;
  std::optional<std::string> era;
  // The ids of the personal events the user deleted, oldest first, the
  // newest kPersonalDeletedKept of them: written in the same save as the
  // deletion, so that no cache of the page's that reaches the disk later
  // (or never) can bring a deleted event back. Written only when not empty.
  std::vector<std::string> personal_deleted;
  // The page's whole settings record as it last pushed it, with its count
  // of changes, uninterpreted: a page whose own storage lost a change (its
  // storage lies on the same full disk, and is written apart from this
  // file) takes it back from here. Written only when there is one.
  std::optional<kavra::json::JsonValue> page_settings;
  // The file's members this version does not know, kept and written back.
  std::vector<kavra::json::JsonMember> unknown;
  friend bool operator==(const ShellState&, const ShellState&) = default;
};

// How many deleted ids the state keeps: as many as a page remembers.
inline constexpr std::size_t kPersonalDeletedKept = 500;

// Records the change of the personal events from `before` to `after` in
// `deleted` (oldest first): an id of `before` that `after` lacks is added
// as the newest (once), an id that `after` holds again leaves it, and only
// the newest kPersonalDeletedKept stay.
void note_deleted_ids(const std::vector<PersonalEvent>& before, const std::vector<PersonalEvent>& after,
                      std::vector<std::string>& deleted);

// Why a save failed, as the page words it: from the error number of the
// failing step.
enum class SaveCause { NoSpace, Permission, ReadOnly, Io, InTheWay, Other };
SaveCause save_cause_of_error_number(int error_number);
// The cause of a save's error text, all of whose texts end in
// system_error_text's "(os error N)" or are a refusal of what is at the
// path (not_a_regular_file): the last error number named, else a refusal
// counts as in the way, else other.
SaveCause save_cause_of(std::string_view error);
// "no_space", "permission", "read_only", "io", "in_the_way", "other".
std::string_view save_cause_name(SaveCause cause);

// Gives every event after the first of an id a new random id (a UUID
// version 4), so that each id names one event; an empty id counts as an id
// that is taken. Returns how many were renamed. A merge or a hand edit can
// leave two records with one id; the page keys its lists on them.
std::size_t make_personal_ids_unique(std::vector<PersonalEvent>& events);

// What a read in part left out whole, as the page names it: the events (by
// their id and title, as far as these read) and the file's own members
// (the settings among them, which take their defaults).
struct LeftOutParts {
  std::vector<DeletedEvent> events;
  std::vector<std::string> members;
  bool empty() const { return events.empty() && members.empty(); }
  friend bool operator==(const LeftOutParts&, const LeftOutParts&) = default;
};

// "shell-state.json" as setup opens it: the state (the default state when
// the file is missing or cannot be used), and where a file that was there
// but could not be used has been kept (state_file.hpp).
struct OpenedShellState {
  ShellState state;
  std::optional<std::filesystem::path> kept;
  // Whether the file held a list of personal events (an empty one counts):
  // false for a first run, or a file from before the shell kept the list.
  bool held_personal = false;
  // The file as read, to tell whether anyone else writes it later.
  FileSeen seen;
  // What a read in part left out, when `kept` is the copy of the file as it was.
  LeftOutParts left_out;
};
OpenedShellState open_shell_state(const std::filesystem::path& path);

// The text of "shell-state.json" as read: the state, and what was left out
// of it, each named with why. A file that is JSON and an object is read
// whole where it can be; else only what is wrong is left out, and the rest
// read all the same: a bookkeeping member ("personal_deleted") of the wrong
// type, an event with a wrong field, a setting of the wrong value (it takes
// its default), a member repeated or nested past the reader's limit. Only
// the newest kPersonalDeletedKept deleted ids are kept.
struct ShellStateText {
  ShellState state;
  std::vector<std::string> left_out;
  LeftOutParts parts;  // of those, what the page names
};
Expected<ShellStateText, std::string> read_shell_state_text(std::string_view text);
// The state in the text of "shell-state.json", or the reader's message.
Expected<ShellState, std::string> read_shell_state_json(std::string_view text);
// Why a "shell-state.json" on the disk is not to be written over before it
// is kept aside: the reader's message, or the members it left out; none
// when it reads whole.
std::optional<std::string> shell_state_text_fault(std::string_view text);
// Reads "shell-state.json"; anything wrong (missing, unreadable, not UTF-8,
// not a valid ShellState) gives the default state. The first save keeps a
// file that was there aside (state_file.hpp). Ids are made unique.
ShellState load_shell_state(const std::filesystem::path& path);
// The text form of a state: compact, every key once, in declaration order.
std::string write_shell_state_json(const ShellState& state);
// A held JSON value (a member kept as read) in the form the file gives it.
std::string write_held_json(const kavra::json::JsonValue& value);
// A list of personal events in the same form as the state's "personal".
std::string write_personal_events_json(const std::vector<PersonalEvent>& events);
// Deleted events as [{"id":...,"title":...},...].
std::string write_deleted_events_json(const std::vector<DeletedEvent>& deleted);

// Writes `bytes` to the sibling whose extension is replaced by "tmp",
// flushes it to the disk, renames it over `path` and syncs the folder. A
// crash therefore leaves either the old file or the new one, never an empty
// one, and once this returns the new one stays. The file is private (0600).
// Gives the system's error text of the failing step; a temporary file that
// a failed step leaves (part of the bytes on a full disk) is removed. A
// full disk is met with the reserve of the file's folder, when it has one
// (disk_reserve.hpp): given up as the write needs, and the write tried again.
Expected<void, std::string> write_atomically(const std::filesystem::path& path,
                                             std::string_view bytes);
// Creates or truncates `path` (never through a link; a new file is 0600),
// writes all the bytes and flushes them to the disk; the system's error
// text of the failing step.
Expected<void, std::string> write_file_flushed(const std::filesystem::path& path,
                                               std::string_view bytes);
// Writes all the bytes to `fd` and flushes them to the disk: 0, or the
// error number of the failing step.
int write_all_synced(int fd, std::string_view bytes);
// An error number as "{strerror} (os error {number})".
std::string system_error_text(int error_number);
// The sibling that write_atomically writes first.
std::filesystem::path atomic_temp_path(const std::filesystem::path& path);

// The shell's personal events and the revision they are at: 1 at start,
// one more at each change. A page bases its change on a revision.
struct PersonalList {
  std::uint64_t revision = 1;
  std::vector<PersonalEvent> events;
  // Why the file lacks the newest change, while it does: every window is
  // told, the ones that load after the failure too.
  std::optional<std::string> unsaved;
  std::optional<SaveCause> unsaved_cause;  // beside `unsaved`
  // A save met a full disk and used the room kept for it (disk_reserve.hpp),
  // and the disk has had no room since: the page says so.
  bool reserve_used = false;
  // False while the shell has never held a list (no file, or a file without
  // one, and no change since): a page may then hand over the list it kept.
  bool held = true;
  // The newest file kept aside (unreadable, or written by someone else),
  // until the user dismisses it.
  std::optional<std::filesystem::path> kept;
  // The ids the user deleted (ShellState::personal_deleted): a page never
  // offers one of them back.
  std::vector<std::string> deleted;
  // Changes that an earlier run could not write before it ended, made on a
  // file that is another by now, and that the list does not have yet:
  // offered until the user answers.
  PersonalChanges rescued;
  // What the start left out of the file, while `kept` is the copy that
  // holds it as it was.
  LeftOutParts left_out;
};

// What a window is told of the personal list whenever it changes, small
// enough to send to every window: a window asks for the list itself when
// the revision is not its own.
struct PersonalNotice {
  std::uint64_t revision = 1;
  std::optional<std::string> unsaved;
  std::optional<SaveCause> unsaved_cause;
  std::optional<std::filesystem::path> kept;
  bool reserve_used = false;
  friend bool operator==(const PersonalNotice&, const PersonalNotice&) = default;
};

// What became of a change of the personal events.
struct PersonalChange {
  enum class Outcome {
    Saved,   // stored and written to the file
    Stale,   // refused: based on an older revision; `events` is the current list
    Failed,  // stored in memory (the reminders use it) but not written: `error` says why
  };
  Outcome outcome = Outcome::Saved;
  std::uint64_t revision = 1;
  std::vector<PersonalEvent> events;
  std::string error;
  SaveCause cause = SaveCause::Other;  // of a failure
};

// Why the shell does not write a state text: it would not read it back
// (kStateFileReadLimit). A file that reads therefore always takes a change
// that does not grow it, and one within kStateFileLimit also takes a
// change that adds up to a save's room. None when it may be written.
std::optional<std::string> state_text_too_large(std::string_view text);

// The text a save writes for a state. The whole state where it fits what
// is read back (`limit`); else what the shell adds by itself gives way,
// as much as the text must lose and no more: first the page's settings
// record (the page keeps its own, and the state in memory keeps it for the
// run), then the oldest of the deleted ids. The user's events and settings
// and the members of other versions never give way, so a file that reads
// always takes a change that makes the user's part of it smaller, whatever
// the page pushes beside it; a state whose own part does not fit is
// refused with state_text_too_large's words, for the least it could take.
struct LeftOutOfFile {
  bool page_settings = false;
  std::size_t oldest_deleted_ids = 0;
  bool any() const { return page_settings || oldest_deleted_ids > 0; }
  friend bool operator==(const LeftOutOfFile&, const LeftOutOfFile&) = default;
};
struct StateTextToSave {
  std::string text;
  LeftOutOfFile left_out;
};
Expected<StateTextToSave, std::string> state_text_to_save(const ShellState& state,
                                                         std::size_t limit = kStateFileReadLimit);

// The application-wide holder of the shell state, the one copy of record of
// the user's personal events.
//
// Saves are ordered: each change gets the next generation, and a save
// writes the newest state under its own lock, so an older state is never
// written after a newer one, and a save that finds its change already
// written by a newer one gives that one's outcome. Saving takes the state
// lock only to copy the state, so a command that saves on a worker thread
// never holds the main thread, which may only take a snapshot meanwhile.
class Store {
 public:
  Store(std::optional<std::filesystem::path> path, ShellState state,
        std::optional<std::filesystem::path> kept = std::nullopt, bool held_personal = true,
        FileSeen seen = {}, PersonalChanges rescued = {})
      : path_(std::move(path)),
        written_state_(state),
        held_("shell state lock", Held{std::move(state), 0, 1, std::move(kept), held_personal, std::move(rescued), std::nullopt}),
        seen_(std::move(seen)) {
    last_notice_.kept = held_.lock()->kept;
  }
  const std::optional<std::filesystem::path>& path() const { return path_; }

  ShellState snapshot();
  // Applies `change` and saves the whole state on the calling thread. The
  // change stands in memory whether or not it was written; a file in the
  // way that does not read is kept aside first (state_file.hpp). Gives the
  // save's error text.
  Expected<void, std::string> update(const std::function<void(ShellState&)>& change);

  PersonalList personal();
  // Replaces the personal events when `based_on` is none or the current
  // revision (else refuses them, as Stale), makes their ids unique, notes
  // the ids deleted (note_deleted_ids) and saves.
  PersonalChange set_personal(std::vector<PersonalEvent> events, std::optional<std::uint64_t> based_on);

  // The newest file kept aside, until dismissed: dismissing a path that is
  // no longer the newest changes nothing, so a notice read before another
  // file was kept never hides that one.
  std::optional<std::filesystem::path> kept_file();
  void dismiss_kept_file(const std::filesystem::path& file);

  // Where a stop keeps what it could not write (unsaved_rescue.hpp), set at
  // start. The changes kept there by an earlier run are either made on the
  // state at start (`make_kept_changes`: the file is settled once a save
  // writes them) or offered (PersonalList::rescued, until dismissed: the
  // user answered). `settle` is told what the file must still hold: whether
  // the changes made at start are still unwritten, and what is still
  // offered; it removes the file when nothing is.
  void set_rescue_file(std::optional<std::filesystem::path> file) { rescue_file_ = std::move(file); }
  // What the start left out of the file, kept as it was in `copy`: named
  // with the list while that copy is the newest file kept. Set at start.
  void set_left_out(std::filesystem::path copy, LeftOutParts parts) {
    left_out_copy_ = std::move(copy);
    left_out_ = std::move(parts);
  }
  const std::optional<std::filesystem::path>& rescue_file() const { return rescue_file_; }
  void set_rescue_settler(std::function<void(bool applied_unwritten, const PersonalChanges& offered)> settle);
  // Makes the kept changes (`change`) on a store built on the state file as
  // read, and saves. They are the user's changes that the file lacks, as
  // much as any made in this run: unwritten() counts them until a save
  // writes them, so that a stop keeps them again and the quit question
  // names them.
  Expected<void, std::string> make_kept_changes(const std::function<void(ShellState&)>& change);
  void dismiss_rescued();

  // What an end must keep of the reminders' ledger: given by the reminder
  // service, which tries to write its ledger once more.
  struct UnwrittenLedger {
    std::filesystem::path file;
    std::string error;
    std::vector<std::string> keys;  // shown, and not in the file
  };
  void set_ledger_at_end(std::function<std::optional<UnwrittenLedger>()> hook);
  std::optional<UnwrittenLedger> ledger_at_end();

  // Why the file lacks the newest change, while the last save failed;
  // never waits for a save on its way.
  // The page's settings record as last pushed (ShellState::page_settings),
  // without copying the rest of the state.
  std::optional<kavra::json::JsonValue> page_settings();

  std::optional<std::string> unsaved();
  // Whether the last save failed: read without waiting for a save on its
  // way, for a loop that sleeps until there is something to retry.
  bool unsaved_now() const { return unsaved_flag_.load(); }
  // Whether trying the last failed save again could help: not when the
  // state does not fit (state_text_too_large), until it changes.
  bool retry_wanted() const { return unsaved_flag_.load() && !cannot_fit_flag_.load(); }
  // How many saves have put the state into text, written or not: each costs
  // a whole pass over the state, which a save answered from the last one's
  // outcome (a state that does not fit, asked again) must not.
  std::uint64_t saves_tried() const { return saves_tried_.load(); }

  // The changes of the personal events in memory against the file as last
  // read or written: what an end without a save loses of them.
  PersonalChanges unwritten_personal();
  // All that the file lacks of the state in memory: the file it is against
  // (as last read or written), the personal changes and the names of the
  // settings changed, the state in memory, and the changes still offered
  // from an earlier run.
  struct Unwritten {
    FileSeen file;
    PersonalChanges personal;
    std::vector<std::string> settings;
    ShellState state;
    PersonalChanges offered;
    // The page's settings record as the file has it, beside the one in
    // `state`: which of the user's settings changed is told by the two.
    std::optional<kavra::json::JsonValue> page_settings_written;
  };
  Unwritten unwritten();

  // Called with the new notice whenever the personal list's revision, its
  // save state or its kept file changes, in order, from whichever thread
  // made the change, outside the state's locks. It must not wait for the
  // main thread (post there instead).
  void set_notice_listener(std::function<void(const PersonalNotice&)> listener);
  // Tells the listener of a change the notice carries beside the list's own
  // (the disk's reserve used, or whole again).
  void tell_notice() { notify(); }

  // Writes the state once more unless its newest change is written: for the
  // end of the program, after a failed save or while one is on its way.
  // Gives the outcome of the newest save.
  Expected<void, std::string> flush();

  // update() in two steps, for a caller on the main thread that saves on a
  // worker: `apply` gives the change's generation, `save` writes unless that
  // generation is written (or, with `again`, was written without a failure).
  std::uint64_t apply(const std::function<void(ShellState&)>& change);
  Expected<void, std::string> save(std::uint64_t wanted, bool again = false);

 private:
  struct Held {
    ShellState state;
    std::uint64_t generation = 0;  // of the newest change
    std::uint64_t revision = 1;    // of the personal events
    std::optional<std::filesystem::path> kept;
    bool held_personal = true;
    PersonalChanges rescued;
    // The error of the last save, while it failed: kept here too, so that
    // reading it never waits for a save on its way (the main thread reads it).
    std::optional<std::string> unsaved;
  };
  Expected<void, std::string> save_locked(std::uint64_t wanted, bool again);
  // Keeps aside a file that someone else wrote since this program last read
  // or wrote it; false when it could not be moved (nothing is written then).
  Expected<void, std::string> keep_foreign_copy();
  // Says on stderr what a written text left out of the state, when that
  // differs from the last written one's.
  void tell_left_out(const LeftOutOfFile& left_out, std::size_t deleted_ids);
  // Tells the listener when the notice differs from the last one told.
  void notify();
  std::optional<std::filesystem::path> path_;
  std::optional<std::filesystem::path> rescue_file_;  // set at start, before any thread reads it
  std::optional<std::filesystem::path> left_out_copy_;  // likewise
  LeftOutParts left_out_;                               // likewise
  std::function<void(bool, const PersonalChanges&)> settle_rescue_;  // likewise
  bool rescue_applied_unwritten_ = false;         // under save_mutex_
  std::function<std::optional<UnwrittenLedger>()> ledger_at_end_;  // set at start
  ShellState written_state_;                      // under save_mutex_: the file's, as last read or written
  NamedMutex<Held> held_;
  std::mutex notice_mutex_;  // taken before the state lock, never after it
  std::mutex save_mutex_;    // taken before the state lock, never after it
  std::uint64_t written_generation_ = 0;           // under save_mutex_
  Expected<void, std::string> last_outcome_ = {};  // under save_mutex_
  std::atomic<bool> unsaved_flag_ = false;         // !last_outcome_, readable without the lock
  bool cannot_fit_ = false;                        // under save_mutex_: the last save's state did not fit
  std::atomic<bool> cannot_fit_flag_ = false;      // cannot_fit_, readable without the lock
  std::atomic<std::uint64_t> cannot_fit_generation_ = 0;  // the generation that did not fit, else 0
  std::atomic<std::uint64_t> saves_tried_ = 0;
  // What the last written text left out of the state (state_text_to_save),
  // under save_mutex_: stderr is told when that changes.
  LeftOutOfFile written_without_;
  FileSeen seen_;                                  // under save_mutex_: the file as last read or written
  std::function<void(const PersonalNotice&)> listener_;  // under notice_mutex_
  PersonalNotice last_notice_;                          // under notice_mutex_: the last one told
};

}  // namespace norvel

template <>
struct kavra::json::RecordTraits<norvel::TrayPrefs> {
  static constexpr std::string_view expecting = "struct TrayPrefs";
  static constexpr auto fields = std::make_tuple(
      required("persian_digits", &norvel::TrayPrefs::persian_digits),
      required("gregorian", &norvel::TrayPrefs::gregorian),
      required("persian", &norvel::TrayPrefs::persian),
      defaulted("imperial", &norvel::TrayPrefs::imperial));
};

template <>
struct kavra::json::RecordTraits<norvel::NotificationPrefs> {
  static constexpr std::string_view expecting = "struct NotificationPrefs";
  static constexpr auto fields = std::make_tuple(
      required("holidays", &norvel::NotificationPrefs::holidays),
      required("holidayTime", &norvel::NotificationPrefs::holidayTime),
      required("festivals", &norvel::NotificationPrefs::festivals),
      defaulted("personal", &norvel::NotificationPrefs::personal),
      required("locale", &norvel::NotificationPrefs::locale));
};

template <>
struct kavra::json::RecordTraits<norvel::DeletedEvent> {
  static constexpr std::string_view expecting = "struct DeletedEvent";
  static constexpr auto fields = std::make_tuple(required("id", &norvel::DeletedEvent::id),
                                                 required("title", &norvel::DeletedEvent::title));
};

template <>
struct kavra::json::RecordTraits<norvel::PersonalEvent> {
  static constexpr std::string_view expecting = "struct PersonalEvent";
  static constexpr auto fields = std::make_tuple(
      required("id", &norvel::PersonalEvent::id), required("title", &norvel::PersonalEvent::title),
      required("calendar", &norvel::PersonalEvent::calendar),
      required("month", &norvel::PersonalEvent::month), required("day", &norvel::PersonalEvent::day),
      required("year", &norvel::PersonalEvent::year),
      required("repeat", &norvel::PersonalEvent::repeat),
      required("remind", &norvel::PersonalEvent::remind),
      required("remindTime", &norvel::PersonalEvent::remindTime));
  static constexpr auto unknown_members = &norvel::PersonalEvent::unknown;
};

template <>
struct kavra::json::RecordTraits<norvel::ShellState> {
  static constexpr std::string_view expecting = "struct ShellState";
  static constexpr auto fields = std::make_tuple(
      defaulted("tray", &norvel::ShellState::tray),
      defaulted("notifications", &norvel::ShellState::notifications),
      defaulted("personal", &norvel::ShellState::personal),
      defaulted("channel", &norvel::ShellState::channel),
      defaulted("start_minimized", &norvel::ShellState::start_minimized),
      defaulted("locale", &norvel::ShellState::locale),
      defaulted("week_start", &norvel::ShellState::week_start),
      defaulted("weekend", &norvel::ShellState::weekend),
      defaulted("groups", &norvel::ShellState::groups),
      defaulted("picks", &norvel::ShellState::picks),
      defaulted("widget_theme", &norvel::ShellState::widget_theme),
      defaulted("era", &norvel::ShellState::era),
      defaulted("personal_deleted", &norvel::ShellState::personal_deleted),
      defaulted("page_settings", &norvel::ShellState::page_settings));
  static constexpr auto unknown_members = &norvel::ShellState::unknown;
};

template <>
struct kavra::json::RecordTraits<norvel::PersonalChanges> {
  static constexpr std::string_view expecting = "struct PersonalChanges";
  static constexpr auto fields = std::make_tuple(defaulted("added", &norvel::PersonalChanges::added),
                                                 defaulted("changed", &norvel::PersonalChanges::changed),
                                                 defaulted("deleted", &norvel::PersonalChanges::deleted));
};
