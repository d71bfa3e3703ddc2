// Typed records over the strict JSON reader: the project's one way of reading
// JSON files and arguments into C++ structs.
//
// Usage:
//
//   struct YearRef {
//     Calendar calendar = Calendar::Jalali;
//     std::int32_t year = 0;
//     std::optional<std::string> note;   // JSON null or absent: none
//     bool leap = false;                 // absent: the member's initialiser
//   };
//   template <> struct kavra::json::RecordTraits<YearRef> {
//     static constexpr std::string_view expecting = "struct YearRef";
//     static constexpr auto fields = std::make_tuple(
//         json::required("calendar", &YearRef::calendar),
//         json::required("year", &YearRef::year),
//         json::defaulted("note", &YearRef::note),
//         json::defaulted("leap", &YearRef::leap));
//   };
//   Expected<YearRef, std::string> r = json::read_json<YearRef>(text);
//
// A record reads from an object (members in any order, unknown members
// skipped whatever their value, a declared member twice is an error) or from
// an array of its fields in declaration order (trailing defaulted fields may
// be left out). A defaulted field keeps the value the struct's default
// constructor gave it. Field types: bool, the integer types (range-checked:
// "invalid value: integer `300`, expected u8"), std::string,
// std::vector<T> (a JSON array), std::optional<T> (null reads as none),
// JsonValue (any value, held as a tree), other records, vocabularies
// (VocabularyTraits: an enum read from fixed texts, optionally with a
// catch-all), and any type with a ValueReader<T> specialisation.
//
// Error texts are the project's record-level messages, each followed by
// " at line {line} column {column}": "missing field `{name}`",
// "duplicate field `{name}`", "invalid type: {found}, expected {what}",
// "invalid length {n}, expected struct {Record} with {N} elements",
// "unknown variant `{text}`, expected `a` or `b`", and the syntax messages.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kavra/expected.hpp"
#include "kavra/json_reader.hpp"

namespace kavra::json {

// Specialise for a record: `expecting` ("struct Name") and `fields`, a tuple
// of required(...) / defaulted(...) in declaration order. A record that
// keeps what it does not know (a newer version's members, to be written
// back) also names `unknown_members`, a member of type
// std::vector<JsonMember>: members of the object form that no field names
// are held there, in their order, instead of being skipped.
template <class T>
struct RecordTraits;

// Specialise for an enum read from texts: `texts`, one per code in code
// order (code i reads as static_cast<T>(i)); `catch_all`, the value that any
// other text reads as, or none to refuse other texts.
template <class T>
struct VocabularyTraits;

// Specialise for a value of any other shape: static bool read(JsonSource&, T&).
template <class T>
struct ValueReader;

template <class Record, class Member>
struct Field {
  std::string_view name;
  Member Record::*member;
  bool required;
};

template <class Record, class Member>
constexpr Field<Record, Member> required(std::string_view name, Member Record::*member) {
  return {name, member, true};
}

template <class Record, class Member>
constexpr Field<Record, Member> defaulted(std::string_view name, Member Record::*member) {
  return {name, member, false};
}

template <class T>
concept Record = requires { RecordTraits<T>::fields; RecordTraits<T>::expecting; };

template <class T>
concept KeepsUnknownMembers = Record<T> && requires { RecordTraits<T>::unknown_members; };

template <class T>
concept Vocabulary = requires { VocabularyTraits<T>::texts; VocabularyTraits<T>::catch_all; };

template <class T>
concept CustomValue = requires(JsonSource& source, T& value) {
  { ValueReader<T>::read(source, value) } -> std::same_as<bool>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The name an integer type has in error texts.
template <class T>
constexpr std::string_view integer_name() {
  if constexpr (std::is_same_v<T, std::uint8_t>) return "u8";
  else if constexpr (std::is_same_v<T, std::int8_t>) return "i8";
  else if constexpr (std::is_same_v<T, std::uint16_t>) return "u16";
  else if constexpr (std::is_same_v<T, std::int16_t>) return "i16";
  else if constexpr (std::is_same_v<T, std::uint32_t>) return "u32";
  else if constexpr (std::is_same_v<T, std::int32_t>) return "i32";
  else if constexpr (std::is_same_v<T, std::uint64_t>) return "u64";
  else return "i64";
}

// Reads a whole number within [min, max] (the target type's range).
bool read_integer(JsonSource& source, std::string_view type_name, std::int64_t min,
                  std::uint64_t max, std::uint64_t& magnitude, bool& negative);

bool read_text(JsonSource& source, std::string& out);
bool read_boolean(JsonSource& source, bool& out);
// The code of a vocabulary text; `catch_all` (or -1 to refuse) for others.
bool read_vocabulary_code(JsonSource& source, const std::string_view* texts, std::size_t count,
                          long catch_all, std::size_t& code);
std::string unknown_variant_message(std::string_view text, const std::string_view* texts,
                                    std::size_t count);
bool fail_too_short(JsonSource& source, std::size_t given, std::string_view expecting,
                    std::size_t fields);

template <class T>
bool read_value(JsonSource& source, T& out);

// Calls `act(field, index)` with the field of T named `key` and its place
// in declaration order; false when no field has that name.
template <class T, class Act>
bool with_field_named(std::string_view key, Act&& act) {
  constexpr auto& fields = RecordTraits<T>::fields;
  bool matched = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (([&] {
       const auto& field = std::get<I>(fields);
       if (matched || key != field.name) return;
       matched = true;
       act(field, I);
     }()),
     ...);
  }(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>>{});
  return matched;
}

// Whether every required field of T was met (`seen`, in declaration
// order); else the first missing one is the source's fault.
template <class T, std::size_t N>
bool all_required_seen(JsonSource& source, const std::array<bool, N>& seen) {
  bool ok = true;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (([&] {
       const auto& field = std::get<I>(RecordTraits<T>::fields);
       if (ok && field.required && !seen[I]) {
         source.fail("missing field `" + std::string(field.name) + "`");
         ok = false;
       }
     }()),
     ...);
  }(std::make_index_sequence<N>{});
  return ok;
}

// The members of a record's object, once the object is open (and perhaps
// some of its members read): to its end. `taken` names a member that the
// caller has read already (a tag), which counts as a field here: met again,
// it is a duplicate.
template <class T>
bool read_record_members(JsonSource& source, T& out, std::string_view taken = {}) {
  using Traits = RecordTraits<T>;
  constexpr auto& fields = Traits::fields;
  constexpr std::size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
  std::array<bool, kCount> seen{};
  while (true) {
    bool more = false;
    std::string_view key;
    if (!source.next_key(more, key)) return false;
    if (!more) break;
    if (!taken.empty() && key == taken) {
      source.fail("duplicate field `" + std::string(taken) + "`");
      return false;
    }
    bool ok = true;
    const bool matched = with_field_named<T>(key, [&](const auto& field, std::size_t index) {
      if (seen[index]) {
        source.fail("duplicate field `" + std::string(field.name) + "`");
        ok = false;
        return;
      }
      seen[index] = true;
      ok = read_value(source, out.*(field.member));
    });
    if (!matched) {
      if constexpr (KeepsUnknownMembers<T>) {
        auto& kept = out.*(Traits::unknown_members);
        kept.push_back(JsonMember{std::string(key), JsonValue{}});  // the key before the view moves on
        ok = source.capture(kept.back().value);
      } else {
        ok = source.skip_value();
      }
    }
    if (!ok) return false;
  }
  return all_required_seen<T>(source, seen);
}

template <class T>
bool read_record(JsonSource& source, T& out) {
  using Traits = RecordTraits<T>;
  constexpr auto& fields = Traits::fields;
  constexpr std::size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
  const auto type = source.peek();
  if (!type) return false;
  if (*type == JsonType::Object) return source.begin_object() && read_record_members(source, out);
  if (*type == JsonType::Array) {
    if (!source.begin_array()) return false;
    std::size_t given = 0;
    bool ended = false;
    bool ok = true;
    bool required_missing = false;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (([&] {
         const auto& field = std::get<I>(fields);
         if (!ok) return;
         if (ended) {
           required_missing = required_missing || field.required;
           return;
         }
         bool more = false;
         if (!source.next_element(more)) {
           ok = false;
           return;
         }
         if (!more) {
           ended = true;
           required_missing = field.required;
           return;
         }
         ok = read_value(source, out.*(field.member));
         ++given;
       }()),
       ...);
    }(std::make_index_sequence<kCount>{});
    if (!ok) return false;
    if (required_missing) return fail_too_short(source, given, Traits::expecting, kCount);
    if (ended) return true;
    return source.end_record_array(kCount);
  }
  return fail_invalid_type(source, Traits::expecting);
}

template <class T>
bool read_value(JsonSource& source, T& out) {
  if constexpr (CustomValue<T>) {
    return ValueReader<T>::read(source, out);
  } else if constexpr (Record<T>) {
    return read_record(source, out);
  } else if constexpr (Vocabulary<T>) {
    using Traits = VocabularyTraits<T>;
    std::size_t code = 0;
    const long catch_all =
        Traits::catch_all ? static_cast<long>(static_cast<std::size_t>(*Traits::catch_all)) : -1;
    if (!read_vocabulary_code(source, Traits::texts.data(), Traits::texts.size(), catch_all, code))
      return false;
    out = static_cast<T>(code);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    return read_boolean(source, out);
  } else if constexpr (std::is_integral_v<T>) {
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (!read_integer(source, integer_name<T>(), static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                      static_cast<std::uint64_t>(std::numeric_limits<T>::max()), magnitude, negative))
      return false;
    // In range, so the conversion is exact: negative values go through int64.
    if (negative) {
      out = static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
    } else {
      out = static_cast<T>(magnitude);
    }
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return read_text(source, out);
  } else if constexpr (std::is_same_v<T, JsonValue>) {
    return source.capture(out);
  } else if constexpr (IsOptional<T>::value) {
    const auto type = source.peek();
    if (!type) return false;
    if (*type == JsonType::Null) {
      out.reset();
      return source.read_null();
    }
    typename T::value_type value{};
    if (!read_value(source, value)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    const auto type = source.peek();
    if (!type) return false;
    if (*type != JsonType::Array) return fail_invalid_type(source, "a sequence");
    if (!source.begin_array()) return false;
    out.clear();
    while (true) {
      bool more = false;
      if (!source.next_element(more)) return false;
      if (!more) return true;
      if (!read_value(source, out.emplace_back())) return false;
    }
  } else {
    static_assert(sizeof(T) == 0, "no JSON reader for this type");
    return false;
  }
}

// Reads a whole text as one T; only white space may follow the value.
template <class T>
Expected<T, std::string> read_json(std::string_view text) {
  JsonTextSource source(text);
  T value{};
  if (read_value(source, value) && source.finish()) return value;
  return unexpected(source.error());
}

// Reads a held tree as one T; faults are placed at `at`, or left bare
// without it.
template <class T>
bool read_tree(const JsonValue& tree, std::optional<JsonPosition> at, T& out, std::string& error) {
  JsonTreeSource source(tree, at);
  if (read_value(source, out)) return true;
  error = source.error();
  return false;
}

}  // namespace kavra::json

namespace kavra::json {

// What a lenient read left out: where it stood (a field's name, "name[i]"
// for an element of a list, "outer.inner" within a record), the reader's
// message, and the bytes it took in the text, [begin, end), white space
// before it perhaps among them: a caller names it by what it held.
struct LeftOutValue {
  std::string where;
  std::string why;
  std::size_t begin = 0;
  std::size_t end = 0;
};

enum class LenientRead {
  Read,     // `out` holds the value
  LeftOut,  // well formed but not a T: skipped, `out` as it was, `left` says why
  Broken,   // not JSON here, or a source that cannot read again: its fault stands
};

// Reads the next value as read_value does; a value that is JSON but not a T
// (the wrong type, out of range, a record lacking a field, nested past the
// limit) is skipped instead, for the reading to go on after it.
template <class T>
LenientRead read_value_leniently(JsonSource& source, T& out, LeftOutValue& left) {
  const auto start = source.mark();
  if (!start) return read_value(source, out) ? LenientRead::Read : LenientRead::Broken;
  T value{};
  if (read_value(source, value)) {
    out = std::move(value);
    return LenientRead::Read;
  }
  left.why = source.error();
  left.begin = start->offset;
  source.rewind(*start);
  if (!source.skip_value_at_any_depth()) return LenientRead::Broken;
  left.end = source.mark()->offset;
  return LenientRead::LeftOut;
}

template <class T>
bool read_record_leniently(JsonSource& source, T& out, const std::string& where,
                           std::vector<LeftOutValue>& left_out);

namespace lenient_detail {

inline std::string joined(const std::string& where, std::string_view name) {
  return where.empty() ? std::string(name) : where + "." + std::string(name);
}

template <class T>
struct ListOfRecords : std::false_type {};
template <class T, class A>
  requires Record<T>
struct ListOfRecords<std::vector<T, A>> : std::true_type {};

// One record of a list: read whole when it reads; else read again leaving
// out only its own wrong members; else left out whole.
template <class T>
LenientRead read_element(JsonSource& source, T& out, const std::string& where,
                         std::vector<LeftOutValue>& left_out) {
  const auto start = source.mark();
  if (!start) return read_value(source, out) ? LenientRead::Read : LenientRead::Broken;
  if (read_value(source, out)) return LenientRead::Read;
  LeftOutValue left{where, source.error(), start->offset, 0};
  source.rewind(*start);
  std::vector<LeftOutValue> inner;
  out = T{};
  if (source.peek() == JsonType::Object && read_record_leniently(source, out, where, inner)) {
    left_out.insert(left_out.end(), inner.begin(), inner.end());
    return LenientRead::Read;
  }
  source.rewind(*start);
  if (!source.skip_value_at_any_depth()) return LenientRead::Broken;
  left.end = source.mark()->offset;
  left_out.push_back(std::move(left));
  return LenientRead::LeftOut;
}

// A field's value: a list of records loses only its wrong elements, any
// other value is read whole or left out. False only when broken.
template <class Member>
bool read_field(JsonSource& source, Member& out, const std::string& where, bool required, bool& wrong,
                std::vector<LeftOutValue>& left_out) {
  if constexpr (ListOfRecords<Member>::value) {
    if (source.peek() == JsonType::Array) {
      if (!source.begin_array()) return false;
      out.clear();
      for (std::size_t i = 0;; ++i) {
        bool more = false;
        if (!source.next_element(more)) return false;
        if (!more) return true;
        typename Member::value_type element{};
        const auto read = read_element(source, element, where + "[" + std::to_string(i) + "]", left_out);
        if (read == LenientRead::Broken) return false;
        if (read == LenientRead::Read) out.push_back(std::move(element));
      }
    }
    if (source.failed()) return false;
  }
  LeftOutValue left{where, {}, 0, 0};
  const auto read = read_value_leniently(source, out, left);
  if (read == LenientRead::Broken) return false;
  if (read == LenientRead::LeftOut) {
    wrong = wrong || required;
    left_out.push_back(std::move(left));
  }
  return true;
}

}  // namespace lenient_detail

// Reads a record that read_record refuses, leaving out only what is wrong:
// a defaulted field of the wrong value keeps its default, a list of records
// only its wrong elements (each read in the same way: one whose own
// unknown member nests past the limit keeps its other members), a member
// that repeats one already read is left out, and so is an unknown member
// nested past the limit. Each is added to `left_out`, named from `where`.
// False, with the source's fault, when the record cannot stand: a required
// field wrong or missing, or text that is not JSON. The sequence form is
// read as read_record reads it. Only a source that can read again
// (mark()) leaves anything out.
template <class T>
bool read_record_leniently(JsonSource& source, T& out, const std::string& where,
                           std::vector<LeftOutValue>& left_out) {
  using Traits = RecordTraits<T>;
  constexpr auto& fields = Traits::fields;
  constexpr std::size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
  const auto type = source.peek();
  if (!type) return false;
  if (*type != JsonType::Object) return read_record(source, out);
  if (!source.begin_object()) return false;
  std::array<bool, kCount> seen{};
  bool wrong = false;  // a required field left out
  std::string wrong_field;
  while (true) {
    bool more = false;
    std::string_view key_view;
    if (!source.next_key(more, key_view)) return false;
    if (!more) break;
    const std::string key(key_view);  // before the view moves on
    const std::string at = lenient_detail::joined(where, key);
    bool ok = true;
    const bool matched = with_field_named<T>(key, [&](const auto& field, std::size_t index) {
      if (seen[index]) {
        // Whatever the repeat holds, it is the repeat that is left out.
        const auto start = source.mark();
        ok = start && source.skip_value_at_any_depth();
        if (ok) left_out.push_back({at, "duplicate field `" + key + "`", start->offset, source.mark()->offset});
        return;
      }
      seen[index] = true;
      const bool before = wrong;
      ok = lenient_detail::read_field(source, out.*(field.member), at, field.required, wrong, left_out);
      if (!before && wrong) wrong_field = std::string(field.name);
    });
    if (!matched) {
      if constexpr (KeepsUnknownMembers<T>) {
        JsonValue value;
        LeftOutValue left{at, {}, 0, 0};
        const auto read = read_value_leniently(source, value, left);
        ok = read != LenientRead::Broken;
        if (read == LenientRead::Read) (out.*(Traits::unknown_members)).push_back(JsonMember{key, std::move(value)});
        if (read == LenientRead::LeftOut) left_out.push_back(std::move(left));
      } else {
        ok = source.skip_value_at_any_depth();
      }
    }
    if (!ok) return false;
  }
  if (wrong) {
    source.fail("invalid field `" + wrong_field + "`");
    return false;
  }
  return all_required_seen<T>(source, seen);
}

}  // namespace kavra::json
