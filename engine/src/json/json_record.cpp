/*
 * Reads typed values from a JsonSource: bounded integers, strings, booleans and strings matched
 * against a fixed list of texts. Each reader peeks the next type first, reports a wrong type
 * through the source, and only then consumes the value. Every failure is recorded on the source
 * and signalled by returning false, so callers only propagate the false. Output parameters are
 * written only on success.
 */
#include "kavra/json_record.hpp"

namespace kavra::json {

// Gives back magnitude and sign separately; max bounds unsigned values and min bounds negative
// ones, so with min -128 the value -129 breaks out and fails as "invalid value".
bool read_integer(JsonSource& source, std::string_view type_name, std::int64_t min,
                  std::uint64_t max, std::uint64_t& magnitude, bool& negative) {
  const auto type = source.peek();
  if (!type) return false;
  if (*type != JsonType::Number) return fail_invalid_type(source, type_name);
  JsonNumber number;
  if (!source.read_number(number)) return false;
  // Worded only for a fault, so that reading a number allocates nothing.
  const auto expected = [&] { return std::string(", expected ") + std::string(type_name); };
  switch (number.kind) {
    // A float is rejected as a wrong type even when it has no fractional part.
    case JsonNumber::Kind::Float:
      source.fail("invalid type: " + describe_number(number) + expected());
      return false;
    case JsonNumber::Kind::Unsigned:
      if (number.unsigned_value > max) break;
      magnitude = number.unsigned_value;
      negative = false;
      return true;
    case JsonNumber::Kind::Negative:
      if (number.negative_value < min) break;
      // -value computed without overflow: (-(v + 1)) + 1, v <= -1.
      magnitude = static_cast<std::uint64_t>(-(number.negative_value + 1)) + 1;
      negative = true;
      return true;
  }
  // Reached only through the out-of-range breaks above.
  source.fail("invalid value: " + describe_number(number) + expected());
  return false;
}

bool read_text(JsonSource& source, std::string& out) {
  const auto type = source.peek();
  if (!type) return false;
  if (*type != JsonType::String) return fail_invalid_type(source, "a string");
  std::string_view text;
  if (!source.read_string(text)) return false;
  out.assign(text);
  return true;
}

bool read_boolean(JsonSource& source, bool& out) {
  const auto type = source.peek();
  if (!type) return false;
  if (*type != JsonType::Bool) return fail_invalid_type(source, "a boolean");
  return source.read_bool(out);
}

// Wording depends on count: none gives "nothing", one gives a single quoted text, two are joined
// with "or", and three or more become "one of `a`, `b`, `c`".
std::string unknown_variant_message(std::string_view text, const std::string_view* texts,
                                    std::size_t count) {
  std::string message = "unknown variant `";
  message += text;
  message += "`, expected ";
  if (count == 0) return message + "nothing";
  if (count == 1) return message + "`" + std::string(texts[0]) + "`";
  if (count == 2) return message + "`" + std::string(texts[0]) + "` or `" + std::string(texts[1]) + "`";
  message += "one of ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) message += ", ";
    message += "`";
    message += texts[i];
    message += "`";
  }
  return message;
}

// code is the index of the first matching text, so a duplicate text always maps to its earlier
// index; a negative catch_all means there is no fallback.
bool read_vocabulary_code(JsonSource& source, const std::string_view* texts, std::size_t count,
                          long catch_all, std::size_t& code) {
  const auto type = source.peek();
  if (!type) return false;
  if (*type != JsonType::String) {
    // A held value names what it met; the text reader stops at the value.
    if (source.buffered()) return fail_invalid_type(source, "string or map");
    source.fail_at_next("expected value");
    return false;
  }
  std::string_view text;
  if (!source.read_string(text)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (texts[i] == text) {
      code = i;
      return true;
    }
  }
  // Any string that matches no listed text takes the catch-all code.
  if (catch_all >= 0) {
    code = static_cast<std::size_t>(catch_all);
    return true;
  }
  // Only the listed texts count; the catch-all's own text is not offered.
  source.fail(unknown_variant_message(text, texts, count));
  return false;
}

// Always returns false; "element" is singular only when fields is 1.
bool fail_too_short(JsonSource& source, std::size_t given, std::string_view expecting,
                    std::size_t fields) {
  source.fail("invalid length " + std::to_string(given) + ", expected " + std::string(expecting) +
              " with " + std::to_string(fields) + (fields == 1 ? " element" : " elements"));
  return false;
}

}  // namespace kavra::json
