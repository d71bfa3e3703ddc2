/*
 * Turns the occurrences the engine collects for a span of days into the JSON array the pop-over's
 * page reads. followed_occurrences_json walks collect_occurrences in its order and writes each
 * record's fields, then its event's display entry through write_info and, when the record has a
 * group, that group's entry through write_group. Both helpers fall back on a default entry when
 * the index is past the display table.
 */
#include "followed_occurrences.hpp"

#include "json_text.hpp"
#include "kavra/occurrence_collection.hpp"

namespace norvel {

namespace {

// Empty texts are left out, as the file leaves them out: the page then falls
// back on the key, as it does with the file's own records.
void write_titles(JsonText& out, const kavra::Titles& titles) {
  out.begin_object();
  if (!titles.fa.empty()) out.key("fa").string(titles.fa);
  if (!titles.en.empty()) out.key("en").string(titles.en);
  out.end_object();
}

void write_info(JsonText& out, const kavra::PreparedEventSet& set, std::uint32_t event) {
  static const kavra::Display kUnnamed{};
  // A static default keeps the reference valid. With three display entries, event 5 takes kUnnamed
  // and is written with its default, empty fields.
  const kavra::Display& entry = event < set.display.size() ? set.display[event] : kUnnamed;
  out.begin_object();
  out.key("key").string(entry.key);
  out.key("title");
  write_titles(out, entry.title);
  if (!entry.translit.empty()) out.key("translit").string(entry.translit);
  if (!entry.category.empty()) out.key("category").string(entry.category);
  out.end_object();
}

void write_group(JsonText& out, const kavra::PreparedEventSet& set, std::uint16_t group) {
  static const kavra::GroupDisplay kUnnamed{};
  const kavra::GroupDisplay& entry = group < set.group_display.size() ? set.group_display[group] : kUnnamed;
  out.begin_object();
  out.key("key").string(entry.key);
  out.key("name");
  write_titles(out, entry.name);
  out.end_object();
}

}  // namespace

std::string followed_occurrences_json(const kavra::PreparedEventSet& set, kavra::DayNumber first,
                                      kavra::DayNumber last) {
  JsonText out;
  out.begin_array();
  for (const kavra::Occurrence& record : kavra::collect_occurrences(set, first, last)) {
    out.begin_object();
    out.key("event").unsigned_integer(record.event);
    out.key("date").integer(record.date);
    out.key("observed").integer(record.observed);
    out.key("spanIndex").unsigned_integer(record.span_index);
    out.key("holiday").boolean(record.holiday != 0);
    out.key("moved").boolean(record.moved != 0);
    out.key("substitute").boolean(record.substitute != 0);
    // The group number is written only when group_present is set, since group 0 can be a real
    // group.
    if (record.group_present != 0) out.key("group").unsigned_integer(record.group);
    out.key("level").unsigned_integer(record.level);
    out.key("info");
    write_info(out, set, record.event);
    // "substituteGroup" follows the same flag as "group", so the two keys appear together or not
    // at all.
    if (record.group_present != 0) {
      out.key("substituteGroup");
      write_group(out, set, record.group);
    }
    out.end_object();
  }
  out.end_array();
  return out.take();
}

}  // namespace norvel
