// The display part of an event-data file: each event's key, category and
// two-language title, read in a second pass over the same "events" array.
// Entry i belongs to event i by position; the key is carried, never used to
// find an entry. A caller looking an entry up by event index checks the index
// against the list's length first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kavra/expected.hpp"

namespace kavra {

struct Titles {
  std::string fa;  // Persian
  std::string en;  // English
};

struct Display {
  std::string key;
  // Free vocabulary; the reminder service treats "cultural" and
  // "ancient_festival" as festivals.
  std::string category;
  Titles title;
};

struct DisplayPackage {
  std::vector<Display> events;
};

// Every top-level member but "events" is skipped, and every member of an
// event but "key", "category" and "title".
Expected<DisplayPackage, std::string> read_display_package(std::string_view text);

}  // namespace kavra
