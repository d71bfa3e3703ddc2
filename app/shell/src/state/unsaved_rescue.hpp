// Personal events that the program could not write to its data folder
// before it ended (a disk still full at Quit or SIGTERM) are kept until the
// next start in another place the user owns: the runtime folder
// ($XDG_RUNTIME_DIR, a private tmpfs of the user's), in a file named after
// the data folder (its device and inode, the same however its path is
// spelt). The next start offers them back (PersonalList::rescued) until
// the page says the user answered, and then removes the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform.hpp"
#include "shell_state.hpp"

namespace norvel {

// The rescue file of `data_folder` in the runtime folder
// ($XDG_RUNTIME_DIR/com.norvel.app); none without a runtime folder, or when
// the data folder is not there.
std::optional<std::filesystem::path> rescue_file_for(const std::filesystem::path& data_folder);

// The events in a rescue file; none when there is none, or it cannot be
// used (it is then left alone: it is only a copy).
std::vector<PersonalEvent> read_rescued_events(const std::filesystem::path& file);

// Writes `events` to the rescue file (0600, atomically), making its folder
// (0700, refused unless it is the user's): the system's words when it could
// not.
Expected<void, std::string> write_rescued_events(const std::filesystem::path& file,
                                                 const std::vector<PersonalEvent>& events);

// The last save of the program's end: writes what is not written yet, once
// more. When that fails, keeps the personal events the file lacks in
// `rescue` (none: no place for them) and says on stderr which events are
// not saved (their titles), why, and where they are kept or that they are
// lost. False when the state could not be written.
bool finish_saving(Store& store, const std::optional<std::filesystem::path>& rescue);

}  // namespace norvel
