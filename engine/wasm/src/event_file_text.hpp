// The loaded event-data file's own bytes, which the module keeps so that the
// page reads an event's record (titles, summaries, sources...) when it shows
// it, instead of holding every record parsed beside the module's stores.
//
// The bytes are the loader's argument block of the load that read them,
// taken over rather than copied (the one exception to "the module only reads
// an argument block during the call"): a 2 MB file is then held once, in the
// memory the load needed anyway.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kavra/event_file_layout.hpp"

namespace kavra::wasm {

struct FreeBlock {
  void operator()(std::uint8_t* block) const { std::free(block); }
};

// A loaded file: its bytes (a block of the allocator) and its layout. Empty
// until the first load.
class EventFileText {
 public:
  EventFileText() = default;
  EventFileText(std::uint8_t* block, EventFileLayout layout) : bytes_(block), layout_(std::move(layout)) {}

  std::size_t event_count() const { return layout_.events.size(); }
  // The JSON text of event `index` (< event_count()).
  std::string_view event(std::size_t index) const { return slice(layout_.events[index]); }
  // The JSON text of the last top-level member so named (as a JSON parser
  // keeps it), or none.
  std::optional<std::string_view> member(std::string_view name) const;

 private:
  std::string_view slice(TextSpan span) const {
    return {reinterpret_cast<const char*>(bytes_.get()) + span.begin, span.end - span.begin};
  }

  std::unique_ptr<std::uint8_t, FreeBlock> bytes_;
  EventFileLayout layout_;
};

}  // namespace kavra::wasm
