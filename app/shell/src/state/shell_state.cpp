#include "shell_state.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glib.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ranges>
#include <unordered_set>

#include "disk_reserve.hpp"
#include "json_text.hpp"
#include "state_changes.hpp"
#include "state_file.hpp"
#include "platform/durable_rename.hpp"
#include "platform/private_folder.hpp"

namespace norvel {

namespace {

// The members that only keep books for the personal events: the file's
// position of each in the sequence form (from 0), and the ids they hold. A
// wrong one costs the user nothing but that bookkeeping, so it never makes
// the whole file unreadable: the list of events, the settings and
// everything else still count.
struct BookkeepingMember {
  std::string_view name;
  std::size_t sequence_index;
};
constexpr BookkeepingMember kBookkeepingMembers[] = {{"personal_deleted", 12}};

bool is_bookkeeping(std::string_view name) {
  return std::any_of(std::begin(kBookkeepingMembers), std::end(kBookkeepingMembers),
                     [name](const BookkeepingMember& member) { return member.name == name; });
}

// Why a bookkeeping member's value is not a list of ids; none when it is.
std::optional<std::string> bookkeeping_fault(const kavra::json::JsonValue& value) {
  using kavra::json::JsonType;
  if (value.type != JsonType::Array) return "a list of ids was expected, not " + kavra::json::describe_value(value);
  for (std::size_t i = 0; i < value.array.size(); ++i)
    if (value.array[i].type != JsonType::String)
      return "id " + std::to_string(i) + " is " + kavra::json::describe_value(value.array[i]) + ", not a string";
  return std::nullopt;
}

// Leaves the bookkeeping members of the wrong shape out of `tree` (a parsed
// state file), each named with why in `left_out`. False when there was
// none: the file's fault lies elsewhere.
bool leave_out_wrong_bookkeeping(kavra::json::JsonValue& tree, std::vector<std::string>& left_out) {
  using kavra::json::JsonType;
  const auto note = [&left_out](std::string_view name, const std::string& why) {
    left_out.push_back("\"" + std::string(name) + "\" is left out: " + why);
  };
  const std::size_t before = left_out.size();
  if (tree.type == JsonType::Object) {
    std::erase_if(tree.object, [&](const kavra::json::JsonMember& member) {
      for (const auto& kept : kBookkeepingMembers) {
        if (member.name != kept.name) continue;
        auto fault = bookkeeping_fault(member.value);
        if (fault) note(kept.name, *fault);
        return fault.has_value();
      }
      return false;
    });
  } else if (tree.type == JsonType::Array) {
    for (const auto& kept : kBookkeepingMembers) {
      if (tree.array.size() <= kept.sequence_index) continue;
      auto& value = tree.array[kept.sequence_index];
      if (auto fault = bookkeeping_fault(value)) {
        note(kept.name, *fault);
        // In the sequence form its place stays, as the empty list it defaults to.
        value = kavra::json::JsonValue{};
        value.type = JsonType::Array;
      }
    }
  }
  return left_out.size() > before;
}

// Only the newest deleted ids count (note_deleted_ids keeps no more): a
// longer list from another version or a hand edit would be sent whole to
// every window.
void keep_newest_deleted_ids(std::vector<std::string>& deleted) {
  if (deleted.size() <= kPersonalDeletedKept) return;
  deleted.erase(deleted.begin(), deleted.end() - static_cast<std::ptrdiff_t>(kPersonalDeletedKept));
  deleted.shrink_to_fit();
}

}  // namespace

namespace {

// Read again without the bookkeeping members of the wrong shape, when there
// are any; false when there were none, or the file's fault lies elsewhere.
bool read_without_wrong_bookkeeping(std::string_view text, ShellStateText& read) {
  kavra::json::JsonValue tree;
  std::string ignored;
  std::vector<std::string> left_out;
  if (!kavra::json::parse_json(text, tree, ignored) || !leave_out_wrong_bookkeeping(tree, left_out)) return false;
  ShellState state;
  if (!kavra::json::read_tree(tree, std::nullopt, state, ignored)) return false;
  read.state = std::move(state);
  read.left_out = std::move(left_out);
  return true;
}

// An element of "personal" left out whole, by what of it reads: its id and
// its title where they are strings, in either form of the record.
DeletedEvent left_out_event_name(std::string_view bytes) {
  using kavra::json::JsonType;
  DeletedEvent named;
  kavra::json::JsonValue value;
  std::string ignored;
  if (!kavra::json::parse_json(bytes, value, ignored)) return named;  // nested too deep to hold
  const auto take = [](const kavra::json::JsonValue& from, std::string& to) {
    if (from.type == JsonType::String) to = from.string;
  };
  if (value.type == JsonType::Object) {
    for (const auto& member : value.object) {
      if (member.name == "id") take(member.value, named.id);
      if (member.name == "title") take(member.value, named.title);
    }
  } else if (value.type == JsonType::Array) {
    if (!value.array.empty()) take(value.array[0], named.id);
    if (value.array.size() > 1) take(value.array[1], named.title);
  }
  return named;
}

// Whether `where` names an element of the personal list ("personal[3]").
bool names_an_event(std::string_view where) {
  constexpr std::string_view kList = "personal[";
  return where.starts_with(kList) && where.ends_with(']') &&
         where.find_first_of(".[", kList.size()) == std::string_view::npos;
}

// Reads the file leaving out only what is wrong (json_record.hpp): an event
// with a wrong field, a setting of the wrong value, a member nested past the
// reader's limit. Each is named in `left_out`; the events and the file's own
// members left out whole are named to the page too. False when the text is
// no state file at all (not JSON, not an object), or nothing was left out.
bool read_leaving_out_what_is_wrong(std::string_view text, ShellStateText& read) {
  kavra::json::JsonTextSource source(text);
  std::vector<kavra::json::LeftOutValue> left;
  ShellState state;
  if (!kavra::json::read_record_leniently(source, state, "", left) || !source.finish() || left.empty())
    return false;
  read.state = std::move(state);
  for (const auto& value : left) {
    const auto bytes = text.substr(value.begin, value.end - value.begin);
    std::string named = "\"" + value.where + "\"";
    if (names_an_event(value.where)) {
      auto event = left_out_event_name(bytes);
      if (!event.id.empty()) named += " (id \"" + event.id + "\")";
      read.parts.events.push_back(std::move(event));
    } else if (value.where.find_first_of(".[") == std::string::npos && !is_bookkeeping(value.where)) {
      // A bookkeeping member costs the user nothing to name.
      read.parts.members.push_back(value.where);
    }
    read.left_out.push_back(named + " is left out: " + value.why);
  }
  return true;
}

}  // namespace

Expected<ShellStateText, std::string> read_shell_state_text(std::string_view text) {
  // The reader also refuses a byte-order mark.
  ShellStateText read;
  auto strict = kavra::json::read_json<ShellState>(text);
  if (strict) {
    read.state = std::move(*strict);
  } else if (!read_without_wrong_bookkeeping(text, read) && !read_leaving_out_what_is_wrong(text, read)) {
    // Not a state file at all: the first fault stands.
    return unexpected(std::move(strict.error()));
  }
  keep_newest_deleted_ids(read.state.personal_deleted);
  return read;
}

Expected<ShellState, std::string> read_shell_state_json(std::string_view text) {
  auto read = read_shell_state_text(text);
  if (!read) return unexpected(std::move(read.error()));
  return std::move(read->state);
}

namespace {

std::string left_out_text(const std::vector<std::string>& left_out) {
  std::string why;
  for (const auto& member : left_out) why += (why.empty() ? "" : "; ") + member;
  return why;
}

}  // namespace

std::optional<std::string> shell_state_text_fault(std::string_view text) {
  auto read = read_shell_state_text(text);
  if (!read) return std::move(read.error());
  if (read->left_out.empty()) return std::nullopt;
  return left_out_text(read->left_out);
}

std::size_t make_personal_ids_unique(std::vector<PersonalEvent>& events) {
  std::unordered_set<std::string> taken;
  std::size_t renamed = 0;
  for (auto& event : events) {
    if (taken.insert(event.id).second) continue;
    do {
      gchar* fresh = g_uuid_string_random();
      event.id = fresh;
      g_free(fresh);
    } while (!taken.insert(event.id).second);
    ++renamed;
  }
  return renamed;
}

void note_deleted_ids(const std::vector<PersonalEvent>& before, const std::vector<PersonalEvent>& after,
                      std::vector<std::string>& deleted) {
  std::unordered_set<std::string> now;
  for (const auto& event : after) now.insert(event.id);
  std::unordered_set<std::string> gone;
  for (const auto& event : before)
    if (!now.contains(event.id)) gone.insert(event.id);
  // An id deleted again moves to the newest end; one that is back leaves.
  std::erase_if(deleted, [&](const std::string& id) { return now.contains(id) || gone.contains(id); });
  for (const auto& event : before)
    if (gone.erase(event.id) > 0) deleted.push_back(event.id);
  if (deleted.size() > kPersonalDeletedKept)
    deleted.erase(deleted.begin(), deleted.end() - static_cast<std::ptrdiff_t>(kPersonalDeletedKept));
}

SaveCause save_cause_of_error_number(int error_number) {
  switch (error_number) {
    case ENOSPC:
    case EDQUOT: return SaveCause::NoSpace;
    case EACCES:
    case EPERM: return SaveCause::Permission;
    case EROFS: return SaveCause::ReadOnly;
    case EIO: return SaveCause::Io;
    case EISDIR:
    case ENOTDIR:
    case ELOOP: return SaveCause::InTheWay;
    default: return SaveCause::Other;
  }
}

SaveCause save_cause_of(std::string_view error) {
  constexpr std::string_view kMark = "(os error ";
  if (const auto at = error.rfind(kMark); at != std::string_view::npos) {
    int error_number = 0;
    const char* first = error.data() + at + kMark.size();
    if (std::from_chars(first, error.data() + error.size(), error_number).ec == std::errc())
      return save_cause_of_error_number(error_number);
  }
  if (error.find("not a regular file") != std::string_view::npos) return SaveCause::InTheWay;
  return SaveCause::Other;
}

std::string_view save_cause_name(SaveCause cause) {
  switch (cause) {
    case SaveCause::NoSpace: return "no_space";
    case SaveCause::Permission: return "permission";
    case SaveCause::ReadOnly: return "read_only";
    case SaveCause::Io: return "io";
    case SaveCause::InTheWay: return "in_the_way";
    case SaveCause::Other: return "other";
  }
  return "other";
}

ShellState load_shell_state(const std::filesystem::path& path) {
  ShellState state = read_state_file(path, read_shell_state_json).value_or(ShellState{});
  make_personal_ids_unique(state.personal);
  return state;
}

namespace {

// Whether a readable file's text names the personal events: the member in
// the map form, the third element in the sequence form. Read at any depth,
// as a file read in part may nest past the reader's limit.
bool names_personal_events(std::string_view text) {
  using kavra::json::JsonType;
  kavra::json::JsonTextSource source(text);
  const auto type = source.peek();
  if (type == JsonType::Array) {
    if (!source.begin_array()) return false;
    for (int element = 0; element < 3; ++element) {
      bool more = false;
      if (!source.next_element(more) || !more || (element < 2 && !source.skip_value_at_any_depth())) return false;
    }
    return true;
  }
  if (type != JsonType::Object || !source.begin_object()) return false;
  while (true) {
    bool more = false;
    std::string_view key;
    if (!source.next_key(more, key) || !more) return false;
    if (key == "personal") return true;
    if (!source.skip_value_at_any_depth()) return false;
  }
}

// A file read in part (an event, a setting or a member left out): what it held is
// kept in a copy, named to the page at once, and the file is written anew
// without that member, so that a later save finds a file that reads whole
// and keeps nothing more. Where the copy cannot be made the file stays as
// it is, and the first save keeps it aside as one that does not read.
void keep_partly_read(const std::filesystem::path& path, std::string_view text,
                      const std::vector<std::string>& left_out, const LeftOutParts& parts,
                      OpenedShellState& opened) {
  auto kept = keep_partly_read_copy(path, text, left_out_text(left_out));
  if (!kept) return;
  opened.kept = std::move(*kept);
  opened.left_out = parts;
  if (auto written = write_atomically(path, write_shell_state_json(opened.state)); !written) {
    std::fprintf(stderr, "norvel: %s could not be written anew (%s)\n", path.c_str(), written.error().c_str());
    std::fflush(stderr);
  }
}

}  // namespace

OpenedShellState open_shell_state(const std::filesystem::path& path) {
  OpenedShellState opened;
  auto text = read_utf8_file(path);
  std::optional<std::string> fault;
  if (!text) {
    if (!text.error().missing) fault = text.error().reason;
  } else if (auto read = read_shell_state_text(*text)) {
    opened.state = std::move(read->state);
    opened.held_personal = names_personal_events(*text);
    if (!read->left_out.empty()) keep_partly_read(path, *text, read->left_out, read->parts, opened);
  } else {
    fault = read.error();
  }
  // Kept aside now, not at the first save, so that the page can be told at
  // once which file holds what the user had.
  if (fault) {
    // What the unreadable file held is not known: the shell counts as
    // holding a list, so that no page's copy is taken over it unasked.
    opened.held_personal = true;
    if (auto kept = keep_unusable_aside(path, *fault)) opened.kept = std::move(*kept);
    // else the first save tries again, and writes nothing while it cannot
  }
  opened.seen = FileSeen::at(path);
  if (const auto renamed = make_personal_ids_unique(opened.state.personal); renamed > 0) {
    std::fprintf(stderr, "norvel: %zu personal event(s) shared an id with an earlier one and got a new id\n", renamed);
    std::fflush(stderr);
  }
  return opened;
}

namespace {

void write_tray(JsonText& out, const TrayPrefs& tray) {
  out.begin_object();
  out.key("persian_digits").boolean(tray.persian_digits);
  out.key("gregorian").boolean(tray.gregorian);
  out.key("persian").boolean(tray.persian);
  out.key("imperial").boolean(tray.imperial);
  out.end_object();
}

void write_notifications(JsonText& out, const NotificationPrefs& prefs) {
  out.begin_object();
  out.key("holidays").boolean(prefs.holidays);
  out.key("holidayTime").string(prefs.holidayTime);
  out.key("festivals").boolean(prefs.festivals);
  out.key("personal").boolean(prefs.personal);
  out.key("locale").string(prefs.locale);
  out.end_object();
}

// A held JSON value as it was read: members in their order, repeats kept;
// a whole number exactly, any other number in its shortest exact form.
void write_json_value(JsonText& out, const kavra::json::JsonValue& value) {
  using kavra::json::JsonNumber;
  using kavra::json::JsonType;
  switch (value.type) {
    case JsonType::Null: out.null(); return;
    case JsonType::Bool: out.boolean(value.boolean); return;
    case JsonType::String: out.string(value.string); return;
    case JsonType::Number:
      if (value.number.kind == JsonNumber::Kind::Unsigned) {
        out.unsigned_integer(value.number.unsigned_value);
      } else if (value.number.kind == JsonNumber::Kind::Negative) {
        out.integer(value.number.negative_value);
      } else if (!std::isfinite(value.number.float_value)) {
        // Beyond a double's range as written ("1e999"): still beyond it when read again.
        out.number_text(value.number.float_value < 0 ? "-1e999" : "1e999");
      } else {
        char text[32];
        auto written = std::to_chars(text, text + sizeof text, value.number.float_value);
        out.number_text(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
      }
      return;
    case JsonType::Array:
      out.begin_array();
      for (const auto& element : value.array) write_json_value(out, element);
      out.end_array();
      return;
    case JsonType::Object:
      out.begin_object();
      for (const auto& member : value.object) {
        out.key(member.name);
        write_json_value(out, member.value);
      }
      out.end_object();
      return;
  }
}

void write_unknown_members(JsonText& out, const std::vector<kavra::json::JsonMember>& members) {
  for (const auto& member : members) {
    out.key(member.name);
    write_json_value(out, member.value);
  }
}

void write_personal(JsonText& out, const PersonalEvent& event) {
  out.begin_object();
  out.key("id").string(event.id);
  out.key("title").string(event.title);
  out.key("calendar").string(event.calendar);
  out.key("month").integer(event.month);
  out.key("day").integer(event.day);
  out.key("year").integer(event.year);
  out.key("repeat").string(event.repeat);
  out.key("remind").boolean(event.remind);
  out.key("remindTime").string(event.remindTime);
  write_unknown_members(out, event.unknown);
  out.end_object();
}

void write_personal_list(JsonText& out, const std::vector<PersonalEvent>& events) {
  out.begin_array();
  for (const auto& event : events) write_personal(out, event);
  out.end_array();
}

void write_strings(JsonText& out, const std::vector<std::string>& texts) {
  out.begin_array();
  for (const auto& text : texts) out.string(text);
  out.end_array();
}

// The state's text, without what `left_out` names of it.
std::string write_state(const ShellState& state, const LeftOutOfFile& left_out) {
  JsonText out;
  out.begin_object();
  out.key("tray");
  if (state.tray) write_tray(out, *state.tray); else out.null();
  out.key("notifications");
  if (state.notifications) write_notifications(out, *state.notifications); else out.null();
  out.key("personal");
  write_personal_list(out, state.personal);
  out.key("channel").optional_string(state.channel);
  out.key("start_minimized");
  if (state.start_minimized) out.boolean(*state.start_minimized); else out.null();
  out.key("locale").optional_string(state.locale);
  out.key("week_start");
  if (state.week_start) out.integer(*state.week_start); else out.null();
  out.key("weekend");
  if (state.weekend) {
    out.begin_array();
    for (auto day : *state.weekend) out.integer(day);
    out.end_array();
  } else {
    out.null();
  }
  out.key("groups");
  if (state.groups) write_strings(out, *state.groups); else out.null();
  out.key("picks");
  write_strings(out, state.picks);
  out.key("widget_theme").optional_string(state.widget_theme);
  out.key("era").optional_string(state.era);
  if (state.personal_deleted.size() > left_out.oldest_deleted_ids) {
    out.key("personal_deleted");
    out.begin_array();
    for (auto id = state.personal_deleted.begin() + static_cast<std::ptrdiff_t>(left_out.oldest_deleted_ids);
         id != state.personal_deleted.end(); ++id)
      out.string(*id);
    out.end_array();
  }
  if (state.page_settings && !left_out.page_settings) {
    out.key("page_settings");
    write_json_value(out, *state.page_settings);
  }
  write_unknown_members(out, state.unknown);
  out.end_object();
  return out.take();
}

}  // namespace

std::string write_shell_state_json(const ShellState& state) { return write_state(state, {}); }

std::string write_held_json(const kavra::json::JsonValue& value) {
  JsonText out;
  write_json_value(out, value);
  return out.take();
}

std::string write_personal_events_json(const std::vector<PersonalEvent>& events) {
  JsonText out;
  write_personal_list(out, events);
  return out.take();
}

std::string write_deleted_events_json(const std::vector<DeletedEvent>& deleted) {
  JsonText out;
  out.begin_array();
  for (const auto& gone : deleted) {
    out.begin_object();
    out.key("id").string(gone.id);
    out.key("title").string(gone.title);
    out.end_object();
  }
  out.end_array();
  return out.take();
}

std::filesystem::path atomic_temp_path(const std::filesystem::path& path) {
  // The extension is what follows the file name's last "."; a name without
  // a dot, or whose only dot leads it, gets ".tmp" added.
  std::string name = path.filename().string();
  auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return path.parent_path() / (name + ".tmp");
  return path.parent_path() / (name.substr(0, dot) + ".tmp");
}

std::string system_error_text(int error_number) {
  return std::string(std::strerror(error_number)) + " (os error " + std::to_string(error_number) + ")";
}

int write_all_synced(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0) {
      if (errno == EINTR) continue;  // an interrupted write is resumed
      return errno;
    }
    written += static_cast<std::size_t>(step);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

Expected<void, std::string> write_file_flushed(const std::filesystem::path& path, std::string_view bytes) {
  // Never waits on a FIFO in the file's place (a blocking open waits for a
  // reader), and writes only into a regular file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                  kPrivateFileMode);
  if (fd < 0) return unexpected(open_error_text(path, errno));
  struct stat info {};
  std::optional<std::string> refused;
  if (::fstat(fd, &info) != 0) refused = system_error_text(errno);
  else refused = not_a_regular_file(info.st_mode);
  if (refused) {
    ::close(fd);
    return unexpected(std::move(*refused));
  }
  if (const int error_number = write_all_synced(fd, bytes); error_number != 0) {
    ::close(fd);
    return unexpected(system_error_text(error_number));
  }
  if (::close(fd) != 0) return unexpected(system_error_text(errno));
  return {};
}

namespace {

Expected<void, std::string> write_atomically_once(const std::filesystem::path& path, std::string_view bytes) {
  const auto temp = atomic_temp_path(path);
  // Flushed before the rename, so a crash cannot put an empty file in place.
  // What a failed step leaves is removed: on a full disk it holds part of
  // the bytes, and it would only take room.
  if (auto written = write_file_flushed(temp, bytes); !written) {
    ::unlink(temp.c_str());
    return written;
  }
  if (const int error = rename_synced(temp, path); error != 0) {
    ::unlink(temp.c_str());
    return unexpected(system_error_text(error));
  }
  return {};
}

}  // namespace

Expected<void, std::string> write_atomically(const std::filesystem::path& path,
                                             std::string_view bytes) {
  const auto reserve = disk_reserve_for(path);
  while (true) {
    auto written = write_atomically_once(path, bytes);
    // A full disk: the room kept for this takes the save, a part at a time.
    if (!written && reserve && save_cause_of(written.error()) == SaveCause::NoSpace &&
        reserve->give_up(bytes.size()))
      continue;
    if (written && reserve) reserve->remake_if_room();
    return written;
  }
}

namespace {

std::string too_large_text(std::size_t size, std::size_t limit) {
  return "the state would take " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
         " that Norvel reads back";
}

}  // namespace

std::optional<std::string> state_text_too_large(std::string_view text) {
  if (text.size() <= kStateFileReadLimit) return std::nullopt;
  return too_large_text(text.size(), kStateFileReadLimit);
}

Expected<StateTextToSave, std::string> state_text_to_save(const ShellState& state, std::size_t limit) {
  StateTextToSave saved{write_shell_state_json(state), {}};
  if (saved.text.size() <= limit) return saved;
  // What each member of the shell's own adds to the text, measured on a
  // state that holds only it: every member after the first adds the same
  // bytes wherever it stands, so these add up, and only small texts are
  // written to find how much has to give way.
  const std::size_t bare = write_shell_state_json(ShellState{}).size();
  const auto added_by = [&](const auto& fill) {
    ShellState part;
    fill(part);
    return write_shell_state_json(part).size() - bare;
  };
  const std::size_t settings_bytes =
      state.page_settings ? added_by([&](ShellState& part) { part.page_settings = state.page_settings; }) : 0;
  const auto& ids = state.personal_deleted;
  const auto deleted_bytes_kept = [&](std::size_t oldest_left_out) {
    return added_by([&](ShellState& part) {
      part.personal_deleted.assign(ids.begin() + static_cast<std::ptrdiff_t>(oldest_left_out), ids.end());
    });
  };
  const std::size_t deleted_bytes = deleted_bytes_kept(0);
  const std::size_t over = saved.text.size() - limit;
  if (over > settings_bytes + deleted_bytes)
    return unexpected(too_large_text(saved.text.size() - settings_bytes - deleted_bytes, limit));
  // The newest deleted ids count most (a page's cache still holding one of
  // those events may yet come back), so the oldest go first, and only as
  // many as the text must lose.
  const auto counts = std::views::iota(std::size_t{0}, ids.size() + 1);
  const auto enough = std::ranges::partition_point(counts, [&](std::size_t oldest_left_out) {
    return settings_bytes + deleted_bytes - deleted_bytes_kept(oldest_left_out) < over;
  });
  saved.left_out.page_settings = state.page_settings.has_value();
  saved.left_out.oldest_deleted_ids = *enough;
  saved.text.clear();
  saved.text.shrink_to_fit();
  saved.text = write_state(state, saved.left_out);
  if (saved.text.size() > limit) return unexpected(too_large_text(saved.text.size(), limit));
  return saved;
}

ShellState Store::snapshot() { return held_.lock()->state; }

std::uint64_t Store::apply(const std::function<void(ShellState&)>& change) {
  auto held = held_.lock();
  change(held->state);
  return ++held->generation;
}

Expected<void, std::string> Store::save(std::uint64_t wanted, bool again) {
  auto outcome = save_locked(wanted, again);
  notify();
  return outcome;
}

Expected<void, std::string> Store::save_locked(std::uint64_t wanted, bool again) {
  std::lock_guard saving(save_mutex_);
  // A state that does not fit is tried again only once it has changed:
  // trying costs a whole write of the state, and gives the same answer.
  if (written_generation_ >= wanted && (!again || last_outcome_ || cannot_fit_)) return last_outcome_;
  ShellState copy;
  std::uint64_t generation = 0;
  {
    auto held = held_.lock();
    copy = held->state;
    generation = held->generation;
  }
  Expected<void, std::string> outcome;
  bool cannot_fit = false;
  // Without a data folder the change lives in memory only, for this run.
  if (path_) {
    saves_tried_.fetch_add(1);
    auto text = state_text_to_save(copy);
    cannot_fit = !text;
    if (!text) outcome = unexpected(std::move(text.error()));
    if (outcome) outcome = keep_foreign_copy();
    if (outcome) {
      std::optional<std::filesystem::path> kept;
      outcome = write_checked_state_file(*path_, text->text, shell_state_text_fault, &kept);
      if (kept) held_.lock()->kept = std::move(kept);
      // Whatever is there now is this program's: the file it had (a failed
      // write leaves it) or the one it wrote. A file that someone else wrote
      // is never taken for the program's own without this: where it could
      // not be kept aside, or the state did not fit, the next save keeps it.
      seen_ = FileSeen::at(*path_);
    }
    if (outcome) tell_left_out(text->left_out, copy.personal_deleted.size());
  }
  // What gave way to the limit counts as written: it is left out on
  // purpose, and an end that named it as unsaved would do so at every stop.
  if (outcome) written_state_ = std::move(copy);
  // The changes an earlier run kept, made on the state at start, are in
  // the file now: the kept file keeps only what is still offered.
  if (outcome && rescue_applied_unwritten_) {
    rescue_applied_unwritten_ = false;
    if (settle_rescue_) settle_rescue_(false, personal().rescued);
  }
  if (!last_outcome_ && outcome) {
    std::fputs("norvel: the settings and events that could not be saved before are saved now\n", stderr);
    std::fflush(stderr);
  }
  written_generation_ = generation;
  last_outcome_ = outcome;
  cannot_fit_ = cannot_fit;
  cannot_fit_flag_.store(cannot_fit);
  cannot_fit_generation_.store(cannot_fit ? generation : 0);
  {
    auto held = held_.lock();
    if (outcome) held->unsaved.reset();
    else held->unsaved = outcome.error();
  }
  unsaved_flag_.store(!outcome);
  return outcome;
}

void Store::tell_left_out(const LeftOutOfFile& left_out, std::size_t deleted_ids) {
  if (left_out == written_without_) return;
  written_without_ = left_out;
  const std::string name = path_->filename().string();
  if (!left_out.any()) {
    std::fprintf(stderr, "norvel: %s is written whole again\n", name.c_str());
  } else {
    std::string what;
    if (left_out.page_settings) what = "the page's copy of its settings (\"page_settings\", which the page keeps)";
    if (left_out.oldest_deleted_ids > 0)
      what += (what.empty() ? "" : " and ") + std::string("the oldest ") + std::to_string(left_out.oldest_deleted_ids) +
              " of the " + std::to_string(deleted_ids) + " ids of deleted events (\"personal_deleted\")";
    std::fprintf(stderr,
                 "norvel: %s is written without %s, to stay within the %zu bytes that Norvel reads back; every "
                 "event and setting is in it\n",
                 name.c_str(), what.c_str(), kStateFileReadLimit);
  }
  std::fflush(stderr);
}

Expected<void, std::string> Store::keep_foreign_copy() {
  if (!seen_.changed(*path_)) return {};
  // One that does not read is kept aside as unreadable by the write itself.
  if (!read_state_file(*path_, read_shell_state_json)) return {};
  // Another program (another copy of this one, a sync tool, a hand edit)
  // wrote the file: its copy is kept for the user rather than written over.
  auto kept = keep_changed_aside(*path_);
  if (!kept) return unexpected("could not keep " + path_->filename().string() + " aside: " + kept.error());
  held_.lock()->kept = std::move(*kept);
  return {};
}

Expected<void, std::string> Store::update(const std::function<void(ShellState&)>& change) {
  return save(apply(change));
}

PersonalList Store::personal() {
  auto held = held_.lock();
  PersonalList list;
  list.revision = held->revision;
  list.events = held->state.personal;
  list.unsaved = held->unsaved;
  if (list.unsaved) list.unsaved_cause = save_cause_of(*list.unsaved);
  list.reserve_used = path_ && disk_reserve_used(*path_);
  list.held = held->held_personal;
  list.kept = held->kept;
  if (list.kept && list.kept == left_out_copy_) list.left_out = left_out_;
  list.deleted = held->state.personal_deleted;
  // A change offered earlier and made since, by the user or elsewhere, is no longer offered.
  list.rescued = changes_still_to_make(held->rescued, list.events, list.deleted);
  return list;
}

std::optional<std::string> Store::unsaved() { return held_.lock()->unsaved; }

std::optional<kavra::json::JsonValue> Store::page_settings() { return held_.lock()->state.page_settings; }

PersonalChanges Store::unwritten_personal() { return unwritten().personal; }

Store::Unwritten Store::unwritten() {
  Unwritten unwritten;
  ShellState written;
  {
    std::lock_guard saving(save_mutex_);
    written = written_state_;
    unwritten.file = seen_;
  }
  unwritten.state = snapshot();
  unwritten.personal = personal_changes(written.personal, unwritten.state.personal);
  unwritten.settings = changed_settings(written, unwritten.state);
  unwritten.offered = personal().rescued;
  unwritten.page_settings_written = std::move(written.page_settings);
  return unwritten;
}

PersonalChange Store::set_personal(std::vector<PersonalEvent> events, std::optional<std::uint64_t> based_on) {
  PersonalChange reply;
  std::uint64_t generation = 0;
  {
    auto held = held_.lock();
    reply.revision = held->revision;
    if (based_on && *based_on != held->revision) {
      // A page that did not see the latest list would drop what it lacks.
      reply.outcome = PersonalChange::Outcome::Stale;
      reply.events = held->state.personal;
      return reply;
    }
    make_personal_ids_unique(events);
    // The same list again (a page sends it again while it is not saved) on
    // a state that did not fit changes nothing, and would only cost a whole
    // write that gives the same answer.
    if (held->unsaved && cannot_fit_generation_.load() == held->generation && events == held->state.personal) {
      reply.outcome = PersonalChange::Outcome::Failed;
      reply.events = held->state.personal;
      reply.error = *held->unsaved;
      reply.cause = save_cause_of(reply.error);
      return reply;
    }
    note_deleted_ids(held->state.personal, events, held->state.personal_deleted);
    held->state.personal = std::move(events);
    held->held_personal = true;
    reply.revision = ++held->revision;
    reply.events = held->state.personal;
    generation = ++held->generation;
  }
  if (auto saved = save(generation); !saved) {
    reply.outcome = PersonalChange::Outcome::Failed;
    reply.error = saved.error();
    reply.cause = save_cause_of(reply.error);
  }
  return reply;
}

std::optional<std::filesystem::path> Store::kept_file() { return held_.lock()->kept; }

void Store::dismiss_kept_file(const std::filesystem::path& file) {
  {
    auto held = held_.lock();
    if (held->kept == file) held->kept.reset();
  }
  notify();
}

void Store::set_rescue_settler(std::function<void(bool, const PersonalChanges&)> settle) {
  settle_rescue_ = std::move(settle);
}

Expected<void, std::string> Store::make_kept_changes(const std::function<void(ShellState&)>& change) {
  {
    std::lock_guard saving(save_mutex_);
    rescue_applied_unwritten_ = true;
  }
  return update(change);
}

void Store::dismiss_rescued() {
  std::lock_guard saving(save_mutex_);
  held_.lock()->rescued = {};
  // Without a settler no kept file was read at start: none is the page's to remove.
  if (settle_rescue_) settle_rescue_(rescue_applied_unwritten_, {});
}

void Store::set_ledger_at_end(std::function<std::optional<UnwrittenLedger>()> hook) { ledger_at_end_ = std::move(hook); }

std::optional<Store::UnwrittenLedger> Store::ledger_at_end() {
  if (!ledger_at_end_) return std::nullopt;
  return ledger_at_end_();
}

void Store::set_notice_listener(std::function<void(const PersonalNotice&)> listener) {
  std::lock_guard noticing(notice_mutex_);
  listener_ = std::move(listener);
}

void Store::notify() {
  std::lock_guard noticing(notice_mutex_);
  PersonalNotice notice;
  {
    auto held = held_.lock();
    notice.revision = held->revision;
    notice.unsaved = held->unsaved;
    notice.kept = held->kept;
  }
  if (notice.unsaved) notice.unsaved_cause = save_cause_of(*notice.unsaved);
  notice.reserve_used = path_ && disk_reserve_used(*path_);
  if (notice == last_notice_) return;
  last_notice_ = notice;
  // Told under the notice lock, so that listeners see the notices in order.
  if (listener_) listener_(notice);
}

Expected<void, std::string> Store::flush() {
  std::uint64_t generation = 0;
  {
    auto held = held_.lock();
    generation = held->generation;
  }
  if (generation == 0) return {};
  return save(generation, true);
}

}  // namespace norvel
