#include "unsaved_rescue.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

std::vector<PersonalEvent> read_rescued_events(const std::filesystem::path& file) {
  auto text = read_text_file(file);
  if (!text) return {};
  auto events = kavra::json::read_json<std::vector<PersonalEvent>>(*text);
  // Offered to the page as they are: only records it would take.
  if (!events || refused_personal_record(*events, {})) return {};
  make_personal_ids_unique(*events);
  return std::move(*events);
}

Expected<void, std::string> write_rescued_events(const std::filesystem::path& file,
                                                 const std::vector<PersonalEvent>& events) {
  const auto folder = file.parent_path();
  // The runtime folder itself is the system's; the program's folder in it
  // must be the user's alone, or another user could read or swap the file.
  (void)create_private_folders(folder.parent_path());
  if (!own_private_folder(folder)) return unexpected(folder.string() + " is not a private folder of this user's");
  return write_atomically(file, write_personal_events_json(events));
}

bool finish_saving(Store& store, const std::optional<std::filesystem::path>& rescue) {
  auto saved = store.flush();
  if (saved) return true;
  const auto events = store.unwritten_personal();
  std::string line = "norvel: Norvel ends without saving its newest changes to " +
                     (store.path() ? store.path()->string() : std::string("its data folder")) + " (" +
                     saved.error() + ")";
  if (events.empty()) {
    line += "; no personal event is among them";
  } else {
    line += ": the personal event(s) ";
    for (std::size_t i = 0; i < events.size(); ++i) line += (i ? ", " : "") + JsonText::quote(events[i].title);
    line += " are not saved";
    if (!rescue) {
      line += ", and no runtime folder ($XDG_RUNTIME_DIR) can keep them until the next start: they are lost";
    } else if (auto kept = write_rescued_events(*rescue, events); !kept) {
      line += ", and could not be kept in " + rescue->string() + " (" + kept.error() + "): they are lost";
    } else {
      line += "; they are kept in " + rescue->string() + " and offered back at the next start";
    }
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  return false;
}

}  // namespace norvel
