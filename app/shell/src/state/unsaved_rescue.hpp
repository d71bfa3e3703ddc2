// What the program could not write before it ended (a disk still full, a
// folder made read-only, at Quit, a log-out's SIGTERM or Ctrl+C) is kept
// until the next start in another place the user owns: the runtime folder
// ($XDG_RUNTIME_DIR, a private tmpfs of the user's, which the system
// empties at log-out and restart), in a file named after the data folder
// (its device and inode, the same however its path is spelt).
//
// It is kept as the user's changes against the state file they were made
// on: the personal events added, changed and deleted, the settings that
// changed, and the reminders shown that the ledger lacks. The next start
// makes them again when the state file is still that one (the user made
// them and saw them), and otherwise offers the personal ones on the page
// (PersonalList::rescued) until the user answers. The file is removed once
// what it holds is written or answered.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform.hpp"
#include "shell_state.hpp"
#include "state_changes.hpp"

namespace norvel {

// The most a kept file holds: the changes of a stop while saving failed,
// some hundreds of events with their words. What is larger is refused
// unread, and the end never writes more (it says what it could not keep).
inline constexpr std::size_t kKeptChangesLimit = 1024 * 1024;
// The most deleted events and reminders' keys a kept file names: as many as
// the state keeps deleted ids, and as many as the reminders' ledger holds.
inline constexpr std::size_t kKeptDeletedMost = kPersonalDeletedKept;
inline constexpr std::size_t kKeptShownMost = 400;

// Which state file changes were made on: `known` once the program has read
// it; `file` none when there was none.
struct StateFileBase {
  bool known = false;
  std::optional<FileIdentity> file;
  friend bool operator==(const StateFileBase&, const StateFileBase&) = default;
};

struct KeptChanges {
  StateFileBase made_on;
  PersonalChanges personal;
  // The names of the settings changed, and the state that holds their values.
  std::vector<std::string> settings;
  ShellState settings_values;
  // Changes an earlier start offered and the user has not answered: made on
  // another file, so offered again whatever the file is.
  PersonalChanges offered;
  // Keys of reminders shown that "notified.json" lacks, oldest first.
  std::vector<std::string> shown;
  bool empty() const { return personal.empty() && settings.empty() && offered.empty() && shown.empty(); }
  friend bool operator==(const KeptChanges&, const KeptChanges&) = default;
};

// The kept file of `data_folder` in the runtime folder
// ($XDG_RUNTIME_DIR/com.norvel.app); none without a runtime folder, or when
// the data folder is not there.
std::optional<std::filesystem::path> rescue_file_for(const std::filesystem::path& data_folder);

// The text of a kept file.
std::string write_kept_changes_json(const KeptChanges& kept);

// The text of a kept file read by the one rule that its writer and its
// reader share, so that what a stop keeps, the next start reads: an event's
// record is taken as the state file's reader takes one
// (read_personal_record), with an id to make the change by, and a deleted
// event has an id and a title. A record that the rule refuses is left out
// of `kept` and named in `left_out` ("changed events[0] (id \"x\"): why");
// only a text that is no kept changes at all is refused whole.
struct KeptChangesText {
  KeptChanges kept;
  std::vector<std::string> left_out;
};
Expected<KeptChangesText, std::string> read_kept_changes_text(std::string_view text);

// The changes in a kept file; none when there is none. Read only with the
// checks its writer makes: the folder and the file `owner`'s (this user's),
// neither open to others nor a link, the file regular and at most
// kKeptChangesLimit bytes, and no more deleted events or reminders' keys
// than a stop keeps. Anything else is refused, unread where it can be, with
// the reason (the file is left alone: it is not the program's to remove).
// A record that read_kept_changes_text leaves out is named on stderr, the
// file as it was copied beside it (".partly-read-{UTC time}", 0600) and the
// file written anew without it.
Expected<std::optional<KeptChanges>, std::string> read_kept_changes(const std::filesystem::path& file,
                                                                   uid_t owner = ::geteuid());

// Writes `kept` to the kept file (0600, atomically), making its folder
// (0700, refused unless it is the user's): the reason when it could not.
// What it writes reads back: a record the next start would leave out is
// left out here too, named on stderr and kept in a private copy beside it,
// as the reader does.
Expected<void, std::string> write_kept_changes(const std::filesystem::path& file, const KeptChanges& kept);

// What the start makes of kept changes: the state with them made, when the
// file is still the one they were made on; what is offered (the personal
// changes otherwise, and those offered before); the reminders' keys to
// merge; and the lines stderr gets.
struct KeptAtStart {
  bool applied = false;
  PersonalChanges offered;
  std::vector<std::string> shown;
};
// Makes or offers `kept` on `state`, which was read from a file that is
// `file_now` (as setup opened it).
KeptAtStart take_kept_changes(const KeptChanges& kept, ShellState& state, const FileSeen& file_now);

// The store of a start: built on the state file as opened (at
// `state_path`, none without a data folder), with the changes that a stop
// kept in `rescue_file` (read_kept_changes; stderr says why a file is not
// read) made again on it when the file is the one they were made on, or
// else offered. Made again, they count as not written (Store::
// make_kept_changes), and the kept file stays, until a save writes them;
// the store settles the kept file from then on.
struct StoreAtStart {
  std::shared_ptr<Store> store;
  // The state as the store holds it at start: the steps of the start read it.
  ShellState state;
  // The reminders' keys the stop kept, for the ledger.
  std::vector<std::string> shown;
};
StoreAtStart start_store(std::optional<std::filesystem::path> state_path, OpenedShellState opened,
                         const std::optional<std::filesystem::path>& rescue_file);

// What the kept file must still hold once part of it is settled: the
// changes made at start while they are not written (`applied_unwritten`),
// and what is still offered; it is removed when that is nothing, and a
// failure to rewrite it leaves it as it was (it then holds more, never less).
void settle_kept_file(const std::filesystem::path& file, const KeptChanges& kept, bool applied_unwritten,
                      const PersonalChanges& offered);

// What an end keeps of what it could not write: the state's changes not
// written (`unwritten`, when `state_unwritten`), the reminders' keys
// `shown`, and what an earlier start offered and the user has not answered.
KeptChanges changes_to_keep(Store::Unwritten unwritten, bool state_unwritten, std::vector<std::string> shown);

// Whether `kept` can be kept in `file` now: written beside it, as large as
// the file would be, and removed again. The file itself is left as it is,
// for the end to write (finish_saving): what it holds while the program
// runs is the start's, settled as saves land. The reason when it cannot.
Expected<void, std::string> room_to_keep(const std::filesystem::path& file, const KeptChanges& kept);

// The last save of the program's end: writes what is not written yet, once
// more (the state, and the reminders' ledger through the store's hook).
// When that fails, keeps every change not written in `rescue` (none: no
// place for them) and says on stderr each change (added, changed, deleted,
// by title; the settings by name), why, and where it is kept or that it is
// lost. False when anything could not be written.
bool finish_saving(Store& store, const std::optional<std::filesystem::path>& rescue);

}  // namespace norvel

template <>
struct kavra::json::RecordTraits<norvel::FileIdentity> {
  static constexpr std::string_view expecting = "struct FileIdentity";
  static constexpr auto fields = std::make_tuple(
      required("device", &norvel::FileIdentity::device), required("inode", &norvel::FileIdentity::inode),
      required("size", &norvel::FileIdentity::size), required("modified_ns", &norvel::FileIdentity::modified_ns));
};

template <>
struct kavra::json::RecordTraits<norvel::StateFileBase> {
  static constexpr std::string_view expecting = "struct StateFileBase";
  static constexpr auto fields = std::make_tuple(required("known", &norvel::StateFileBase::known),
                                                 required("file", &norvel::StateFileBase::file));
};

template <>
struct kavra::json::RecordTraits<norvel::KeptChanges> {
  static constexpr std::string_view expecting = "struct KeptChanges";
  static constexpr auto fields = std::make_tuple(
      required("made_on", &norvel::KeptChanges::made_on), defaulted("personal", &norvel::KeptChanges::personal),
      defaulted("settings", &norvel::KeptChanges::settings),
      defaulted("settings_values", &norvel::KeptChanges::settings_values),
      defaulted("offered", &norvel::KeptChanges::offered), defaulted("shown", &norvel::KeptChanges::shown));
};
