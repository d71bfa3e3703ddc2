/*
 * Diffs and merges the personal events and settings of two shell states. personal_changes splits
 * two event lists by id into added, changed and deleted, apply_personal_changes replays such a
 * diff on a list and records the deleted ids, and changes_still_to_make keeps only what a list
 * still lacks. Settings are handled field by field through the kSettings table, which
 * changed_settings and apply_settings walk by file name.
 */
#include "state_changes.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace norvel {

// With a repeated id in `before`, emplace keeps the first record, so later ones are never
// compared. Example: before {a, b}, after {b', c} gives added c, changed b' (when it differs from
// b) and deleted a with its title.
PersonalChanges personal_changes(const std::vector<PersonalEvent>& before, const std::vector<PersonalEvent>& after) {
  std::unordered_map<std::string, const PersonalEvent*> old;
  for (const auto& event : before) old.emplace(event.id, &event);
  std::unordered_set<std::string> kept;
  PersonalChanges changes;
  for (const auto& event : after) {
    kept.insert(event.id);
    const auto found = old.find(event.id);
    if (found == old.end()) changes.added.push_back(event);
    else if (!(*found->second == event)) changes.changed.push_back(event);
  }
  for (const auto& event : before)
    if (!kept.contains(event.id)) changes.deleted.push_back({event.id, event.title});
  return changes;
}

// An added id already in the list is skipped, a changed id that is missing is appended, and a
// deleted id that is absent changes nothing. Copying the list first lets note_deleted_ids see just
// what this replay removed.
void apply_personal_changes(std::vector<PersonalEvent>& list, std::vector<std::string>& deleted_ids,
                            const PersonalChanges& changes) {
  const auto before = list;
  const auto at = [&list](const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&id](const PersonalEvent& event) { return event.id == id; });
  };
  for (const auto& event : changes.added)
    if (at(event.id) == list.end()) list.push_back(event);
  for (const auto& event : changes.changed) {
    if (auto found = at(event.id); found != list.end()) *found = event;
    else list.push_back(event);
  }
  // erase removes only the first event with that id.
  for (const auto& gone : changes.deleted)
    if (auto found = at(gone.id); found != list.end()) list.erase(found);
  note_deleted_ids(before, list, deleted_ids);
}

// An add survives unless its id is held or deleted. A change of a missing id survives unless it
// was deleted, and a change of a held id survives only when the record differs. A deletion
// survives while the id is held.
PersonalChanges changes_still_to_make(const PersonalChanges& changes, const std::vector<PersonalEvent>& list,
                                      const std::vector<std::string>& deleted_ids) {
  std::unordered_map<std::string, const PersonalEvent*> held;
  for (const auto& event : list) held.emplace(event.id, &event);
  const std::unordered_set<std::string> deleted(deleted_ids.begin(), deleted_ids.end());
  PersonalChanges left;
  for (const auto& event : changes.added)
    if (!held.contains(event.id) && !deleted.contains(event.id)) left.added.push_back(event);
  for (const auto& event : changes.changed) {
    const auto found = held.find(event.id);
    if (found == held.end() ? !deleted.contains(event.id) : !(*found->second == event)) left.changed.push_back(event);
  }
  for (const auto& gone : changes.deleted)
    if (held.contains(gone.id)) left.deleted.push_back(gone);
  return left;
}

namespace {

// One field of the settings: its name in the file, whether two states
// differ in it, and copying it.
struct SettingField {
  std::string_view name;
  bool (*same)(const ShellState&, const ShellState&);
  void (*copy)(ShellState&, const ShellState&);
};

// Each entry compares and copies exactly one member, using that member's own operator==.
template <auto Member>
constexpr SettingField setting(std::string_view name) {
  return {name, [](const ShellState& a, const ShellState& b) { return a.*Member == b.*Member; },
          [](ShellState& to, const ShellState& from) { to.*Member = from.*Member; }};
}

// Every field but the personal events and the ids of the deleted ones,
// which are personal changes, and the members this version does not know.
constexpr std::array kSettings{
    setting<&ShellState::tray>("tray"),
    setting<&ShellState::notifications>("notifications"),
    setting<&ShellState::channel>("channel"),
    setting<&ShellState::start_minimized>("start_minimized"),
    setting<&ShellState::locale>("locale"),
    setting<&ShellState::week_start>("week_start"),
    setting<&ShellState::weekend>("weekend"),
    setting<&ShellState::groups>("groups"),
    setting<&ShellState::picks>("picks"),
    setting<&ShellState::widget_theme>("widget_theme"),
    setting<&ShellState::era>("era"),
    setting<&ShellState::page_settings>("page_settings"),
};

}  // namespace

// Names come back in kSettings order, one per field that differs.
std::vector<std::string> changed_settings(const ShellState& before, const ShellState& after) {
  std::vector<std::string> names;
  for (const auto& field : kSettings)
    if (!field.same(before, after)) names.emplace_back(field.name);
  return names;
}

// Names that match no field are ignored, so a list from changed_settings copies just those fields.
void apply_settings(ShellState& to, const ShellState& from, const std::vector<std::string>& names) {
  for (const auto& field : kSettings)
    if (std::find(names.begin(), names.end(), field.name) != names.end()) field.copy(to, from);
}

}  // namespace norvel
