// The canonical JSON form that package manifests are digested in: a given
// JSON value has exactly one such text, whatever order and spacing it was
// written with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kavra/json_reader.hpp"

namespace kavra {

// Appends the canonical form of `value` to `out`, with no white space:
//   - objects: members sorted by the byte order of their UTF-8 keys;
//   - arrays: elements in order;
//   - strings: `"` and `\` escaped, U+0008, U+0009, U+000A, U+000C and
//     U+000D as \b \t \n \f \r, other characters below U+0020 as \u00xx
//     (lower-case hex); everything else, "/" and U+007F included, as is;
//   - whole numbers (held as integers by the reader) in plain decimal;
//   - other numbers from the shortest digits that read back to the same
//     double: 100.0, 1.5, 0.001, 1e+16, 1.5e-7, zero as 0.0 (exponent
//     form below 1e-5 and from 1e16).
// Members with the same key are written as often as they occur (in their
// order); callers that must refuse them check `first_duplicate_key`.
void write_canonical_json(const json::JsonValue& value, std::string& out);

// The first key, in document order, that occurs twice within one object
// anywhere in `value`; none when every object's keys are distinct.
std::optional<std::string> first_duplicate_key(const json::JsonValue& value);

}  // namespace kavra
