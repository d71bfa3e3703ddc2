// The changes of the personal events between two lists, made again on a
// list, and what of them a list still lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/state_changes.hpp"

using namespace norvel;

namespace {

PersonalEvent event(std::string id, std::string title = "") {
  if (title.empty()) title = "Event " + id;
  return {std::move(id), std::move(title), "gregorian", 2, 11, 2027, "once", false, "09:00", {}};
}

}  // namespace

TEST(PersonalChanges, AreFoundByIdAndMadeAgainOnTheList) {
  const auto a = event("a"), b = event("b"), c = event("c");
  const auto b2 = event("b", "Bravo edited");
  struct Case {
    const char* what;
    std::vector<PersonalEvent> before, after;
    PersonalChanges changes;
  };
  const Case cases[] = {
      {"none", {a, b}, {a, b}, {}},
      {"an addition, at the end", {a}, {a, b}, {{b}, {}, {}}},
      {"an edit", {a, b}, {a, b2}, {{}, {b2}, {}}},
      {"a deletion, named by its title", {a, b, c}, {a, c}, {{}, {}, {{"b", "Event b"}}}},
      {"all three", {a, b, c}, {a, b2, event("d")}, {{event("d")}, {b2}, {{"c", "Event c"}}}},
      {"every event deleted", {a, b}, {}, {{}, {}, {{"a", "Event a"}, {"b", "Event b"}}}},
      {"from an empty list", {}, {a, b}, {{a, b}, {}, {}}},
  };
  for (const auto& c : cases) {
    const auto found = personal_changes(c.before, c.after);
    EXPECT_EQ(found, c.changes) << c.what;
    auto list = c.before;
    std::vector<std::string> deleted;
    apply_personal_changes(list, deleted, found);
    EXPECT_EQ(list, c.after) << c.what;
    EXPECT_EQ(deleted.size(), c.changes.deleted.size()) << c.what;
  }
}

TEST(PersonalChanges, MadeOnAnotherListKeepWhatThatListHas) {
  const auto b2 = event("b", "Bravo edited");
  const PersonalChanges changes{{event("d")}, {b2}, {{"c", "Event c"}}};
  // Another program added "e" and deleted "b" meanwhile.
  std::vector<PersonalEvent> list{event("a"), event("c"), event("e")};
  std::vector<std::string> deleted{"b"};
  EXPECT_EQ(changes_still_to_make(changes, list, {}), changes);
  // An edit the user made is newer than a deletion elsewhere: it comes back.
  apply_personal_changes(list, deleted, changes);
  EXPECT_EQ(list, (std::vector<PersonalEvent>{event("a"), event("e"), event("d"), b2}));
  EXPECT_EQ(deleted, (std::vector<std::string>{"c"}));
  EXPECT_TRUE(changes_still_to_make(changes, list, deleted).empty());
  // Deleted by the user since: neither its addition nor its edit is offered.
  EXPECT_TRUE(changes_still_to_make({{event("x")}, {event("y")}, {}}, {}, {"x", "y"}).empty());
}

TEST(SettingChanges, NameEachFieldThatDiffersAndCopyOnlyThose) {
  ShellState before, after;
  after.locale = "fa";
  after.tray = TrayPrefs{};
  after.personal = {event("a")};  // a personal change, not a setting
  EXPECT_EQ(changed_settings(before, after), (std::vector<std::string>{"tray", "locale"}));
  ShellState newer;
  newer.era = "imperial";
  apply_settings(newer, after, {"locale", "no-such-field"});
  EXPECT_EQ(newer.locale, "fa");
  EXPECT_EQ(newer.era, "imperial");
  EXPECT_FALSE(newer.tray);
}
