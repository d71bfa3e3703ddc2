// The changes of the shell state from one version to another: the personal
// events added, changed and deleted, and the settings (every other field)
// that differ. What a stop could not write is kept as such changes against
// the file it last read or wrote, so that the next start can make them again
// on that file, or name them one by one when the file is another by then.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell_state.hpp"

namespace norvel {

// From `before` to `after`, by id: an id only `after` has is added, one
// only `before` has is deleted, one whose record differs is changed.
PersonalChanges personal_changes(const std::vector<PersonalEvent>& before, const std::vector<PersonalEvent>& after);

// Makes `changes` on `list`: an added event goes at the end unless its id is
// there, a changed one replaces the record of its id (or goes at the end
// when the list lacks it: the user's edit is newer than its deletion
// elsewhere), a deleted id leaves. `deleted_ids` notes the deletions as a
// change of the list does (note_deleted_ids).
void apply_personal_changes(std::vector<PersonalEvent>& list, std::vector<std::string>& deleted_ids,
                            const PersonalChanges& changes);

// What of `changes` `list` does not have yet: an addition whose id the list
// holds, or that the user deleted since (`deleted_ids`), is done; an edit
// the list holds as it is, or of an event deleted since, is done; a deletion
// of an id the list lacks is done.
PersonalChanges changes_still_to_make(const PersonalChanges& changes, const std::vector<PersonalEvent>& list,
                                      const std::vector<std::string>& deleted_ids);

// The names ("tray", "locale", ...) of the fields other than the personal
// events and their bookkeeping whose values differ, in the file's order.
std::vector<std::string> changed_settings(const ShellState& before, const ShellState& after);
// Copies the fields named `names` from `from` into `to`; names it does not
// know are skipped.
void apply_settings(ShellState& to, const ShellState& from, const std::vector<std::string>& names);

}  // namespace norvel
