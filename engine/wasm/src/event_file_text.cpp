#include "event_file_text.hpp"

namespace kavra::wasm {

std::optional<std::string_view> EventFileText::member(std::string_view name) const {
  std::optional<std::string_view> found;
  for (const auto& [member_name, span] : layout_.members) {
    if (member_name == name) found = slice(span);
  }
  return found;
}

}  // namespace kavra::wasm
