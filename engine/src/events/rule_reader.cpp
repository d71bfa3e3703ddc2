// Reading a rule: the tag "kind" may come after the fields, so the rule's
// other members are first held as parsed values (first pass) and read into
// the kind's fields once the kind is known (second pass). Faults in the tag
// are placed at the tag; faults in a field at the end of the rule value.
#include <string>
#include <utility>

#include "events/event_json.hpp"

namespace kavra::json {

#define KAVRA_RULE_TRAITS(Type, Name, ...)                                     \
  template <>                                                                 \
  struct RecordTraits<Type> {                                                 \
    static constexpr std::string_view expecting = "struct variant Rule::" Name; \
    static constexpr auto fields = std::make_tuple(__VA_ARGS__);              \
  };

KAVRA_RULE_TRAITS(FixedRule, "Fixed", required("calendar", &FixedRule::calendar),
                  required("month", &FixedRule::month), required("day", &FixedRule::day),
                  defaulted("eve", &FixedRule::eve))
KAVRA_RULE_TRAITS(NthWeekdayRule, "NthWeekday", required("calendar", &NthWeekdayRule::calendar),
                  required("month", &NthWeekdayRule::month),
                  required("weekday", &NthWeekdayRule::weekday), required("n", &NthWeekdayRule::n))
KAVRA_RULE_TRAITS(WeekdayBeforeRule, "WeekdayBefore",
                  required("weekday", &WeekdayBeforeRule::weekday),
                  required("before", &WeekdayBeforeRule::before),
                  defaulted("eve", &WeekdayBeforeRule::eve), defaulted("n", &WeekdayBeforeRule::n),
                  defaulted("days", &WeekdayBeforeRule::days))
KAVRA_RULE_TRAITS(SpanRule, "Span", required("calendar", &SpanRule::calendar),
                  required("month", &SpanRule::month), required("day", &SpanRule::day),
                  required("days", &SpanRule::days))
KAVRA_RULE_TRAITS(EasterRule, "Easter", required("offset", &EasterRule::offset),
                  defaulted("orthodox", &EasterRule::orthodox), defaulted("days", &EasterRule::days),
                  defaulted("until", &EasterRule::until))
KAVRA_RULE_TRAITS(RelativeRule, "Relative", required("anchor", &RelativeRule::anchor),
                  required("offset", &RelativeRule::offset), defaulted("days", &RelativeRule::days),
                  defaulted("eve", &RelativeRule::eve))
KAVRA_RULE_TRAITS(HebrewRule, "Hebrew", required("month", &HebrewRule::month),
                  required("day", &HebrewRule::day), defaulted("days", &HebrewRule::days),
                  defaulted("shift", &HebrewRule::shift), defaulted("adar_i", &HebrewRule::adar_i))
KAVRA_RULE_TRAITS(RoshChodeshRule, "RoshChodesh", defaulted("month", &RoshChodeshRule::month),
                  defaulted("first_day_only", &RoshChodeshRule::first_day_only))
KAVRA_RULE_TRAITS(BadiRule, "Badi", required("month", &BadiRule::month),
                  defaulted("day", &BadiRule::day), defaulted("days", &BadiRule::days))
KAVRA_RULE_TRAITS(BadiTwinRule, "BadiTwin", required("day", &BadiTwinRule::day))
KAVRA_RULE_TRAITS(BadiMonthsRule, "BadiMonths", defaulted("day", &BadiMonthsRule::day))
KAVRA_RULE_TRAITS(CycleRule, "Cycle", required("epoch", &CycleRule::epoch),
                  required("period", &CycleRule::period), defaulted("offset", &CycleRule::offset),
                  defaulted("days", &CycleRule::days))
KAVRA_RULE_TRAITS(ChineseRule, "Chinese", required("month", &ChineseRule::month),
                  required("day", &ChineseRule::day), defaulted("days", &ChineseRule::days))
KAVRA_RULE_TRAITS(TibetanRule, "Tibetan", required("month", &TibetanRule::month),
                  required("day", &TibetanRule::day), defaulted("days", &TibetanRule::days))
KAVRA_RULE_TRAITS(CrescentRule, "Crescent", required("day", &CrescentRule::day),
                  required("from", &CrescentRule::from), required("to", &CrescentRule::to),
                  defaulted("offset", &CrescentRule::offset), defaulted("days", &CrescentRule::days),
                  defaulted("eve", &CrescentRule::eve))
KAVRA_RULE_TRAITS(JapanEquinoxRule, "JapanEquinox", required("season", &JapanEquinoxRule::season),
                  defaulted("offset", &JapanEquinoxRule::offset),
                  defaulted("days", &JapanEquinoxRule::days))
KAVRA_RULE_TRAITS(CatholicRule, "Catholic", required("feast", &CatholicRule::feast))
KAVRA_RULE_TRAITS(PanchangRule, "Panchang", required("festival", &PanchangRule::festival))

#undef KAVRA_RULE_TRAITS

namespace {

constexpr std::size_t kUnknownKind = kRuleKindTexts.size();

// Reads the tag at the source's next value: the kind code, 18 for any text
// that is none of the eighteen.
bool read_tag(JsonSource& source, std::size_t& code) {
  const auto type = source.peek();
  if (!type) return false;
  if (*type != JsonType::String) return fail_invalid_type(source, "variant identifier");
  std::string_view text;
  if (!source.read_string(text)) return false;
  code = kUnknownKind;
  for (std::size_t i = 0; i < kRuleKindTexts.size(); ++i) {
    if (kRuleKindTexts[i] == text) code = i;
  }
  return true;
}

// Second pass: the held members (an object) or values (an array) read as the
// fields of kind `code`.
bool read_fields(std::size_t code, const JsonValue& held, Rule& out, std::string& error) {
  bool ok = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((code == I ? (void)(ok = read_tree(held, std::nullopt, out.emplace<I>(), error)) : (void)0),
     ...);
  }(std::make_index_sequence<kUnknownKind>{});
  return ok;
}

// The usual form, read straight from the source: an object whose first
// member is "kind" with one of the eighteen kinds, the fields following.
// False for any other form and on any fault, which the usual reading words.
bool read_kind_first(JsonSource& source, Rule& out) {
  bool more = false;
  std::string_view key;
  if (!source.begin_object() || !source.next_key(more, key) || !more || key != "kind") return false;
  std::size_t code = kUnknownKind;
  if (!read_tag(source, code) || code == kUnknownKind) return false;
  bool ok = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((code == I ? (void)(ok = read_record_members(source, out.emplace<I>(), "kind")) : (void)0), ...);
  }(std::make_index_sequence<kUnknownKind>{});
  return ok;
}

}  // namespace

bool ValueReader<Rule>::read(JsonSource& source, Rule& out) {
  const auto type = source.peek();
  if (!type) return false;
  // Nearly every rule of a file is written tag first: read without holding
  // its members, and otherwise (or on a fault) read again as below, so that
  // what is accepted and how faults are worded and placed stay as they are.
  if (const auto start = source.mark(); start && *type == JsonType::Object) {
    if (read_kind_first(source, out)) return true;
    source.rewind(*start);
  }
  JsonValue held;
  std::size_t code = kUnknownKind;
  if (*type == JsonType::Object) {
    held.type = JsonType::Object;
    bool tagged = false;
    if (!source.begin_object()) return false;
    while (true) {
      bool more = false;
      std::string_view key;
      if (!source.next_key(more, key)) return false;
      if (!more) break;
      if (key == "kind") {
        if (tagged) {
          source.fail("duplicate field `kind`");
          return false;
        }
        tagged = true;
        if (!read_tag(source, code)) return false;
        continue;
      }
      JsonMember& member = held.object.emplace_back();
      member.name.assign(key);
      if (!source.capture(member.value)) return false;
    }
    if (!tagged) {
      source.fail("missing field `kind`");
      return false;
    }
  } else if (*type == JsonType::Array) {
    held.type = JsonType::Array;
    if (!source.begin_array()) return false;
    bool more = false;
    if (!source.next_element(more)) return false;
    if (!more) {
      source.fail("missing field `kind`");
      return false;
    }
    if (!read_tag(source, code)) return false;
    while (true) {
      if (!source.next_element(more)) return false;
      if (!more) break;
      if (!source.capture(held.array.emplace_back())) return false;
    }
  } else {
    return fail_invalid_type(source, "internally tagged enum Rule");
  }

  if (code == kUnknownKind) {
    // The unknown rule has no fields: members are skipped, values refused.
    if (held.type == JsonType::Array && !held.array.empty()) {
      source.fail("invalid length " + std::to_string(held.array.size()) +
                  ", expected 0 elements in sequence");
      return false;
    }
    out = UnknownRule{};
    return true;
  }
  // The position is counted only for a fault: the end of the rule value.
  std::string error;
  if (read_fields(code, held, out, error)) return true;
  source.fail(error);
  return false;
}

bool ValueReader<DayOff>::read(JsonSource& source, DayOff& out) {
  const auto type = source.peek();
  if (!type) return false;
  if (*type == JsonType::Bool) {  // the usual form, read without holding it
    bool flag = false;
    if (!source.read_bool(flag)) return false;
    out = flag;
    return true;
  }
  JsonValue held;
  if (!source.capture(held)) return false;
  if (held.type == JsonType::Bool) {
    out = held.boolean;
    return true;
  }
  if (held.type == JsonType::Array) {
    std::vector<std::uint8_t> days;
    days.reserve(held.array.size());
    bool all_days = true;
    for (const JsonValue& element : held.array) {
      if (element.type != JsonType::Number || element.number.kind != JsonNumber::Kind::Unsigned ||
          element.number.unsigned_value > 255) {
        all_days = false;
        break;
      }
      days.push_back(static_cast<std::uint8_t>(element.number.unsigned_value));
    }
    if (all_days) {
      out = std::move(days);
      return true;
    }
  }
  source.fail("data did not match any variant of untagged enum DayOff");
  return false;
}

}  // namespace kavra::json
