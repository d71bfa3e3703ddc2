/*
 * Checks that reading event data with a layout record gives the same events, groups and overrides
 * as the plain read, and notes for each event and each top-level member the span of its JSON text
 * in the source. The built-in file is read both ways and compared record by record, and each event
 * span is reparsed as JSON. A hand-written file pins spans around odd spacing, escapes and
 * repeated members. Only the layout read refuses records written as arrays; every other bad text
 * must fail with the plain reader's exact message.
 */
#include "kavra/event_file_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "kavra/json_reader.hpp"
#include "kavra/prepared_event_set.hpp"

namespace kavra {
namespace {

// Treats the span as half-open, with end just past the last character, so {5, 9} gives the four
// characters from offset 5. A begin past the text makes substr throw.
std::string_view slice(std::string_view text, TextSpan span) { return text.substr(span.begin, span.end - span.begin); }

// The built-in file read with its layout: the same set as without, and each
// span the JSON text of its event or member.
TEST(EventFileLayout, BuiltinFileReadsTheSameSetWithEachPartsText) {
  const std::string_view text = builtin_events_text();
  EventFileLayout layout;
  const auto with_layout = read_event_set(text, layout);
  const auto plain = read_event_set(text);
  ASSERT_TRUE(with_layout) << with_layout.error();
  ASSERT_TRUE(plain) << plain.error();
  ASSERT_EQ(with_layout->events.size(), plain->events.size());
  // One span per event, in file order, so span i and event i describe the same record.
  ASSERT_EQ(layout.events.size(), plain->events.size());
  for (std::size_t i = 0; i < plain->events.size(); ++i) {
    EXPECT_EQ(with_layout->events[i].key, plain->events[i].key);
    // Equal variant indices show that the rule came out as the same kind, not that its fields
    // agree.
    EXPECT_EQ(with_layout->events[i].rule.index(), plain->events[i].rule.index());
    json::JsonValue event;
    std::string error;
    // Parsing the slice as a whole document fails unless the span covers exactly one complete
    // value.
    ASSERT_TRUE(json::parse_json(slice(text, layout.events[i]), event, error)) << i << ": " << error;
    ASSERT_EQ(event.type, json::JsonType::Object);
    // Relies on each built-in event writing key as its first member, which ties span i to event i
    // by its key.
    EXPECT_EQ(event.object.at(0).name, "key");
    EXPECT_EQ(event.object.at(0).value.string, plain->events[i].key);
  }
  ASSERT_EQ(with_layout->groups.size(), plain->groups.size());
  for (std::size_t g = 0; g < plain->groups.size(); ++g) {
    EXPECT_EQ(with_layout->groups[g].key, plain->groups[g].key);
    EXPECT_EQ(with_layout->groups[g].events.size(), plain->groups[g].events.size());
  }
  EXPECT_EQ(with_layout->overrides.size(), plain->overrides.size());
  std::vector<std::string> names;
  // members keeps file order, so this list also fixes the order of the built-in file's top-level
  // members.
  for (const auto& [name, span] : layout.members) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"schema_version", "channel", "package_version", "created_at", "events",
                                             "groups", "overrides"}));
  // Index 3 is created_at, and a string's span includes its quotes.
  EXPECT_EQ(slice(text, layout.members[3].second), "\"2026-11-12T23:52:26Z\"");
  EXPECT_EQ(slice(text, layout.members[4].second).front(), '[');
  EXPECT_EQ(slice(text, layout.members[4].second).back(), ']');
}

// Spans as the file has its texts: white space around values left out,
// escapes and repeated members kept.
TEST(EventFileLayout, SpansKeepTheFilesOwnText) {
  // Spaces, a tab and line breaks surround the values. Both events share key a, the second has an
  // unrecognised rule kind, and channel appears twice, yet the read succeeds.
  const std::string text =
      "{ \"events\" : [ {\"key\":\"a\",\"rule\":[\"badi_months\"],\"title\":{\"fa\":\"\\u0646\xD9\x88\"}} ,\n"
      " {\"key\":\"a\", \"rule\": {\"kind\": \"x\"}}\t], \"channel\": \"x\", \"channel\" :\n\"y\" }";
  EventFileLayout layout;
  const auto set = read_event_set(text, layout);
  ASSERT_TRUE(set) << set.error();
  ASSERT_EQ(layout.events.size(), 2u);
  // The escape stays as written, backslash included, next to raw UTF-8 bytes: a span is source
  // text, not a decoded string.
  EXPECT_EQ(slice(text, layout.events[0]), "{\"key\":\"a\",\"rule\":[\"badi_months\"],\"title\":{\"fa\":\"\\u0646\xD9\x88\"}}");
  EXPECT_EQ(slice(text, layout.events[1]), "{\"key\":\"a\", \"rule\": {\"kind\": \"x\"}}");
  // Each repeated member is recorded, giving events, channel and channel.
  ASSERT_EQ(layout.members.size(), 3u);
  EXPECT_EQ(layout.members[2].first, "channel");
  EXPECT_EQ(slice(text, layout.members[2].second), "\"y\"");
}

// The records shown as the file has them must be objects; the same records
// as arrays are read by the event reader alone.
TEST(EventFileLayout, RefusesRecordsThatAreNotObjects) {
  struct Case { const char* text; const char* fault; };
  // Columns count from 1 and point at the record that is not an object. In the second case, the
  // inner array's opening bracket is the thirteenth character.
  const Case cases[] = {
      {R"([[], [], []])", "an event-data file must be an object at line 1 column 1"},
      {R"({"events": [["x", ["badi_months"]]]})", "\"events\" must hold objects at line 1 column 13"},
      {R"({"events": [], "groups": [["g", []]]})", "\"groups\" must hold objects at line 1 column 27"},
      {R"({"events": [], "groups": [{"key": "g", "events": [["x", true]]}]})",
       "a group's \"events\" must hold objects at line 1 column 51"},
  };
  for (const Case& c : cases) {
    EventFileLayout layout;
    const auto set = read_event_set(c.text, layout);
    ASSERT_FALSE(set) << c.text;
    EXPECT_EQ(set.error(), c.fault) << c.text;
    // The same text reads without a layout, so only the layout read refuses it.
    EXPECT_TRUE(read_event_set(c.text)) << c.text;
  }
}

// Every other fault is the event reader's, with the same message at the same
// place, read in the one pass.
TEST(EventFileLayout, OtherFaultsAreTheEventReadersOwn) {
  const char* const texts[] = {
      "",
      "{",
      R"({"events": {}})",
      R"({"groups": []})",
      R"({"events": [], "events" :  []})",
      R"({"events": [], "groups": [], "groups": []})",
      R"({"events": [], "overrides": [], "overrides": 1})",
      "{\"events\": [\n  {\"key\": \"a\",\n   \"importance\": 256}]}",
      "{\"events\": [{\"key\": \"a\",\n \"rule\": {\"day\": 300, \"kind\": \"badi\"},\n \"x\": 1}]}",
      R"({"events": [{"key": "a"}]})",
      R"({"events": [], "groups": [{"events": []}]})",
      R"({"events": [], "groups": [{"key": "g", "events": null}]})",
      R"({"events": [], "overrides": [["e", ["jalali", 1], "delete"]]})",
      R"({"events": [], "x": [1,]})",
      R"({"events": []} x)",
      R"({"events": [], "x": "\ud800"})",
  };
  for (const char* text : texts) {
    EventFileLayout layout;
    const auto with_layout = read_event_set(text, layout);
    const auto plain = read_event_set(text);
    ASSERT_FALSE(plain) << text;
    ASSERT_FALSE(with_layout) << text;
    // The messages must match in full, position included, so both reads place each fault at the
    // same spot.
    EXPECT_EQ(with_layout.error(), plain.error()) << text;
  }
}

}  // namespace
}  // namespace kavra
