#include "kavra/json_reader.hpp"
#include "kavra/json_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace test_records {

enum class Colour : std::uint8_t { Red, Green };
enum class Shape : std::uint8_t { Round, Square, Flat, Unknown };

struct Point {
  std::int32_t x = 0;
  std::uint8_t y = 7;
};

struct Sample {
  std::string key;
  Point at;
  bool flag = false;
  std::uint8_t small = 1;
  std::optional<std::uint8_t> level;
  std::vector<Point> points;
  Colour colour = Colour::Red;
};

struct Widths {
  std::int8_t i8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
};

struct Holder {
  Shape shape = Shape::Round;
  kavra::json::JsonValue raw;
};

// A point that keeps the members it does not know.
struct KeptPoint {
  std::int32_t x = 0;
  std::vector<kavra::json::JsonMember> others;
};

struct Shelf {
  std::vector<KeptPoint> points;
  std::uint8_t size = 3;
  std::vector<kavra::json::JsonMember> others;
};

}  // namespace test_records

namespace kavra::json {
using namespace test_records;

template <>
struct RecordTraits<Point> {
  static constexpr std::string_view expecting = "struct Point";
  static constexpr auto fields =
      std::make_tuple(required("x", &Point::x), defaulted("y", &Point::y));
};

template <>
struct RecordTraits<KeptPoint> {
  static constexpr std::string_view expecting = "struct KeptPoint";
  static constexpr auto fields = std::make_tuple(required("x", &KeptPoint::x));
  static constexpr auto unknown_members = &KeptPoint::others;
};

template <>
struct RecordTraits<Shelf> {
  static constexpr std::string_view expecting = "struct Shelf";
  static constexpr auto fields = std::make_tuple(defaulted("points", &Shelf::points), defaulted("size", &Shelf::size));
  static constexpr auto unknown_members = &Shelf::others;
};

template <>
struct RecordTraits<Sample> {
  static constexpr std::string_view expecting = "struct Sample";
  static constexpr auto fields = std::make_tuple(
      required("key", &Sample::key), required("at", &Sample::at), defaulted("flag", &Sample::flag),
      defaulted("small", &Sample::small), defaulted("level", &Sample::level),
      defaulted("points", &Sample::points), defaulted("colour", &Sample::colour));
};

template <>
struct RecordTraits<Widths> {
  static constexpr std::string_view expecting = "struct Widths";
  static constexpr auto fields = std::make_tuple(
      defaulted("i8", &Widths::i8), defaulted("u16", &Widths::u16), defaulted("u32", &Widths::u32),
      defaulted("i64", &Widths::i64), defaulted("u64", &Widths::u64));
};

template <>
struct RecordTraits<Holder> {
  static constexpr std::string_view expecting = "struct Holder";
  static constexpr auto fields =
      std::make_tuple(defaulted("shape", &Holder::shape), defaulted("raw", &Holder::raw));
};

template <>
struct VocabularyTraits<Colour> {
  static constexpr std::array<std::string_view, 2> texts{"red", "green"};
  static constexpr std::optional<Colour> catch_all{};
};

template <>
struct VocabularyTraits<Shape> {
  static constexpr std::array<std::string_view, 4> texts{"round", "square", "flat", "unknown"};
  static constexpr std::optional<Shape> catch_all{Shape::Unknown};
};

namespace {

std::string error_of(std::string_view text) {
  const auto result = read_json<Sample>(text);
  return result ? std::string("ok") : result.error();
}

TEST(JsonRecord, ObjectAndArrayFormsReadAlike) {
  const char* texts[] = {
      R"({"key": "a", "at": {"x": -5}})",
      R"({"at": [-5], "key": "a", "zzz": [1, {"deep": [null, true, "x"]}], "zzz": 2})",
      R"(["a", [-5, 7]])",
      R"(["a", {"x": -5}, false, 1, null, [], "red"])",
      " \r\n\t[\"a\", [-5]] \n",
  };
  for (const char* text : texts) {
    const auto result = read_json<Sample>(text);
    ASSERT_TRUE(result) << text << ": " << result.error();
    EXPECT_EQ(result->key, "a");
    EXPECT_EQ(result->at.x, -5);
    EXPECT_EQ(result->at.y, 7);
    EXPECT_FALSE(result->flag);
    EXPECT_EQ(result->small, 1);
    EXPECT_EQ(result->level, std::nullopt);
    EXPECT_TRUE(result->points.empty());
    EXPECT_EQ(result->colour, Colour::Red);
  }
  const auto full = read_json<Sample>(
      R"({"key":"k\u00e9\ud83d\ude00\n","at":[1,2],"flag":true,"small":255,"level":0,)"
      R"("points":[[3],{"y":4,"x":5}],"colour":"green"})");
  ASSERT_TRUE(full) << full.error();
  EXPECT_EQ(full->key, "k\xC3\xA9\xF0\x9F\x98\x80\n");
  EXPECT_EQ(full->small, 255);
  EXPECT_EQ(full->level, std::optional<std::uint8_t>(0));
  ASSERT_EQ(full->points.size(), 2u);
  EXPECT_EQ(full->points[1].x, 5);
  EXPECT_EQ(full->points[1].y, 4);
  EXPECT_EQ(full->colour, Colour::Green);
}

TEST(JsonRecord, RecordLevelMessages) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {R"({})", "missing field `key` at line 1 column 2"},
      {R"({"key": "a"})", "missing field `at` at line 1 column 12"},
      {R"({"key": "a", "at": {"x": 1}, "key": "b"})", "duplicate field `key` at line 1 column 35"},
      {R"({"key": "a", "at": {"y": 1}})", "missing field `x` at line 1 column 27"},
      {R"(["a"])", "invalid length 1, expected struct Sample with 7 elements at line 1 column 5"},
      {R"([])", "invalid length 0, expected struct Sample with 7 elements at line 1 column 2"},
      {R"(["a", [1, 2, 3]])", "trailing characters at line 1 column 14"},
      {R"(["a", [1, 2,]])", "trailing comma at line 1 column 13"},
      {R"(null)", "invalid type: null, expected struct Sample at line 1 column 4"},
      {R"("x")", "invalid type: string \"x\", expected struct Sample at line 1 column 3"},
      {R"({"key": 5, "at": [1]})", "invalid type: integer `5`, expected a string at line 1 column 9"},
      {R"({"key": "a", "at": [1], "flag": null})",
       "invalid type: null, expected a boolean at line 1 column 36"},
      {R"({"key": "a", "at": [1], "small": 300})",
       "invalid value: integer `300`, expected u8 at line 1 column 36"},
      {R"({"key": "a", "at": [1], "small": -1})",
       "invalid value: integer `-1`, expected u8 at line 1 column 35"},
      {R"({"key": "a", "at": [1], "small": 1.0})",
       "invalid type: floating point `1.0`, expected u8 at line 1 column 36"},
      {R"({"key": "a", "at": [1], "small": 15e-1})",
       "invalid type: floating point `1.5`, expected u8 at line 1 column 38"},
      {R"({"key": "a", "at": [1], "small": true})",
       "invalid type: boolean `true`, expected u8 at line 1 column 37"},
      {R"({"key": "a", "at": [1], "points": {}})",
       "invalid type: map, expected a sequence at line 1 column 35"},
      {R"({"key": "a", "at": [1], "points": [5]})",
       "invalid type: integer `5`, expected struct Point at line 1 column 36"},
      {R"({"key": "a", "at": [1], "level": -1})",
       "invalid value: integer `-1`, expected u8 at line 1 column 35"},
      {R"({"key": "a", "at": [1], "colour": "Red"})",
       "unknown variant `Red`, expected `red` or `green` at line 1 column 39"},
      {R"({"key": "a", "at": [1], "colour": 1})", "expected value at line 1 column 35"},
      {"{\"key\": \"a\",\n \"at\": [2147483648]}",
       "invalid value: integer `2147483648`, expected i32 at line 2 column 18"},
      {R"({"key": "a", "at": [1]} x)", "trailing characters at line 1 column 25"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

TEST(JsonRecord, SyntaxMessages) {
  struct Case { const char* text; const char* message; };
  const Case cases[] = {
      {"", "EOF while parsing a value"},
      {"[", "EOF while parsing a list"},
      {"{", "EOF while parsing an object"},
      {"\"abc", "EOF while parsing a string"},
      {"{\"a\" 1}", "expected `:`"},
      {"[1 2]", "expected `,` or `]`"},
      {"{\"a\": 1 \"b\": 2}", "expected `,` or `}`"},
      {"[1,]", "trailing comma"},
      {"{\"a\": 1,}", "trailing comma"},
      {"x", "expected value"},
      {"nul", "EOF while parsing a value"},
      {"nulx", "expected ident"},
      {"[truth]", "expected ident"},
      {"\"\\x\"", "invalid escape"},
      {"\"\\u12g4\"", "invalid escape"},
      {"\"\\u12", "unexpected end of hex escape"},
      {"\"\\ud800\"", "lone leading surrogate in hex escape"},
      {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape"},
      {"\"\\udc00\"", "invalid unicode code point"},
      {"\"\xC3\x28\"", "invalid unicode code point"},
      {"\"\xED\xA0\x80\"", "invalid unicode code point"},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string"},
      {"{1: 2}", "key must be a string"},
      {"01", "invalid number"},
      {"-", "EOF while parsing a value"},
      {"-a", "invalid number"},
      {"1.", "EOF while parsing a value"},
      {"1.e3", "invalid number"},
      {"1e", "EOF while parsing a value"},
      {"1e400", "number out of range"},
      {"[1] [2]", "trailing characters"},
  };
  for (const Case& c : cases) {
    JsonValue value;
    std::string error;
    EXPECT_FALSE(parse_json(c.text, value, error)) << c.text;
    EXPECT_EQ(error.substr(0, error.find(" at line ")), c.message) << c.text;
  }
  JsonValue value;
  std::string error;
  EXPECT_TRUE(parse_json("1e-400", value, error)) << error;
  EXPECT_TRUE(parse_json("-0", value, error)) << error;
  EXPECT_TRUE(parse_json(" {\"a\":[1,-2.5e3,\"\\/\",{}], \"b\": null}\n", value, error)) << error;
  ASSERT_EQ(value.object.size(), 2u);
  EXPECT_EQ(value.object[0].value.array[1].number.float_value, -2500.0);
  EXPECT_EQ(value.object[0].value.array[2].string, "/");
}

// Out of range means too large, refused, or too small, read as zero: told by
// the number's size, whatever the sign of its exponent.
TEST(JsonRecord, NumbersOutOfRangeAreRefusedOnlyWhenTooLarge) {
  const std::string zeros(400, '0');
  struct Case { std::string text; bool refused; };
  const Case cases[] = {
      {"1e400", true},           {"1" + zeros + "e-1", true},     {"-1" + zeros + ".5e-10", true},
      {"1e-400", false},         {"0." + zeros + "1e5", false},   {"-0." + zeros + "1e70", false},
      {"1" + zeros + "e-800", false},
  };
  for (const Case& c : cases) {
    JsonValue value;
    std::string error;
    EXPECT_EQ(!parse_json(c.text, value, error), c.refused) << c.text.substr(0, 12) << " " << c.text.size();
    if (c.refused) {
      EXPECT_EQ(error.substr(0, error.find(" at line ")), "number out of range");
    } else {
      EXPECT_EQ(value.number.float_value, 0.0);
      EXPECT_EQ(std::signbit(value.number.float_value), c.text[0] == '-');
    }
  }
}

TEST(JsonRecord, NestingLimitCountsTheOutermostValue) {
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  JsonValue value;
  std::string error;
  EXPECT_TRUE(parse_json(nested(127), value, error)) << error;
  EXPECT_FALSE(parse_json(nested(128), value, error));
  EXPECT_EQ(error, "recursion limit exceeded at line 1 column 128");
  // Skipped unknown members obey the same limit, so no input recurses deeper.
  EXPECT_EQ(error_of("{\"deep\": " + nested(200) + "}").substr(0, 24), "recursion limit exceeded");
  EXPECT_FALSE(parse_json(std::string(100000, '['), value, error));
}

TEST(JsonRecord, IntegerWidths) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {R"([-128, 65535, 4294967295, -9223372036854775808, 18446744073709551615])", "ok"},
      {R"([128])", "invalid value: integer `128`, expected i8"},
      {R"([-129])", "invalid value: integer `-129`, expected i8"},
      {R"([0, 65536])", "invalid value: integer `65536`, expected u16"},
      {R"([0, 0, -1])", "invalid value: integer `-1`, expected u32"},
      {R"([0, 0, 0, -9223372036854775809])",
       "invalid type: floating point `-9223372036854775808.0`, expected i64"},
      {R"([0, 0, 0, 0, 18446744073709551616])",
       "invalid type: floating point `18446744073709551616.0`, expected u64"},
      {R"([0, 0, 0, 0, "1"])", "invalid type: string \"1\", expected u64"},
  };
  for (const Case& c : cases) {
    const auto result = read_json<Widths>(c.text);
    const std::string error = result ? "ok" : result.error().substr(0, result.error().find(" at line "));
    EXPECT_EQ(error, c.error) << c.text;
  }
  const auto widths = read_json<Widths>(cases[0].text);
  ASSERT_TRUE(widths);
  EXPECT_EQ(widths->i8, -128);
  EXPECT_EQ(widths->u32, 4294967295u);
  EXPECT_EQ(widths->i64, INT64_MIN);
  EXPECT_EQ(widths->u64, UINT64_MAX);
}

TEST(JsonRecord, CatchAllVocabularyAndRawValues) {
  const auto holder = read_json<Holder>(R"({"shape": "Round", "raw": {"a": [1, "b"]}})");
  ASSERT_TRUE(holder) << holder.error();
  EXPECT_EQ(holder->shape, Shape::Unknown);
  EXPECT_EQ(holder->raw.type, JsonType::Object);
  EXPECT_EQ(holder->raw.object[0].value.array[1].string, "b");
  EXPECT_EQ(read_json<Holder>(R"(["square"])")->shape, Shape::Square);
  EXPECT_EQ(read_json<Holder>(R"(["unknown"])")->shape, Shape::Unknown);
}

// Strings are read eight bytes at a time up to their first special byte: a
// quote, an escape, a control character or a multi-byte sequence (good or
// bad) reads the same and is placed at the same column wherever it falls
// among the words, the text's end included.
TEST(JsonRecord, StringsReadTheSameWhereverTheirSpecialBytesFall) {
  struct Case {
    std::string inner;    // written between the plain runs
    std::string read;     // the string read, when it reads
    const char* message;  // else the fault, placed after `inner`'s first byte
  };
  const Case cases[] = {
      {"\\n", "\n", nullptr},
      {"\\u00e9", "\xC3\xA9", nullptr},
      {"\\\"", "\"", nullptr},
      {"\x7F", "\x7F", nullptr},
      {"\xD9\x86", "\xD9\x86", nullptr},                  // a two-byte letter
      {"\xD9\x86\xD9\x88 a", "\xD9\x86\xD9\x88 a", nullptr},  // Persian, then plain text again
      {"\xE2\x80\x99", "\xE2\x80\x99", nullptr},          // three bytes
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", nullptr},  // four bytes
      {"\x01", "", "control character (\\u0000-\\u001F) found while parsing a string"},
      {"\x1F", "", "control character (\\u0000-\\u001F) found while parsing a string"},
      {"\xC0\x80", "", "invalid unicode code point"},      // overlong
      {"\xD9" "a", "", "invalid unicode code point"},       // no continuation byte
      {"\x86", "", "invalid unicode code point"},           // a lone continuation byte
      {"\xED\xA0\x80", "", "invalid unicode code point"},  // a surrogate
  };
  for (const Case& c : cases) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
        const std::string text = "\"" + std::string(before, 'a') + c.inner + std::string(after, 'b') + "\"";
        const std::string label = c.inner + " after " + std::to_string(before) + ", before " + std::to_string(after);
        JsonValue value;
        std::string error;
        if (c.message == nullptr) {
          EXPECT_TRUE(parse_json(text, value, error)) << label << ": " << error;
          EXPECT_EQ(value.string, std::string(before, 'a') + c.read + std::string(after, 'b')) << label;
        } else {
          EXPECT_FALSE(parse_json(text, value, error)) << label;
          EXPECT_EQ(error, std::string(c.message) + " at line 1 column " + std::to_string(before + 2)) << label;
        }
      }
    }
  }
  // A string that the text's end cuts off, within a word or at its end.
  for (std::size_t length = 0; length <= 17; ++length) {
    JsonValue value;
    std::string error;
    EXPECT_FALSE(parse_json("\"" + std::string(length, 'a'), value, error));
    EXPECT_EQ(error.substr(0, error.find(" at line ")), "EOF while parsing a string") << length;
  }
}

// Skipping a value takes a quicker way for plainly written values; it
// accepts and refuses exactly what reading the value does, with the same
// fault at the same place.
TEST(JsonRecord, SkippingAndReadingAgree) {
  const std::string deepest = std::string(127, '[') + std::string(127, ']');
  const std::string too_deep = std::string(128, '[') + std::string(128, ']');
  const std::string texts[] = {
      R"({"title": {"en": "A feast", "fa": "جشن"}, "sources": [{"url": "https://x.org/a%27b"}], "n": [0, -0, 12, true, false, null]})",
      " [ 1 , [ ] , { } , \"\" ] ",
      R"({"a": "\u0646\n", "b": 1.5, "c": -2e3, "d": 123456789012345678901234})",
      R"({"a": "’ and 😀"})",
      R"([1, 2,])", R"({"a": 1,})", R"({"a" 1})", R"({1: 2})", R"({"a": 1 "b": 2})", R"([1 2])", R"([01])",
      R"([-])", R"([-a])", R"([1.])", R"([1e])", R"([1e400])", R"([tru])", R"([nul])", R"([truex])", "[\"a\x01\"]",
      "[\"\xC3\x28\"]", R"(["\x"])", R"(["abc)", R"({"a": [)", R"({"a")", "", "x", "01", "-0", "18446744073709551616",
      "123456789012345678", "1234567890123456789", deepest, too_deep, "[[[]]] ]",
  };
  for (const std::string& text : texts) {
    JsonTextSource skipping(text);
    const bool skipped = skipping.skip_value() && skipping.finish();
    JsonValue value;
    std::string error;
    const bool read = parse_json(text, value, error);
    EXPECT_EQ(skipped, read) << text;
    EXPECT_EQ(skipping.error(), read ? "" : error) << text;
  }
  // Inside a record: the members after a skipped one read as before.
  const auto point = read_json<Point>(R"({"skipped": {"a": [1, "b", {"c": null}]}, "x": -3, "later": [], "y": 4})");
  ASSERT_TRUE(point) << point.error();
  EXPECT_EQ(point->x, -3);
  EXPECT_EQ(point->y, 4);
}

// Skipping at any depth accepts and refuses what reading does, but for a
// value nested past the limit, which it skips as any other.
TEST(JsonRecord, SkippingAtAnyDepthAgreesWithReadingButForTheNesting) {
  const std::string too_deep = std::string(128, '[') + std::string(128, ']');
  const std::string far_too_deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deep_object = "{\"a\":" + std::string(200, '[') + "{\"b\":[1,\"c\"]}" + std::string(200, ']') + "}";
  for (const std::string& text : {too_deep, far_too_deep, deep_object}) {
    JsonTextSource source(text);
    EXPECT_TRUE(source.skip_value_at_any_depth() && source.finish()) << source.error();
  }
  const std::string texts[] = {
      R"({"title": {"en": "A feast"}, "n": [0, -0, 12, true, false, null], "e": {}, "l": [[], {}]})",
      R"([1, 2,])", R"({"a": 1,})", R"({"a" 1})", R"({1: 2})", R"({"a": 1 "b": 2})", R"([1 2])", R"([01])",
      R"(["abc)", R"({"a": [)", R"({"a")", "", "x", "[\"a\x01\"]", "[[[]]] ]", R"({"a":)",
  };
  for (const std::string& text : texts) {
    JsonTextSource skipping(text);
    const bool skipped = skipping.skip_value_at_any_depth() && skipping.finish();
    JsonValue value;
    std::string error;
    const bool read = parse_json(text, value, error);
    EXPECT_EQ(skipped, read) << text;
    EXPECT_EQ(skipping.error(), read ? "" : error) << text;
  }
  // A fault past the limit is still a fault.
  const std::string broken_text = std::string(300, '[') + "1 2" + std::string(300, ']');
  JsonTextSource broken(broken_text);
  EXPECT_FALSE(broken.skip_value_at_any_depth());
  EXPECT_NE(broken.error().find("expected `,` or `]`"), std::string::npos) << broken.error();
}

// A record read leniently leaves out only what is wrong, each named where
// it stood, with the reader's message and its bytes; what cannot stand
// (a required field wrong, text that is not JSON) fails as before.
TEST(JsonRecord, ALenientReadLeavesOutOnlyWhatIsWrong) {
  const std::string deep = std::string(130, '[') + std::string(130, ']');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::int32_t> xs;  // of the points read
    std::uint8_t size;
    std::vector<std::string> left;  // where, a piece of why, and the bytes left out
  };
  const Case cases[] = {
      {"a point of the wrong type", R"({"points":[{"x":1},{"x":"2"},{"x":3}],"size":5})", {1, 3}, 5,
       {"points[1]", "invalid type: string \"2\"", R"({"x":"2"})"}},
      {"a point out of range", R"({"points":[ {"x":4294967296},{"x":3}]})", {3}, 3,
       {"points[0]", "invalid value", R"({"x":4294967296})"}},
      {"a point that is no record", R"({"points":[7,{"x":3}]})", {3}, 3, {"points[0]", "integer `7`", "7"}},
      {"a default out of range", R"({"points":[{"x":1}],"size":999})", {1}, 3, {"size", "integer `999`", "999"}},
      {"a list of the wrong type", R"({"points":null,"size":4})", {}, 4, {"points", "null", "null"}},
      {"a repeat", R"({"size":4,"points":[],"size":5})", {}, 4, {"size", "duplicate field `size`", "5"}},
      {"an unknown member too deep", "{\"points\":[{\"x\":1}],\"deep\":" + deep + ",\"size\":6}", {1}, 6,
       {"deep", "recursion limit exceeded", deep}},
      {"a point's unknown member too deep", "{\"points\":[{\"x\":1,\"deep\":" + deep + ",\"w\":2}]}", {1}, 3,
       {"points[0].deep", "recursion limit exceeded", deep}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonTextSource source(c.text);
    Shelf shelf;
    std::vector<LeftOutValue> left;
    ASSERT_TRUE(read_record_leniently(source, shelf, "", left) && source.finish()) << source.error();
    std::vector<std::int32_t> xs;
    for (const auto& point : shelf.points) xs.push_back(point.x);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(shelf.size, c.size);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].where, c.left[0]);
    EXPECT_NE(left[0].why.find(c.left[1]), std::string::npos) << left[0].why;
    ASSERT_LE(left[0].begin, left[0].end);
    ASSERT_LE(left[0].end, c.text.size());
    EXPECT_EQ(c.text.substr(left[0].begin, left[0].end - left[0].begin), c.left[2]);
  }
  // The point with a member too deep keeps its other members.
  const std::string kept_text = "{\"points\":[{\"x\":1,\"deep\":" + deep + ",\"w\":2}]}";
  JsonTextSource kept(kept_text);
  Shelf shelf;
  std::vector<LeftOutValue> left;
  ASSERT_TRUE(read_record_leniently(kept, shelf, "", left));
  ASSERT_EQ(shelf.points.size(), 1u);
  ASSERT_EQ(shelf.points[0].others.size(), 1u);
  EXPECT_EQ(shelf.points[0].others[0].name, "w");

  for (std::string_view text : {R"({"points":[{"x":1}],"size":4)", R"({"points":[{"x":1} {"x":2}]})", R"({"size":})"}) {
    JsonTextSource broken(text);
    Shelf ignored;
    std::vector<LeftOutValue> none;
    EXPECT_FALSE(read_record_leniently(broken, ignored, "", none) && broken.finish()) << text;
    EXPECT_FALSE(broken.error().empty()) << text;
  }
  // A required field of the wrong value makes the record fail.
  JsonTextSource wrong_point(R"({"x":"1","y":2})");
  KeptPoint point;
  std::vector<LeftOutValue> none;
  EXPECT_FALSE(read_record_leniently(wrong_point, point, "", none));
}

TEST(JsonRecord, ARecordThatKeepsUnknownMembersHoldsThemInOrderAndStillRefusesItsOwnTwice) {
  const auto kept = read_json<KeptPoint>(R"({"colour": {"a": [1, "b"]}, "x": -3, "later": null, "colour": 2})");
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(kept->x, -3);
  ASSERT_EQ(kept->others.size(), 3u);  // repeats of an unknown member stay, as in a held tree
  EXPECT_EQ(kept->others[0].name, "colour");
  EXPECT_EQ(kept->others[0].value.type, JsonType::Object);
  EXPECT_EQ(kept->others[0].value.object.at(0).value.array.at(1).string, "b");
  EXPECT_EQ(kept->others[1].name, "later");
  EXPECT_EQ(kept->others[1].value.type, JsonType::Null);
  EXPECT_EQ(kept->others[2].value.number.unsigned_value, 2u);
  // The declared member twice is still an error; the array form has no room for others.
  EXPECT_FALSE(read_json<KeptPoint>(R"({"x": 1, "y": 2, "x": 3})"));
  const auto array = read_json<KeptPoint>(R"([5])");
  ASSERT_TRUE(array);
  EXPECT_TRUE(array->others.empty());
}

TEST(JsonRecord, HeldTreesWordFaultsAsHeldValues) {
  JsonValue tree;
  std::string error;
  ASSERT_TRUE(parse_json(R"([1, 2, 3])", tree, error));
  Point point;
  EXPECT_FALSE(read_tree(tree, JsonPosition{4, 9}, point, error));
  EXPECT_EQ(error, "invalid length 3, expected 2 elements in sequence at line 4 column 9");
  ASSERT_TRUE(parse_json(R"({"colour": 5})", tree, error));
  Holder holder;
  ASSERT_TRUE(parse_json(R"({"shape": 5})", tree, error));
  EXPECT_FALSE(read_tree(tree, JsonPosition{1, 1}, holder, error));
  EXPECT_EQ(error, "invalid type: integer `5`, expected string or map at line 1 column 1");
}

}  // namespace
}  // namespace kavra::json
