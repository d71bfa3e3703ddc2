// How the records of the event-data file are read from JSON: every record's
// fields in declaration order (also the order of its array form), every
// vocabulary's texts in code order. Shared by the readers of the event set,
// its rules and its display entries.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <tuple>

#include "kavra/event_display.hpp"
#include "kavra/event_set.hpp"
#include "kavra/event_vocabulary.hpp"
#include "kavra/json_record.hpp"
#include "kavra/rule.hpp"

namespace kavra::json {

template <>
struct VocabularyTraits<Calendar> {
  static constexpr std::array<std::string_view, 2> texts{"jalali", "gregorian"};
  static constexpr std::optional<Calendar> catch_all{};
};

template <>
struct VocabularyTraits<Weekday> {
  static constexpr std::array<std::string_view, 7> texts{"sat", "sun", "mon", "tue",
                                                         "wed", "thu", "fri"};
  static constexpr std::optional<Weekday> catch_all{};
};

template <>
struct VocabularyTraits<Season> {
  static constexpr std::array<std::string_view, 2> texts{"spring", "autumn"};
  static constexpr std::optional<Season> catch_all{};
};

template <>
struct VocabularyTraits<Substitute> {
  static constexpr std::array<std::string_view, 3> texts{"nearest_weekday", "next_free_weekday",
                                                         "sunday_to_monday"};
  static constexpr std::optional<Substitute> catch_all{};
};

template <>
struct VocabularyTraits<Action> {
  static constexpr std::array<std::string_view, 4> texts{"move", "cancel", "set_holiday",
                                                         "unset_holiday"};
  static constexpr std::optional<Action> catch_all{};
};

// The catch-all vocabularies: "unknown" and every unlisted text read as the
// last code.
template <>
struct VocabularyTraits<CatholicFeast> {
  static constexpr std::array<std::string_view, 4> texts{"annunciation", "st_joseph",
                                                         "immaculate_conception", "holy_family"};
  static constexpr std::optional<CatholicFeast> catch_all{CatholicFeast::Unknown};
};

template <>
struct VocabularyTraits<HebrewShift> {
  static constexpr std::array<std::string_view, 6> texts{
      "shoah", "independence", "memorial", "sabbath_postponed", "thursday_before", "selichot"};
  static constexpr std::optional<HebrewShift> catch_all{HebrewShift::Unknown};
};

// The festival texts, codes 0 to 99 in the order of the stored festival table.
inline constexpr std::array<std::string_view, kFestivalCount> kFestivalTexts{
    "vaisakhi", "diwali", "guru_nanak", "makar_sankranti", "lohri", "maha_shivaratri",
    "holika_dahan", "holi", "hindu_new_year", "rama_navami", "hanuman_jayanti", "akshaya_tritiya",
    "parashurama_jayanti", "sita_navami", "narasimha_jayanti", "buddha_purnima", "vat_savitri",
    "ganga_dussehra", "nirjala_ekadashi", "jyeshtha_purnima", "rath_yatra", "devshayani_ekadashi",
    "guru_purnima", "vassa_begins", "hariyali_teej", "nag_panchami", "varalakshmi_vrat",
    "raksha_bandhan", "janmashtami", "hartalika_teej", "ganesh_chaturthi", "radha_ashtami",
    "onam", "anant_chaturdashi", "pitru_paksha", "vishwakarma_puja", "mahalaya_amavasya",
    "navaratri", "durga_ashtami", "dussehra", "sharad_purnima", "ashvin_purnima",
    "kathina_begins", "karva_chauth", "ahoi_ashtami", "dhanteras", "narak_chaturdashi",
    "kali_puja", "govardhan_puja", "bhai_dooj", "chhath_puja", "prabodhini_ekadashi",
    "tulsi_vivah", "dev_deepawali", "gita_jayanti", "datta_jayanti", "vaikuntha_ekadashi",
    "karthigai_deepam", "qoltas", "mauni_amavasya", "thaipusam", "vasant_panchami",
    "ratha_saptami", "magha_purnima", "guru_gobind_singh", "guru_arjan_martyrdom",
    "guru_tegh_bahadur_martyrdom", "granth_prakash", "granth_gurgaddi", "hola_mohalla",
    "bandi_chhor", "maghi", "nanakshahi_new_year", "guru_angad", "chamkaur_sahibzade",
    "sirhind_sahibzade", "guru_amar_das", "guru_ram_das", "guru_arjan", "guru_hargobind",
    "guru_har_rai", "guru_har_krishan", "guru_tegh_bahadur", "miri_piri", "gurgaddi_har_rai",
    "gurgaddi_amar_das", "gurgaddi_hargobind", "gurgaddi_arjan", "gurgaddi_ram_das",
    "gurgaddi_angad", "gurgaddi_gobind_singh", "joti_jot_angad", "joti_jot_hargobind",
    "joti_jot_ram_das", "joti_jot_amar_das", "joti_jot_nanak", "joti_jot_har_rai",
    "joti_jot_har_krishan", "joti_jot_gobind_singh", "granth_sampuranta",
};

template <>
struct VocabularyTraits<Festival> {
  static constexpr const std::array<std::string_view, kFestivalCount>& texts = kFestivalTexts;
  static constexpr std::optional<Festival> catch_all{kUnknownFestival};
};

template <>
struct RecordTraits<YearRef> {
  static constexpr std::string_view expecting = "struct YearRef";
  static constexpr auto fields = std::make_tuple(required("calendar", &YearRef::calendar),
                                                 required("year", &YearRef::year));
};

template <>
struct RecordTraits<DateRef> {
  static constexpr std::string_view expecting = "struct DateRef";
  static constexpr auto fields = std::make_tuple(
      required("calendar", &DateRef::calendar), required("year", &DateRef::year),
      required("month", &DateRef::month), required("day", &DateRef::day));
};

template <>
struct RecordTraits<MonthDay> {
  static constexpr std::string_view expecting = "struct MonthDay";
  static constexpr auto fields =
      std::make_tuple(required("month", &MonthDay::month), required("day", &MonthDay::day));
};

template <>
struct RecordTraits<CrescentRule::MonthDay> {
  static constexpr std::string_view expecting = "struct MonthDay";
  static constexpr auto fields = std::make_tuple(required("month", &CrescentRule::MonthDay::month),
                                                 required("day", &CrescentRule::MonthDay::day));
};

template <>
struct RecordTraits<Anchor> {
  static constexpr std::string_view expecting = "struct Anchor";
  static constexpr auto fields = std::make_tuple(
      required("calendar", &Anchor::calendar), required("month", &Anchor::month),
      required("day", &Anchor::day), defaulted("year_offset", &Anchor::year_offset));
};

// DayOff: a boolean or a list of day numbers, told apart once the whole
// value is held; anything else fails with one fixed text.
template <>
struct ValueReader<DayOff> {
  static bool read(JsonSource& source, DayOff& out);
};

// Rule: tagged by "kind", which may stand anywhere in the object.
template <>
struct ValueReader<Rule> {
  static bool read(JsonSource& source, Rule& out);
};

template <>
struct RecordTraits<EventDef> {
  static constexpr std::string_view expecting = "struct EventDef";
  static constexpr auto fields = std::make_tuple(
      required("key", &EventDef::key), required("rule", &EventDef::rule),
      defaulted("holiday", &EventDef::holiday), defaulted("importance", &EventDef::importance),
      defaulted("valid_from", &EventDef::valid_from), defaulted("valid_to", &EventDef::valid_to));
};

template <>
struct RecordTraits<Member> {
  static constexpr std::string_view expecting = "struct Member";
  static constexpr auto fields = std::make_tuple(
      required("event", &Member::event), defaulted("day_off", &Member::day_off),
      defaulted("substitute", &Member::substitute), defaulted("level", &Member::level));
};

template <>
struct RecordTraits<GroupDef> {
  static constexpr std::string_view expecting = "struct GroupDef";
  static constexpr auto fields =
      std::make_tuple(required("key", &GroupDef::key), defaulted("events", &GroupDef::events));
};

template <>
struct RecordTraits<Override> {
  static constexpr std::string_view expecting = "struct Override";
  static constexpr auto fields = std::make_tuple(
      required("event", &Override::event), required("year", &Override::year),
      required("action", &Override::action), defaulted("date", &Override::date));
};

template <>
struct RecordTraits<EventSet> {
  static constexpr std::string_view expecting = "struct EventSet";
  static constexpr auto fields = std::make_tuple(required("events", &EventSet::events),
                                                 defaulted("overrides", &EventSet::overrides),
                                                 defaulted("groups", &EventSet::groups));
};

template <>
struct RecordTraits<Titles> {
  static constexpr std::string_view expecting = "struct Titles";
  static constexpr auto fields =
      std::make_tuple(defaulted("fa", &Titles::fa), defaulted("en", &Titles::en));
};

template <>
struct RecordTraits<Display> {
  static constexpr std::string_view expecting = "struct Display";
  static constexpr auto fields =
      std::make_tuple(defaulted("key", &Display::key), defaulted("category", &Display::category),
                      defaulted("title", &Display::title));
};

template <>
struct RecordTraits<EventTransliteration> {
  static constexpr std::string_view expecting = "struct EventTransliteration";
  static constexpr auto fields = std::make_tuple(defaulted("translit", &EventTransliteration::translit));
};

template <>
struct RecordTraits<GroupDisplay> {
  static constexpr std::string_view expecting = "struct GroupDisplay";
  static constexpr auto fields =
      std::make_tuple(defaulted("key", &GroupDisplay::key), defaulted("name", &GroupDisplay::name));
};

template <>
struct RecordTraits<DisplayNames> {
  static constexpr std::string_view expecting = "struct DisplayNames";
  static constexpr auto fields =
      std::make_tuple(defaulted("events", &DisplayNames::events), defaulted("groups", &DisplayNames::groups));
};

template <>
struct RecordTraits<DisplayPackage> {
  static constexpr std::string_view expecting = "struct DisplayPackage";
  static constexpr auto fields = std::make_tuple(required("events", &DisplayPackage::events));
};

// Faults a set read whole whose groups a group index cannot all number
// (see kMaxGroups).
bool check_group_count(JsonSource& source, const EventSet& set);

}  // namespace kavra::json
