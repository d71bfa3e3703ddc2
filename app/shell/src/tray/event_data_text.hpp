// The bytes of an "events.json" that the reminder service builds its set
// from: either the built-in event data, read where the program itself holds
// it, or a package's file, owned once and shared by every copy.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kavra/prepared_event_set.hpp"

namespace norvel {

class EventDataText {
 public:
  // The built-in event data (2.25 MB), never copied: its bytes are read-only
  // pages of the program, which the page server hands back to the system
  // once they have been read, whereas a copy would stay in the heap for the
  // whole run.
  static EventDataText builtin() { return EventDataText(); }
  // A package's text; copies of this value share it.
  explicit EventDataText(std::string owned) : owned_(std::make_shared<const std::string>(std::move(owned))) {}

  std::string_view view() const { return owned_ ? std::string_view(*owned_) : kavra::builtin_events_text(); }
  operator std::string_view() const { return view(); }  // NOLINT: reads as the text it is
  bool is_builtin() const { return !owned_; }

 private:
  EventDataText() = default;
  std::shared_ptr<const std::string> owned_;  // none: the built-in data
};

}  // namespace norvel
