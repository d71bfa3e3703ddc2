// The strict JSON reader: one pass over a byte view, a parsed tree for the
// values that must be held before they can be read, and one interface
// (`JsonSource`) over both, which the typed-record layer (json_record.hpp)
// reads records from.
//
// Most code wants json_record.hpp (`read_json<T>(text)`); this header is for
// readers of a special shape (a tagged variant, an untagged one, a raw tree).
//
// Strict means: one JSON value with optional white space (space, tab, line
// feed, carriage return) around it; no comments, no trailing commas; strings
// are valid UTF-8 without raw control characters; arrays and objects nest at
// most 127 levels deep, counting the outermost value. The first fault ends
// the reading: its message is followed by " at line {line} column {column}"
// (line 1-based, column in bytes since the line's start, 0 before its first
// byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavra::json {

inline constexpr std::size_t kMaxDepth = 127;

enum class JsonType : std::uint8_t { Null, Bool, Number, String, Array, Object };

// A JSON number as written: a whole number without fraction or exponent is
// Unsigned (0..2^64-1) or Negative (-2^63..-1); everything else, and a whole
// number beyond those ranges, is Float.
struct JsonNumber {
  enum class Kind : std::uint8_t { Unsigned, Negative, Float };
  Kind kind = Kind::Unsigned;
  std::uint64_t unsigned_value = 0;
  std::int64_t negative_value = 0;
  double float_value = 0.0;
  friend bool operator==(const JsonNumber&, const JsonNumber&) = default;
};

struct JsonMember;

// A parsed JSON value. Object members keep their file order and repeats.
struct JsonValue {
  JsonType type = JsonType::Null;
  bool boolean = false;
  JsonNumber number;
  std::string string;
  std::vector<JsonValue> array;
  std::vector<JsonMember> object;
  friend bool operator==(const JsonValue&, const JsonValue&) = default;
};

struct JsonMember {
  std::string name;
  JsonValue value;
  friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

struct JsonPosition {
  std::size_t line = 1;
  std::size_t column = 0;
};

// A place in a source to read again from (see JsonSource::mark).
struct JsonMark {
  std::size_t offset = 0;
  std::size_t depth = 0;
};

// A stream of JSON values that a typed reader pulls from. Every operation
// returns false after a fault, with the message in error(); after the first
// fault nothing else is read. Views handed out (strings, keys) stay valid
// until the next operation.
class JsonSource {
 public:
  virtual ~JsonSource() = default;

  // The type of the next value, without consuming it; none after a fault
  // (for example the end of the text).
  virtual std::optional<JsonType> peek() = 0;
  virtual bool read_null() = 0;
  virtual bool read_bool(bool& out) = 0;
  virtual bool read_number(JsonNumber& out) = 0;
  virtual bool read_string(std::string_view& out) = 0;

  // Arrays: begin_array(), then next_element(more) before each element;
  // more = false once the array has closed.
  virtual bool begin_array() = 0;
  virtual bool next_element(bool& more) = 0;
  // Closes an array read as a record of `fields` fields that all came: a
  // further value is a fault.
  virtual bool end_record_array(std::size_t fields) = 0;

  // Objects: begin_object(), then next_key(more, key) before each member's
  // value; more = false once the object has closed.
  virtual bool begin_object() = 0;
  virtual bool next_key(bool& more, std::string_view& key) = 0;

  virtual bool skip_value() = 0;
  virtual bool capture(JsonValue& out) = 0;
  // Skips the next value however deep it nests, for a reader that leaves a
  // value out and goes on after it: one nested past the limit is as well
  // formed as any other, only too deep to hold. Any other fault still ends
  // the reading. A source that holds a tree has nothing deeper to skip.
  virtual bool skip_value_at_any_depth() { return skip_value(); }

  // True for a source that replays a held tree: such values were already
  // parsed whole, and a few faults are then worded as for held values.
  virtual bool buffered() const = 0;

  // Records a fault at the current position (the position is appended).
  void fail(std::string_view message);
  // Records a fault about the next value, placed at its first byte.
  virtual void fail_at_next(std::string_view message) { fail(message); }
  // Records a fault whose text already carries its position.
  void fail_with_text(std::string text);
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  virtual JsonPosition position() const = 0;
  // False for a source whose messages the caller places (fail() then
  // records the bare message).
  virtual bool places_faults() const { return true; }

  // The place before the next value, for a source that can read it again
  // (the text reader): a reader may try a quick way first and, when that
  // fails, rewind() and read the value its usual way, whose faults then
  // stand. None for a source that cannot.
  virtual std::optional<JsonMark> mark() const { return std::nullopt; }
  // Back to a place that mark() gave, with any fault met since forgotten;
  // only while what was read since lies within the value after that place.
  virtual void rewind(const JsonMark& /*place*/) {}

 protected:
  void forget_fault() {
    failed_ = false;
    error_.clear();
  }

 private:
  std::string error_;
  bool failed_ = false;
};

// Reads JSON text in one pass, without copying it: strings without escapes
// are handed out as views into the text.
class JsonTextSource final : public JsonSource {
 public:
  explicit JsonTextSource(std::string_view text) : text_(text) {}
  // Reads the value that starts at `offset` (outside any container) and what
  // follows it; positions still count from the text's start.
  JsonTextSource(std::string_view text, std::size_t offset) : text_(text), offset_(offset) {}

  std::optional<JsonType> peek() override;
  bool read_null() override;
  bool read_bool(bool& out) override;
  bool read_number(JsonNumber& out) override;
  bool read_string(std::string_view& out) override;
  bool begin_array() override;
  bool next_element(bool& more) override;
  bool end_record_array(std::size_t fields) override;
  bool begin_object() override;
  bool next_key(bool& more, std::string_view& key) override;
  bool skip_value() override;
  bool capture(JsonValue& out) override;
  bool skip_value_at_any_depth() override;
  bool buffered() const override { return false; }
  JsonPosition position() const override;
  void fail_at_next(std::string_view message) override;
  std::optional<JsonMark> mark() const override { return JsonMark{offset_, depth_}; }
  void rewind(const JsonMark& place) override;

  // After the top-level value: only white space may follow.
  bool finish();

  // The bytes read so far: after peek(), the offset of the next value's
  // first byte; after a value was read or skipped, the offset just past it.
  std::size_t offset() const { return offset_; }

 private:
  void skip_white_space();
  bool fail_here(std::string_view message);  // counts the offending byte
  bool expect_literal(std::string_view rest);
  bool scan_string(std::string_view& out);
  bool open_container();
  bool skip_or_capture(JsonValue* out);
  bool skip_plain_value();
  bool read_member_key(std::string_view& key);

  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t depth_ = 0;
  // Per open container: whether its first element or member is still to come.
  bool first_[kMaxDepth + 2] = {};
  std::string scratch_;
};

// Replays a held tree as a source. Every fault is placed at one fixed
// position (where the text reader stood when the tree was complete), or,
// without one, its message is left for the caller to place.
class JsonTreeSource final : public JsonSource {
 public:
  JsonTreeSource(const JsonValue& root, std::optional<JsonPosition> at)
      : next_(&root), at_(at) {}

  std::optional<JsonType> peek() override;
  bool read_null() override;
  bool read_bool(bool& out) override;
  bool read_number(JsonNumber& out) override;
  bool read_string(std::string_view& out) override;
  bool begin_array() override;
  bool next_element(bool& more) override;
  bool end_record_array(std::size_t fields) override;
  bool begin_object() override;
  bool next_key(bool& more, std::string_view& key) override;
  bool skip_value() override;
  bool capture(JsonValue& out) override;
  bool buffered() const override { return true; }
  JsonPosition position() const override { return at_.value_or(JsonPosition{}); }
  bool places_faults() const override { return at_.has_value(); }

 private:
  struct Frame {
    const JsonValue* container;
    std::size_t next_index;
  };
  const JsonValue* take();
  const JsonValue* take_of(JsonType type);
  bool mismatch();  // a read of the wrong type: a caller's fault

  const JsonValue* next_;
  std::vector<Frame> frames_;
  std::optional<JsonPosition> at_;
};

// How a fault names the value it met: "null", "boolean `true`", "integer `5`",
// "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe_number(const JsonNumber& number);
std::string describe_value(const JsonValue& value);

// Consumes the next value when it is a scalar (to name it) and records
// "invalid type: {found}, expected {expecting}". Always returns false.
bool fail_invalid_type(JsonSource& source, std::string_view expecting);

// Parses a whole text into a tree.
bool parse_json(std::string_view text, JsonValue& out, std::string& error);

}  // namespace kavra::json
