#include "kavra/canonical_json.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>
#include <vector>

#include "float_chars.hpp"

namespace kavra {
namespace {

using json::JsonNumber;
using json::JsonType;
using json::JsonValue;

void write_string(std::string_view text, std::string& out) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 0x08: out += "\\b"; break;
      case 0x09: out += "\\t"; break;
      case 0x0A: out += "\\n"; break;
      case 0x0C: out += "\\f"; break;
      case 0x0D: out += "\\r"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// The shortest digits d1..dn (no trailing zeros) that read back to `value`
// (finite, non-zero), and the decimal exponent e of d1.
void shortest_digits(double value, std::string& digits, int& exponent) {
  char buffer[64];
  const auto result = detail::double_to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));  // "-d.ddde+XX"
  const std::size_t e_at = sci.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e_at; ++i) {
    if (sci[i] >= '0' && sci[i] <= '9') digits += sci[i];
  }
  const std::size_t sign_at = e_at + 1;  // "+" or "-", then 2 or 3 digits
  int magnitude = 0;
  std::from_chars(sci.data() + sign_at + 1, sci.data() + sci.size(), magnitude);
  exponent = sci[sign_at] == '-' ? -magnitude : magnitude;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// A double as d1.d2...dn x 10^e written in one of four forms by e.
void write_float(double value, std::string& out) {
  if (value == 0) {  // 0.0 and -0.0 alike
    out += "0.0";
    return;
  }
  if (value < 0) out += '-';
  std::string digits;
  int exponent = 0;  // |e| <= 324
  shortest_digits(value, digits, exponent);
  const int n = static_cast<int>(digits.size());  // 1..17
  if (exponent >= 0 && exponent <= 15) {
    if (exponent >= n - 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exponent - n + 1), '0');
      out += ".0";
    } else {
      out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
      out += '.';
      out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
  } else if (exponent >= -5 && exponent <= -1) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
  }
}

void write_number(const JsonNumber& number, std::string& out) {
  switch (number.kind) {
    case JsonNumber::Kind::Unsigned: out += std::to_string(number.unsigned_value); break;
    case JsonNumber::Kind::Negative: out += std::to_string(number.negative_value); break;
    case JsonNumber::Kind::Float: write_float(number.float_value, out); break;
  }
}

bool byte_less(std::string_view a, std::string_view b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return c != 0 ? c < 0 : a.size() < b.size();
}

}  // namespace

void write_canonical_json(const JsonValue& value, std::string& out) {
  switch (value.type) {
    case JsonType::Null: out += "null"; break;
    case JsonType::Bool: out += value.boolean ? "true" : "false"; break;
    case JsonType::Number: write_number(value.number, out); break;
    case JsonType::String: write_string(value.string, out); break;
    case JsonType::Array: {
      out += '[';
      for (std::size_t i = 0; i < value.array.size(); ++i) {
        if (i > 0) out += ',';
        write_canonical_json(value.array[i], out);
      }
      out += ']';
      break;
    }
    case JsonType::Object: {
      std::vector<const json::JsonMember*> members;
      members.reserve(value.object.size());
      for (const auto& member : value.object) members.push_back(&member);
      std::stable_sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
        return byte_less(a->name, b->name);
      });
      out += '{';
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        write_string(members[i]->name, out);
        out += ':';
        write_canonical_json(members[i]->value, out);
      }
      out += '}';
      break;
    }
  }
}

std::optional<std::string> first_duplicate_key(const JsonValue& value) {
  if (value.type == JsonType::Array) {
    for (const auto& element : value.array) {
      if (auto found = first_duplicate_key(element)) return found;
    }
  } else if (value.type == JsonType::Object) {
    std::set<std::string_view> seen;
    for (const auto& member : value.object) {
      if (!seen.insert(member.name).second) return member.name;
    }
    for (const auto& member : value.object) {
      if (auto found = first_duplicate_key(member.value)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace kavra
