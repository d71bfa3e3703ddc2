#include "unsaved_rescue.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "json_text.hpp"
#include "personal_record_rules.hpp"
#include "platform/private_folder.hpp"

namespace norvel {

std::optional<std::filesystem::path> rescue_file_for(const std::filesystem::path& data_folder) {
  // Only the runtime folder: the cache folder (the instance socket's
  // fallback) is most often on the data folder's own disk, full as well.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime || !std::filesystem::path(runtime).is_absolute()) return std::nullopt;
  struct stat data {};
  if (::stat(data_folder.c_str(), &data) != 0) return std::nullopt;
  return std::filesystem::path(runtime) / "com.norvel.app" /
         ("unsaved-" + std::to_string(data.st_dev) + "-" + std::to_string(data.st_ino) + ".json");
}

namespace {

void write_strings(JsonText& out, const std::vector<std::string>& texts) {
  out.begin_array();
  for (const auto& text : texts) out.string(text);
  out.end_array();
}

void write_changes(JsonText& out, const PersonalChanges& changes) {
  out.begin_object();
  out.key("added").raw_value(write_personal_events_json(changes.added));
  out.key("changed").raw_value(write_personal_events_json(changes.changed));
  out.key("deleted").raw_value(write_deleted_events_json(changes.deleted));
  out.end_object();
}

// The state's settings alone: the personal events travel as changes.
ShellState settings_only(ShellState state) {
  state.personal.clear();
  state.personal_deleted.clear();
  state.unknown.clear();
  return state;
}

// `older` and then `newer` as one set of changes: a later change of an id
// stands in the place of an earlier one.
PersonalChanges merged(const PersonalChanges& older, const PersonalChanges& newer) {
  std::unordered_set<std::string> later;
  for (const auto& event : newer.added) later.insert(event.id);
  for (const auto& event : newer.changed) later.insert(event.id);
  for (const auto& gone : newer.deleted) later.insert(gone.id);
  PersonalChanges all;
  for (const auto& event : older.added)
    if (!later.contains(event.id)) all.added.push_back(event);
  for (const auto& event : older.changed)
    if (!later.contains(event.id)) all.changed.push_back(event);
  for (const auto& gone : older.deleted)
    if (!later.contains(gone.id)) all.deleted.push_back(gone);
  all.added.insert(all.added.end(), newer.added.begin(), newer.added.end());
  all.changed.insert(all.changed.end(), newer.changed.begin(), newer.changed.end());
  all.deleted.insert(all.deleted.end(), newer.deleted.begin(), newer.deleted.end());
  return all;
}

// `what` "Title", "Title" — or nothing for no title.
void name_titles(std::string& line, std::string_view what, const std::vector<std::string>& titles) {
  if (titles.empty()) return;
  line += line.empty() ? "" : "; ";
  line += what;
  for (std::size_t i = 0; i < titles.size(); ++i) line += (i ? ", " : " ") + JsonText::quote(titles[i]);
}

template <class Record>
std::vector<std::string> titles_of(const std::vector<Record>& records) {
  std::vector<std::string> titles;
  for (const auto& record : records) titles.push_back(record.title);
  return titles;
}

// Each change by its kind: `added "A"; changed "B"; deleted "C"; the
// settings locale, era; 2 reminders shown`; empty when there is none.
std::string changes_text(const PersonalChanges& personal, const std::vector<std::string>& settings,
                         std::size_t shown) {
  std::string line;
  name_titles(line, "added", titles_of(personal.added));
  name_titles(line, "changed", titles_of(personal.changed));
  name_titles(line, "deleted", titles_of(personal.deleted));
  if (!settings.empty()) {
    line += line.empty() ? "the settings " : "; the settings ";
    for (std::size_t i = 0; i < settings.size(); ++i) line += (i ? ", " : "") + settings[i];
  }
  if (shown > 0)
    line += (line.empty() ? "" : "; ") + std::to_string(shown) + " reminder(s) shown (so as not to show them again)";
  return line;
}

std::optional<std::string> not_private(const struct stat& info, uid_t owner, std::string_view what) {
  if (info.st_uid != owner)
    return std::string(what) + " belongs to user " + std::to_string(info.st_uid) + ", not to this one";
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string(what) + " is open to other users (mode " + mode + ")";
  }
  return std::nullopt;
}

std::string too_large(std::size_t size) {
  return "too large: " + std::to_string(size) + " bytes, more than the " + std::to_string(kKeptChangesLimit) +
         " that a start reads";
}

// Why a kept file's counts cannot be taken (a stop never keeps more); none when they can.
std::optional<std::string> refused_counts(const KeptChanges& kept) {
  const std::size_t deleted = kept.personal.deleted.size() + kept.offered.deleted.size();
  if (deleted > kKeptDeletedMost)
    return std::to_string(deleted) + " deleted events, more than the " + std::to_string(kKeptDeletedMost) +
           " a stop keeps";
  if (kept.shown.size() > kKeptShownMost)
    return std::to_string(kept.shown.size()) + " reminders' keys, more than the " + std::to_string(kKeptShownMost) +
           " a stop keeps";
  return std::nullopt;
}

using kavra::json::JsonType;
using kavra::json::JsonValue;

// ` (id "x")` for a record with a text id, else nothing: what names it.
std::string id_of(const JsonValue& record) {
  if (record.type == JsonType::Object)
    for (const auto& member : record.object)
      if (member.name == "id" && member.value.type == JsonType::String)
        return " (id " + JsonText::quote(member.value.string) + ")";
  return "";
}

// The rule of an added or a changed event's record: the state file's own,
// and an id, as a change is made by its id.
std::optional<std::string> event_record_fault(const JsonValue& record) {
  auto event = read_personal_record(record);
  if (!event) return std::move(event.error());
  if (event->id.empty()) return std::string("no id");
  return std::nullopt;
}

std::optional<std::string> deleted_record_fault(const JsonValue& record) {
  DeletedEvent gone;
  std::string error;
  if (!kavra::json::read_tree(record, std::nullopt, gone, error)) return error;
  if (gone.id.empty()) return std::string("no id");
  return std::nullopt;
}

// Leaves the records of `list` that `fault` refuses out, each named as
// "{what}[{index}] (id \"x\"): {why}". A list of the wrong type stays,
// for the reader to refuse with the rest.
void leave_out_refused(JsonValue& list, const std::string& what,
                       std::optional<std::string> (*fault)(const JsonValue&), std::vector<std::string>& left_out) {
  if (list.type != JsonType::Array) return;
  std::vector<JsonValue> taken;
  for (std::size_t i = 0; i < list.array.size(); ++i) {
    if (auto why = fault(list.array[i]))
      left_out.push_back(what + "[" + std::to_string(i) + "]" + id_of(list.array[i]) + ": " + *why);
    else
      taken.push_back(std::move(list.array[i]));
  }
  list.array = std::move(taken);
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const auto& text : texts) all += (all.empty() ? "" : "; ") + text;
  return all;
}

}  // namespace

std::string write_kept_changes_json(const KeptChanges& kept) {
  JsonText out;
  out.begin_object();
  out.key("made_on").begin_object();
  out.key("known").boolean(kept.made_on.known);
  out.key("file");
  if (const auto& file = kept.made_on.file) {
    out.begin_object();
    out.key("device").unsigned_integer(file->device);
    out.key("inode").unsigned_integer(file->inode);
    out.key("size").integer(file->size);
    out.key("modified_ns").integer(file->modified_ns);
    out.end_object();
  } else {
    out.null();
  }
  out.end_object();
  out.key("personal");
  write_changes(out, kept.personal);
  out.key("settings");
  write_strings(out, kept.settings);
  out.key("settings_values").raw_value(write_shell_state_json(settings_only(kept.settings_values)));
  out.key("offered");
  write_changes(out, kept.offered);
  out.key("shown");
  write_strings(out, kept.shown);
  out.end_object();
  return out.take();
}

Expected<KeptChangesText, std::string> read_kept_changes_text(std::string_view text) {
  KeptChangesText read;
  JsonValue tree;
  std::string error;
  if (!kavra::json::parse_json(text, tree, error)) return unexpected(std::move(error));
  if (tree.type == JsonType::Object) {
    for (auto& member : tree.object) {
      if ((member.name != "personal" && member.name != "offered") || member.value.type != JsonType::Object) continue;
      const std::string whose = member.name == "offered" ? "offered " : "";
      for (auto& list : member.value.object) {
        if (list.name == "added" || list.name == "changed")
          leave_out_refused(list.value, whose + list.name + " events", event_record_fault, read.left_out);
        else if (list.name == "deleted")
          leave_out_refused(list.value, whose + "deleted events", deleted_record_fault, read.left_out);
      }
    }
  }
  if (!kavra::json::read_tree(tree, std::nullopt, read.kept, error)) return unexpected(std::move(error));
  return read;
}

Expected<std::optional<KeptChanges>, std::string> read_kept_changes(const std::filesystem::path& file, uid_t owner) {
  // Another user could put a file here for this one to take as their own
  // changes, or read what this one kept: both places must be the user's
  // alone, as the writer makes them.
  struct stat folder {};
  if (::lstat(file.parent_path().c_str(), &folder) != 0) {
    if (errno == ENOENT) return std::optional<KeptChanges>{};
    return unexpected(file.parent_path().string() + ": " + system_error_text(errno));
  }
  if (!S_ISDIR(folder.st_mode)) return unexpected(file.parent_path().string() + " is not a folder");
  if (auto refused = not_private(folder, owner, "its folder")) return unexpected(std::move(*refused));
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error_number = errno;
    if (error_number == ENOENT) return std::optional<KeptChanges>{};
    if (error_number == ELOOP) return unexpected(std::string("it is a symbolic link"));
    return unexpected(open_error_text(file, error_number));
  }
  std::string text;
  std::optional<std::string> refused;
  struct stat info {};
  if (::fstat(fd, &info) != 0) refused = system_error_text(errno);
  else if (auto kind = not_a_regular_file(info.st_mode)) refused = std::move(kind);
  else if (auto open = not_private(info, owner, "it")) refused = std::move(open);
  else if (static_cast<std::uint64_t>(info.st_size) > kKeptChangesLimit) refused = too_large(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  while (!refused) {
    const ssize_t step = ::read(fd, buffer, sizeof buffer);
    if (step == 0) break;
    if (step < 0) {
      if (errno == EINTR) continue;
      refused = system_error_text(errno);
    } else {
      text.append(buffer, static_cast<std::size_t>(step));
      // One that grows while it is read is still not read past the bound.
      if (text.size() > kKeptChangesLimit) refused = too_large(text.size());
    }
  }
  ::close(fd);
  if (refused) return unexpected(std::move(*refused));
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) return unexpected(std::string("not UTF-8 text"));
  auto read = read_kept_changes_text(text);
  if (!read) return unexpected("not changes Norvel kept: " + read.error());
  if (auto bad = refused_counts(read->kept)) return unexpected(std::move(*bad));
  // One record that cannot be taken never costs the others: the file as it
  // was is kept for the user, and the rest is made or offered.
  if (!read->left_out.empty() && keep_partly_read_copy(file, text, joined(read->left_out)))
    (void)write_kept_changes(file, read->kept);
  return std::optional<KeptChanges>(std::move(read->kept));
}

Expected<void, std::string> write_kept_changes(const std::filesystem::path& file, const KeptChanges& kept) {
  // Read back by the start's own rule before it is written: a record that
  // the start would leave out is left out now, and kept beside it.
  const std::string whole = write_kept_changes_json(kept);
  auto read = read_kept_changes_text(whole);
  if (!read) return unexpected("they would not read back: " + read.error());
  const std::string text = read->left_out.empty() ? whole : write_kept_changes_json(read->kept);
  // Never more than a start reads back: it would refuse the whole file.
  if (text.size() > kKeptChangesLimit)
    return unexpected("they would take " + std::to_string(text.size()) + " bytes, more than the " +
                      std::to_string(kKeptChangesLimit) + " that a start reads");
  const auto folder = file.parent_path();
  // The runtime folder itself is the system's; the program's folder in it
  // must be the user's alone, or another user could read or swap the file.
  (void)create_private_folders(folder.parent_path());
  if (!own_private_folder(folder)) return unexpected(folder.string() + " is not a private folder of this user's");
  if (!read->left_out.empty()) (void)keep_partly_read_copy(file, whole, joined(read->left_out));
  return write_atomically(file, text);
}

KeptAtStart take_kept_changes(const KeptChanges& kept, ShellState& state, const FileSeen& file_now) {
  KeptAtStart at;
  at.shown = kept.shown;
  at.offered = kept.offered;
  const bool same_file = kept.made_on.known && file_now.known && kept.made_on.file == file_now.identity;
  if (same_file) {
    apply_personal_changes(state.personal, state.personal_deleted, kept.personal);
    apply_settings(state, kept.settings_values, kept.settings);
    at.applied = !kept.personal.empty() || !kept.settings.empty();
  } else {
    at.offered = merged(kept.offered, kept.personal);
  }
  const std::string changes = changes_text(kept.personal, kept.settings, 0);
  if (!changes.empty()) {
    std::string line = "norvel: the changes that the last run could not save (" + changes + ") ";
    if (same_file) {
      line += "are made again on the state they were made on";
    } else {
      line += "were made on another version of the state file: ";
      line += kept.personal.empty() ? "nothing" : "the page offers the events";
      if (!kept.settings.empty()) line += "; the settings are left as the newer file has them";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
  return at;
}

StoreAtStart start_store(std::optional<std::filesystem::path> state_path, OpenedShellState opened,
                         const std::optional<std::filesystem::path>& rescue_file) {
  std::optional<KeptChanges> kept;
  if (rescue_file) {
    if (auto read = read_kept_changes(*rescue_file)) kept = std::move(*read);
    else std::fprintf(stderr, "norvel: the changes kept in %s are not read: %s\n", rescue_file->c_str(),
                      read.error().c_str());
  }
  StoreAtStart at_start;
  at_start.state = opened.state;
  KeptAtStart taken;
  if (kept) taken = take_kept_changes(*kept, at_start.state, opened.seen);
  at_start.shown = taken.shown;
  // The list the last run held (and changed) is the shell's now, though the file never had one.
  if (taken.applied && !kept->personal.empty()) opened.held_personal = true;
  // Built on the file as read, so that what it lacks is known.
  at_start.store = std::make_shared<Store>(std::move(state_path), std::move(opened.state), std::move(opened.kept),
                                           opened.held_personal, std::move(opened.seen), taken.offered);
  Store& store = *at_start.store;
  store.set_rescue_file(rescue_file);
  // The kept file at start is the copy of the file as it was, when the read left anything out.
  if (const auto copy = store.kept_file(); copy && !opened.left_out.empty())
    store.set_left_out(*copy, std::move(opened.left_out));
  if (!kept) return at_start;
  store.set_rescue_settler([file = *rescue_file, kept = *kept](bool applied_unwritten, const PersonalChanges& offered) {
    settle_kept_file(file, kept, applied_unwritten, offered);
  });
  // While they cannot be written, the kept file stays, the page says "Not
  // saved", the retry loop goes on, and a stop keeps them again beside its
  // own changes.
  if (taken.applied) (void)store.make_kept_changes([&made = at_start.state](ShellState& state) { state = made; });
  else settle_kept_file(*rescue_file, *kept, false, taken.offered);
  return at_start;
}

void settle_kept_file(const std::filesystem::path& file, const KeptChanges& kept, bool applied_unwritten,
                      const PersonalChanges& offered) {
  KeptChanges rest;
  if (applied_unwritten) {
    rest.made_on = kept.made_on;
    rest.personal = kept.personal;
    rest.settings = kept.settings;
    rest.settings_values = kept.settings_values;
  }
  rest.offered = offered;
  // The reminders' keys are in the reminder service's ledger by now, and
  // an end keeps those it cannot write.
  if (rest.empty()) ::unlink(file.c_str());
  else (void)write_kept_changes(file, rest);
}

KeptChanges changes_to_keep(Store::Unwritten unwritten, bool state_unwritten, std::vector<std::string> shown) {
  KeptChanges kept;
  if (state_unwritten) {
    kept.made_on = {unwritten.file.known, unwritten.file.identity};
    kept.personal = std::move(unwritten.personal);
    kept.settings = std::move(unwritten.settings);
    kept.settings_values = settings_only(std::move(unwritten.state));
  }
  kept.shown = std::move(shown);
  // What an earlier start offered and the user has not answered stays offered.
  kept.offered = std::move(unwritten.offered);
  return kept;
}

Expected<void, std::string> room_to_keep(const std::filesystem::path& file, const KeptChanges& kept) {
  // The end's rename takes the place of anything there but a folder.
  struct stat there {};
  if (::lstat(file.c_str(), &there) == 0 && S_ISDIR(there.st_mode))
    return unexpected(file.string() + " is a folder");
  // Written as the end writes the file itself (a new file renamed over the
  // old, which stays meanwhile), so it takes as much room.
  auto beside = file;
  beside += ".room";
  auto written = write_kept_changes(beside, kept);
  ::unlink(beside.c_str());
  return written;
}

bool finish_saving(Store& store, const std::optional<std::filesystem::path>& rescue) {
  auto saved = store.flush();
  const auto ledger = store.ledger_at_end();
  if (saved && !ledger) return true;
  const KeptChanges kept = changes_to_keep(store.unwritten(), !saved, ledger ? ledger->keys : std::vector<std::string>{});

  std::string line = "norvel: Norvel ends without saving ";
  if (!saved) {
    line += "its newest changes to " + (store.path() ? store.path()->string() : std::string("its data folder")) +
            " (" + saved.error() + ")";
  }
  if (ledger) {
    line += saved ? "" : ", nor ";
    line += "which reminders it showed to " + ledger->file.string() + " (" + ledger->error + ")";
  }
  const std::string changes = changes_text(kept.personal, kept.settings, kept.shown.size());
  if (changes.empty()) {
    line += "; no change of the user's is among them";
  } else {
    line += ": " + changes + "; ";
    if (!rescue) {
      line += "no runtime folder ($XDG_RUNTIME_DIR) can keep them until the next start: they are lost";
    } else if (auto written = write_kept_changes(*rescue, kept); !written) {
      line += "they could not be kept in " + rescue->string() + " (" + written.error() + "): they are lost";
    } else {
      line += "they are kept in " + rescue->string() +
              " until the next start, which makes them again (or offers them, if the state file has changed "
              "since); that runtime folder is emptied by the system at log-out and restart, and they are lost "
              "if one comes first";
    }
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  return false;
}

}  // namespace norvel
