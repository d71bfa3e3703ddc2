// Reading a command's arguments: one value by its exact key from the call's
// JSON object, with the project's record reader deciding types and ranges.
// Errors read "invalid args `{key}` for command `{command}`: {reason}".
#pragma once

#include <optional>
#include <string>

#include "kavra/json_record.hpp"
#include "platform.hpp"

namespace norvel {

class CommandArgs {
 public:
  explicit CommandArgs(const CommandRequest& request) : command_(request.name) {
    if (!request.json_args) {
      bytes_ = true;
      return;
    }
    std::string error;
    if (!kavra::json::parse_json(*request.json_args, tree_, error)) parse_error_ = error;
  }

  // A required argument: absent or null is an error.
  template <class T>
  Expected<T, std::string> required(std::string_view key) const {
    auto found = lookup(key);
    if (!found) return unexpected(found.error());
    if (!*found) return unexpected(fault(key, "command " + command_ + " missing required key " + std::string(key)));
    T value{};
    std::string error;
    if (!kavra::json::read_tree(**found, {}, value, error)) return unexpected(fault(key, error));
    return value;
  }

  // An optional argument: absent or null is none.
  template <class T>
  Expected<std::optional<T>, std::string> optional(std::string_view key) const {
    auto found = lookup(key);
    if (!found) return unexpected(found.error());
    if (!*found) return std::optional<T>();
    std::optional<T> value;
    std::string error;
    if (!kavra::json::read_tree(**found, {}, value, error)) return unexpected(fault(key, error));
    return value;
  }

 private:
  std::string fault(std::string_view key, const std::string& reason) const {
    return "invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + reason;
  }
  // The member's value, none when the key is absent, or the error of a body
  // that holds no arguments at all.
  Expected<const kavra::json::JsonValue*, std::string> lookup(std::string_view key) const {
    if (bytes_)
      return unexpected(fault(key, "command " + command_ + " expected a value for key " +
                                       std::string(key) + " but the IPC call used a bytes payload"));
    if (parse_error_) return unexpected(fault(key, *parse_error_));
    if (tree_.type != kavra::json::JsonType::Object)
      return unexpected(fault(key, "invalid type: " + kavra::json::describe_value(tree_) +
                                       ", expected a map of arguments"));
    for (const auto& member : tree_.object)
      if (member.name == key) return &member.value;
    return static_cast<const kavra::json::JsonValue*>(nullptr);
  }

  std::string command_;
  bool bytes_ = false;
  std::optional<std::string> parse_error_;
  kavra::json::JsonValue tree_;
};

}  // namespace norvel
