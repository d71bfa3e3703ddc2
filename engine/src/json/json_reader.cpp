#include "kavra/json_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "float_chars.hpp"

namespace kavra::json {

namespace {

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_utf8(std::string& out, std::uint32_t code_point) {  // 0..0x10FFFF
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// Length of the well-formed UTF-8 sequence that starts at text[i] with a
// byte >= 0x80, or 0 when it is malformed (overlong forms, surrogates and
// code points above 0x10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) -> unsigned {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
  };
  const unsigned b0 = byte(0);
  const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    const unsigned b1 = byte(1);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate
    return continuation(1) && continuation(2) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const unsigned b1 = byte(1);
    if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && b1 > 0x8F) return 0;  // above 0x10FFFF
    return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

// The first offset at or after `at` where a string's ordinary text ends:
// at a quote, a backslash, a control character, a byte >= 0x80 that does not
// begin a well-formed two-byte sequence (longer sequences and faults are the
// caller's), or the text's end. Most of an event file is such text, English
// and Persian, so it has a loop of its own over plain values, which compiles
// to few instructions a byte also in a baseline WebAssembly compiler: first
// eight ASCII bytes at a time (an English text), then byte by byte, a
// Persian letter's two bytes at once.
std::size_t ordinary_text_end(const char* data, std::size_t size, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  // Whether some byte of `word` is below `limit` (1..0x80): exact, no byte
  // that is not there is reported and none that is missed.
  const auto has_byte_below = [](std::uint64_t word, std::uint64_t limit) {
    return ((word - limit * kOnes) & ~word & kHighs) != 0;
  };
  while (size - at >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + at, 8);
    if ((word & kHighs) != 0 || has_byte_below(word, 0x20) || has_byte_below(word ^ ('"' * kOnes), 1) ||
        has_byte_below(word ^ ('\\' * kOnes), 1)) {
      break;
    }
    at += 8;
  }
  while (at < size) {
    const auto c = static_cast<unsigned char>(data[at]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++at;
    } else if (c >= 0xC2 && c <= 0xDF && size - at >= 2 && (static_cast<unsigned char>(data[at + 1]) & 0xC0) == 0x80) {
      at += 2;
    } else {
      break;
    }
  }
  return at;
}

std::string with_position(std::string_view message, JsonPosition at) {
  std::string text(message);
  text += " at line ";
  text += std::to_string(at.line);
  text += " column ";
  text += std::to_string(at.column);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- JsonSource

void JsonSource::fail(std::string_view message) {
  if (failed_) return;
  fail_with_text(places_faults() ? with_position(message, position()) : std::string(message));
}

void JsonSource::fail_with_text(std::string text) {
  if (failed_) return;
  failed_ = true;
  error_ = std::move(text);
}

// ------------------------------------------------------------ JsonTextSource

JsonPosition JsonTextSource::position() const {
  JsonPosition at;
  const std::size_t end = offset_ < text_.size() ? offset_ : text_.size();
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text_[i] == '\n') {
      ++at.line;
      line_start = i + 1;
    }
  }
  at.column = end - line_start;
  return at;
}

void JsonTextSource::skip_white_space() {
  while (offset_ < text_.size() && is_white_space(text_[offset_])) ++offset_;
}

void JsonTextSource::fail_at_next(std::string_view message) {
  if (failed()) return;
  skip_white_space();
  fail_here(message);
}

bool JsonTextSource::fail_here(std::string_view message) {
  if (offset_ < text_.size()) ++offset_;
  fail(message);
  return false;
}

std::optional<JsonType> JsonTextSource::peek() {
  if (failed()) return std::nullopt;
  skip_white_space();
  if (offset_ >= text_.size()) {
    fail("EOF while parsing a value");
    return std::nullopt;
  }
  switch (text_[offset_]) {
    case 'n': return JsonType::Null;
    case 't': case 'f': return JsonType::Bool;
    case '"': return JsonType::String;
    case '[': return JsonType::Array;
    case '{': return JsonType::Object;
    case '-': return JsonType::Number;
    default:
      if (is_digit(text_[offset_])) return JsonType::Number;
      fail_here("expected value");
      return std::nullopt;
  }
}

bool JsonTextSource::expect_literal(std::string_view rest) {
  ++offset_;  // the first letter, already seen by peek()
  for (char c : rest) {
    if (offset_ >= text_.size()) {
      fail("EOF while parsing a value");
      return false;
    }
    if (text_[offset_] != c) return fail_here("expected ident");
    ++offset_;
  }
  return true;
}

bool JsonTextSource::read_null() {
  const auto type = peek();
  if (!type) return false;
  if (*type != JsonType::Null) return fail_here("expected value");
  return expect_literal("ull");
}

bool JsonTextSource::read_bool(bool& out) {
  const auto type = peek();
  if (!type) return false;
  if (*type != JsonType::Bool) return fail_here("expected value");
  out = text_[offset_] == 't';
  return expect_literal(out ? "rue" : "alse");
}

bool JsonTextSource::read_number(JsonNumber& out) {
  const auto type = peek();
  if (!type) return false;
  if (*type != JsonType::Number) return fail_here("expected value");
  const std::size_t start = offset_;
  const bool negative = text_[offset_] == '-';
  if (negative) ++offset_;
  const auto at_end = [&] { return offset_ >= text_.size(); };
  if (at_end()) {
    fail("EOF while parsing a value");
    return false;
  }
  if (!is_digit(text_[offset_])) return fail_here("invalid number");
  // Whole part: digits, a leading zero standing alone.
  bool whole_fits = true;
  std::uint64_t magnitude = 0;  // 0..2^64-1 while whole_fits
  if (text_[offset_] == '0') {
    ++offset_;
    if (!at_end() && is_digit(text_[offset_])) return fail_here("invalid number");
  } else {
    while (!at_end() && is_digit(text_[offset_])) {
      const auto digit = static_cast<std::uint64_t>(text_[offset_] - '0');
      if (magnitude > (UINT64_MAX - digit) / 10) whole_fits = false;
      if (whole_fits) magnitude = magnitude * 10 + digit;
      ++offset_;
    }
  }
  bool is_float = false;
  if (!at_end() && text_[offset_] == '.') {
    is_float = true;
    ++offset_;
    if (at_end()) {
      fail("EOF while parsing a value");
      return false;
    }
    if (!is_digit(text_[offset_])) return fail_here("invalid number");
    while (!at_end() && is_digit(text_[offset_])) ++offset_;
  }
  if (!at_end() && (text_[offset_] == 'e' || text_[offset_] == 'E')) {
    is_float = true;
    ++offset_;
    if (!at_end() && (text_[offset_] == '+' || text_[offset_] == '-')) ++offset_;
    if (at_end()) {
      fail("EOF while parsing a value");
      return false;
    }
    if (!is_digit(text_[offset_])) return fail_here("invalid number");
    while (!at_end() && is_digit(text_[offset_])) ++offset_;
  }
  out = JsonNumber{};
  if (!is_float && whole_fits) {
    if (!negative) {
      out.kind = JsonNumber::Kind::Unsigned;
      out.unsigned_value = magnitude;
      return true;
    }
    if (magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
      out.kind = JsonNumber::Kind::Negative;
      // -magnitude computed without overflowing: 0 - (m - 1) - 1.
      out.negative_value = magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
      if (magnitude == 0) {  // "-0" is the whole number 0
        out.kind = JsonNumber::Kind::Unsigned;
        out.unsigned_value = 0;
      }
      return true;
    }
  }
  out.kind = JsonNumber::Kind::Float;
  const char* first = text_.data() + start;
  const char* last = text_.data() + offset_;
  double value = 0.0;
  const auto [end, code] = detail::double_from_chars(first, last, value);
  if (code == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is refused. Which of the two
    // is told by the place of the first significant digit, not by the
    // exponent's sign: 1000...0e-1 can be too large, 0.000...1e5 too small.
    detail::DecimalNumber number;
    if (!detail::read_decimal(first, last, number) || number.exponent >= 0) {
      fail("number out of range");
      return false;
    }
    value = negative ? -0.0 : 0.0;
  } else if (code != std::errc{} || end != last || !std::isfinite(value)) {
    fail("number out of range");
    return false;
  }
  out.float_value = value;
  return true;
}

// Scans a string whose opening quote is at offset_. Strings without escapes
// come back as a view into the text; others are decoded into scratch_.
bool JsonTextSource::scan_string(std::string_view& out) {
  ++offset_;  // opening quote
  const std::size_t start = offset_;
  bool escaped = false;
  scratch_.clear();
  std::size_t copied_until = start;  // text_[copied_until, offset_) not yet in scratch_
  while (true) {
    offset_ = ordinary_text_end(text_.data(), text_.size(), offset_);
    if (offset_ >= text_.size()) {
      fail("EOF while parsing a string");
      return false;
    }
    const auto c = static_cast<unsigned char>(text_[offset_]);
    if (c == '"') {
      if (!escaped) {
        out = text_.substr(start, offset_ - start);
      } else {
        scratch_.append(text_.data() + copied_until, offset_ - copied_until);
        out = scratch_;
      }
      ++offset_;
      return true;
    }
    if (c < 0x20) return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    if (c >= 0x80) {
      const std::size_t length = utf8_sequence_length(text_, offset_);
      if (length == 0) return fail_here("invalid unicode code point");
      offset_ += length;
      continue;
    }
    if (c != '\\') {
      ++offset_;
      continue;
    }
    escaped = true;
    scratch_.append(text_.data() + copied_until, offset_ - copied_until);
    ++offset_;
    if (offset_ >= text_.size()) {
      fail("EOF while parsing a string");
      return false;
    }
    const char e = text_[offset_];
    ++offset_;
    switch (e) {
      case '"': scratch_.push_back('"'); break;
      case '\\': scratch_.push_back('\\'); break;
      case '/': scratch_.push_back('/'); break;
      case 'b': scratch_.push_back('\b'); break;
      case 'f': scratch_.push_back('\f'); break;
      case 'n': scratch_.push_back('\n'); break;
      case 'r': scratch_.push_back('\r'); break;
      case 't': scratch_.push_back('\t'); break;
      case 'u': {
        const auto read_hex4 = [&](std::uint32_t& unit) {
          unit = 0;
          for (int k = 0; k < 4; ++k) {
            if (offset_ >= text_.size()) {
              fail("unexpected end of hex escape");
              return false;
            }
            const int v = hex_value(text_[offset_]);
            if (v < 0) return fail_here("invalid escape");
            unit = unit * 16 + static_cast<std::uint32_t>(v);
            ++offset_;
          }
          return true;
        };
        std::uint32_t unit = 0;
        if (!read_hex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
          fail("invalid unicode code point");
          return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          if (offset_ + 1 >= text_.size() || text_[offset_] != '\\' || text_[offset_ + 1] != 'u') {
            fail("lone leading surrogate in hex escape");
            return false;
          }
          offset_ += 2;
          std::uint32_t low = 0;
          if (!read_hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) {
            fail("lone leading surrogate in hex escape");
            return false;
          }
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(scratch_, unit);
        break;
      }
      default:
        --offset_;
        return fail_here("invalid escape");
    }
    copied_until = offset_;
  }
}

bool JsonTextSource::read_string(std::string_view& out) {
  const auto type = peek();
  if (!type) return false;
  if (*type != JsonType::String) return fail_here("expected value");
  return scan_string(out);
}

bool JsonTextSource::open_container() {
  ++offset_;
  if (++depth_ > kMaxDepth) {
    fail("recursion limit exceeded");
    return false;
  }
  first_[depth_] = true;
  return true;
}

bool JsonTextSource::begin_array() {
  const auto type = peek();
  if (!type) return false;
  if (*type != JsonType::Array) return fail_here("expected value");
  return open_container();
}

bool JsonTextSource::next_element(bool& more) {
  more = false;
  if (failed()) return false;
  skip_white_space();
  if (offset_ >= text_.size()) {
    fail("EOF while parsing a list");
    return false;
  }
  const char c = text_[offset_];
  if (c == ']') {
    ++offset_;
    --depth_;
    return true;
  }
  if (first_[depth_]) {
    first_[depth_] = false;
    more = true;
    return true;
  }
  if (c != ',') return fail_here("expected `,` or `]`");
  ++offset_;
  skip_white_space();
  if (offset_ < text_.size() && text_[offset_] == ']') return fail_here("trailing comma");
  more = true;
  return true;
}

bool JsonTextSource::end_record_array(std::size_t /*fields*/) {
  if (failed()) return false;
  skip_white_space();
  if (offset_ >= text_.size()) {
    fail("EOF while parsing a list");
    return false;
  }
  if (text_[offset_] == ']') {
    ++offset_;
    --depth_;
    return true;
  }
  if (text_[offset_] == ',') {
    ++offset_;
    skip_white_space();
    if (offset_ < text_.size() && text_[offset_] == ']') return fail_here("trailing comma");
  }
  return fail_here("trailing characters");
}

bool JsonTextSource::begin_object() {
  const auto type = peek();
  if (!type) return false;
  if (*type != JsonType::Object) return fail_here("expected value");
  return open_container();
}

bool JsonTextSource::next_key(bool& more, std::string_view& key) {
  more = false;
  if (failed()) return false;
  skip_white_space();
  if (offset_ >= text_.size()) {
    fail("EOF while parsing an object");
    return false;
  }
  char c = text_[offset_];
  if (c == '}') {
    ++offset_;
    --depth_;
    return true;
  }
  if (first_[depth_]) {
    first_[depth_] = false;
  } else {
    if (c != ',') return fail_here("expected `,` or `}`");
    ++offset_;
    skip_white_space();
    if (offset_ >= text_.size()) {
      fail("EOF while parsing an object");
      return false;
    }
    c = text_[offset_];
    if (c == '}') return fail_here("trailing comma");
  }
  if (!read_member_key(key)) return false;
  more = true;
  return true;
}

// One routine walks a value for both skipping and capturing, so the two
// cannot disagree about what is well-formed. Its recursion is bounded by the
// nesting limit (open_container refuses level 128).
bool JsonTextSource::skip_or_capture(JsonValue* out) {
  const auto type = peek();
  if (!type) return false;
  if (out != nullptr) {
    *out = JsonValue{};
    out->type = *type;
  }
  switch (*type) {
    case JsonType::Null: return read_null();
    case JsonType::Bool: {
      bool value = false;
      if (!read_bool(value)) return false;
      if (out != nullptr) out->boolean = value;
      return true;
    }
    case JsonType::Number: {
      JsonNumber number;
      if (!read_number(number)) return false;
      if (out != nullptr) out->number = number;
      return true;
    }
    case JsonType::String: {
      std::string_view text;
      if (!scan_string(text)) return false;
      if (out != nullptr) out->string.assign(text);
      return true;
    }
    case JsonType::Array: {
      if (!open_container()) return false;
      while (true) {
        bool more = false;
        if (!next_element(more)) return false;
        if (!more) return true;
        JsonValue* element = nullptr;
        if (out != nullptr) element = &out->array.emplace_back();
        if (!skip_or_capture(element)) return false;
      }
    }
    case JsonType::Object: {
      if (!open_container()) return false;
      while (true) {
        bool more = false;
        std::string_view key;
        if (!next_key(more, key)) return false;
        if (!more) return true;
        JsonValue* value = nullptr;
        if (out != nullptr) {
          JsonMember& member = out->object.emplace_back();
          member.name.assign(key);
          value = &member.value;
        }
        if (!skip_or_capture(value)) return false;
      }
    }
  }
  return false;
}

// Skips the next value in one loop when it is written plainly: strings
// without escapes, whole numbers of at most 18 digits, nesting within the
// limit. Anything else, and any fault, leaves the source untouched and
// returns false, for skip_or_capture to read (and word the fault) as ever;
// what this loop accepts, that reader accepts too. Most of an event file
// (its titles, summaries and sources) is skipped by the event reader, and
// the reader's general steps cost several calls a token in a baseline
// WebAssembly compiler.
bool JsonTextSource::skip_plain_value() {
  const char* const data = text_.data();
  const std::size_t size = text_.size();
  std::size_t at = offset_;
  bool is_object[kMaxDepth + 1];  // per container opened here
  std::size_t open = 0;
  const auto skip_spaces = [&] {
    while (at < size && is_white_space(data[at])) ++at;
  };
  const auto at_byte = [&](char c) { return at < size && data[at] == c; };
  // A string without escapes or control characters, from its opening quote.
  const auto skip_string = [&] {
    ++at;
    while (true) {
      at = ordinary_text_end(data, size, at);
      if (at >= size) return false;
      const auto c = static_cast<unsigned char>(data[at]);
      if (c == '"') {
        ++at;
        return true;
      }
      if (c < 0x80) return false;  // an escape or a control character
      const std::size_t length = utf8_sequence_length(text_, at);
      if (length == 0) return false;
      at += length;
    }
  };
  // A member's key and its colon, at the key's quote.
  const auto skip_key = [&] {
    if (!at_byte('"') || !skip_string()) return false;
    skip_spaces();
    if (!at_byte(':')) return false;
    ++at;
    return true;
  };
  const auto skip_word = [&](std::string_view word) {
    if (size - at < word.size() || text_.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  };
  const auto skip_whole_number = [&] {
    if (at_byte('-')) ++at;
    const std::size_t first = at;
    while (at < size && is_digit(data[at])) ++at;
    const std::size_t digits = at - first;
    if (digits == 0 || digits > 18 || (digits > 1 && data[first] == '0')) return false;
    return !(at_byte('.') || at_byte('e') || at_byte('E'));
  };
  while (true) {
    // A value.
    skip_spaces();
    if (at >= size) return false;
    const char c = data[at];
    if (c == '{' || c == '[') {
      if (depth_ + open + 1 > kMaxDepth) return false;
      is_object[open++] = c == '{';
      ++at;
      skip_spaces();
      if (at_byte(c == '{' ? '}' : ']')) {
        ++at;
        --open;
      } else {
        if (c == '{' && !skip_key()) return false;
        continue;  // the first element or member's value
      }
    } else if (c == '"') {
      if (!skip_string()) return false;
    } else if (c == 't' || c == 'f' || c == 'n') {
      if (!skip_word(c == 't' ? "true" : c == 'f' ? "false" : "null")) return false;
    } else if (!skip_whole_number()) {
      return false;
    }
    // After a value: close containers until one goes on.
    while (true) {
      if (open == 0) {
        offset_ = at;
        return true;
      }
      skip_spaces();
      if (at_byte(is_object[open - 1] ? '}' : ']')) {
        ++at;
        --open;
        continue;
      }
      if (!at_byte(',')) return false;
      ++at;
      skip_spaces();
      if (is_object[open - 1] && !skip_key()) return false;
      break;
    }
  }
}

bool JsonTextSource::skip_value() { return (!failed() && skip_plain_value()) || skip_or_capture(nullptr); }

bool JsonTextSource::capture(JsonValue& out) { return skip_or_capture(&out); }

// A member's key and its colon.
bool JsonTextSource::read_member_key(std::string_view& key) {
  skip_white_space();
  if (offset_ >= text_.size()) {
    fail("EOF while parsing an object");
    return false;
  }
  if (text_[offset_] != '"') return fail_here("key must be a string");
  if (!scan_string(key)) return false;
  skip_white_space();
  if (offset_ >= text_.size()) {
    fail("EOF while parsing an object");
    return false;
  }
  if (text_[offset_] != ':') return fail_here("expected `:`");
  ++offset_;
  return true;
}

// One loop with its own stack of open containers, so that no depth bounds
// it (neither the nesting limit nor the call stack); scalars are read by
// the usual steps, and so are held to the same rules.
bool JsonTextSource::skip_value_at_any_depth() {
  std::vector<char> closers;  // per container opened here, its closing byte
  std::string_view key;
  while (true) {
    const auto type = peek();
    if (!type) return false;
    if (*type == JsonType::Array || *type == JsonType::Object) {
      const char close = *type == JsonType::Object ? '}' : ']';
      ++offset_;
      skip_white_space();
      if (offset_ >= text_.size() && close == ']') {
        fail("EOF while parsing a list");
        return false;
      }
      if (offset_ < text_.size() && text_[offset_] == close) {
        ++offset_;
      } else {
        closers.push_back(close);
        if (close == '}' && !read_member_key(key)) return false;
        continue;  // the first element or member's value
      }
    } else if (!skip_or_capture(nullptr)) {
      return false;
    }
    // After a value: close containers until one goes on.
    while (true) {
      if (closers.empty()) return true;
      skip_white_space();
      const bool object = closers.back() == '}';
      if (offset_ >= text_.size()) {
        fail(object ? "EOF while parsing an object" : "EOF while parsing a list");
        return false;
      }
      if (text_[offset_] == closers.back()) {
        ++offset_;
        closers.pop_back();
        continue;
      }
      if (text_[offset_] != ',') return fail_here(object ? "expected `,` or `}`" : "expected `,` or `]`");
      ++offset_;
      skip_white_space();
      if (offset_ < text_.size() && text_[offset_] == closers.back()) return fail_here("trailing comma");
      if (object && !read_member_key(key)) return false;
      break;
    }
  }
}

// Containers opened since the mark are left by resetting the depth; what was
// read since lay within one value, deeper than every container open at the
// mark, so their flags stand as they were.
void JsonTextSource::rewind(const JsonMark& place) {
  offset_ = place.offset;
  depth_ = place.depth;
  forget_fault();
}

bool JsonTextSource::finish() {
  if (failed()) return false;
  skip_white_space();
  if (offset_ < text_.size()) return fail_here("trailing characters");
  return true;
}

// ------------------------------------------------------------ JsonTreeSource

bool JsonTreeSource::mismatch() {
  fail("expected value");
  return false;
}

const JsonValue* JsonTreeSource::take() {
  const JsonValue* value = next_;
  next_ = nullptr;
  return value;
}

// The next value when it has the given type; null after an earlier fault, or
// (a mismatch, which faults) when the type differs.
const JsonValue* JsonTreeSource::take_of(JsonType type) {
  const JsonValue* value = take();
  if (failed()) return nullptr;
  if (value == nullptr || value->type != type) {
    mismatch();
    return nullptr;
  }
  return value;
}

std::optional<JsonType> JsonTreeSource::peek() {
  if (failed() || next_ == nullptr) return std::nullopt;
  return next_->type;
}

bool JsonTreeSource::read_null() {
  return take_of(JsonType::Null) != nullptr;
}

bool JsonTreeSource::read_bool(bool& out) {
  const JsonValue* value = take_of(JsonType::Bool);
  if (value == nullptr) return false;
  out = value->boolean;
  return true;
}

bool JsonTreeSource::read_number(JsonNumber& out) {
  const JsonValue* value = take_of(JsonType::Number);
  if (value == nullptr) return false;
  out = value->number;
  return true;
}

bool JsonTreeSource::read_string(std::string_view& out) {
  const JsonValue* value = take_of(JsonType::String);
  if (value == nullptr) return false;
  out = value->string;
  return true;
}

bool JsonTreeSource::begin_array() {
  const JsonValue* value = take_of(JsonType::Array);
  if (value == nullptr) return false;
  frames_.push_back({value, 0});
  return true;
}

bool JsonTreeSource::next_element(bool& more) {
  more = false;
  if (failed() || frames_.empty()) return false;
  Frame& frame = frames_.back();
  if (frame.next_index >= frame.container->array.size()) {
    frames_.pop_back();
    return true;
  }
  next_ = &frame.container->array[frame.next_index++];
  more = true;
  return true;
}

bool JsonTreeSource::end_record_array(std::size_t fields) {
  if (failed() || frames_.empty()) return false;
  const std::size_t count = frames_.back().container->array.size();
  frames_.pop_back();
  if (count <= fields) return true;
  fail("invalid length " + std::to_string(count) + ", expected " + std::to_string(fields) +
       (fields == 1 ? " element in sequence" : " elements in sequence"));
  return false;
}

bool JsonTreeSource::begin_object() {
  const JsonValue* value = take_of(JsonType::Object);
  if (value == nullptr) return false;
  frames_.push_back({value, 0});
  return true;
}

bool JsonTreeSource::next_key(bool& more, std::string_view& key) {
  more = false;
  if (failed() || frames_.empty()) return false;
  Frame& frame = frames_.back();
  if (frame.next_index >= frame.container->object.size()) {
    frames_.pop_back();
    return true;
  }
  const JsonMember& member = frame.container->object[frame.next_index++];
  key = member.name;
  next_ = &member.value;
  more = true;
  return true;
}

bool JsonTreeSource::skip_value() { return !failed() && take() != nullptr; }

bool JsonTreeSource::capture(JsonValue& out) {
  const JsonValue* value = take();
  if (failed() || value == nullptr) return false;
  out = *value;
  return true;
}

// ------------------------------------------------------------------ helpers

std::string describe_number(const JsonNumber& number) {
  switch (number.kind) {
    case JsonNumber::Kind::Unsigned: return "integer `" + std::to_string(number.unsigned_value) + "`";
    case JsonNumber::Kind::Negative: return "integer `" + std::to_string(number.negative_value) + "`";
    case JsonNumber::Kind::Float: break;
  }
  // The shortest digits that give the value back, in positional notation,
  // always with a decimal point: 1.0, 1.5, 100000000000000000000.0.
  char buffer[400];
  const auto result = detail::double_to_chars(buffer, buffer + sizeof buffer, number.float_value,
                                            std::chars_format::fixed);
  std::string digits(buffer, result.ec == std::errc{} ? result.ptr : buffer);
  if (digits.find('.') == std::string::npos) digits += ".0";
  return "floating point `" + digits + "`";
}

std::string describe_value(const JsonValue& value) {
  switch (value.type) {
    case JsonType::Null: return "null";
    case JsonType::Bool: return value.boolean ? "boolean `true`" : "boolean `false`";
    case JsonType::Number: return describe_number(value.number);
    case JsonType::String: return "string \"" + value.string + "\"";
    case JsonType::Array: return "sequence";
    case JsonType::Object: return "map";
  }
  return "value";
}

bool fail_invalid_type(JsonSource& source, std::string_view expecting) {
  const auto type = source.peek();
  if (!type) return false;
  JsonValue found;
  found.type = *type;
  bool ok = true;
  switch (*type) {
    case JsonType::Null: ok = source.read_null(); break;
    case JsonType::Bool: ok = source.read_bool(found.boolean); break;
    case JsonType::Number: ok = source.read_number(found.number); break;
    case JsonType::String: {
      std::string_view text;
      ok = source.read_string(text);
      if (ok) found.string.assign(text);
      break;
    }
    case JsonType::Array:
    case JsonType::Object: break;
  }
  if (!ok) return false;
  std::string message = "invalid type: ";
  message += describe_value(found);
  message += ", expected ";
  message += expecting;
  if (*type == JsonType::Array || *type == JsonType::Object) {
    source.fail_at_next(message);  // not consumed: placed at its bracket
  } else {
    source.fail(message);
  }
  return false;
}

bool parse_json(std::string_view text, JsonValue& out, std::string& error) {
  JsonTextSource source(text);
  if (source.capture(out) && source.finish()) return true;
  error = source.error();
  return false;
}

}  // namespace kavra::json
