// set_personal_events refuses a list with a record the page itself would
// refuse, naming it, and stores nothing; the records the shell holds may
// come back as they are.
#include <gtest/gtest.h>

#include "../fake_shell_app.hpp"

using namespace norvel;

namespace {

struct Shell : norvel::testing::FakeApp {
  explicit Shell(ShellState state = {}) { norvel::testing::manage_shell_commands(*app, std::move(state)); }
  FakeBackend::Reply call(std::string name, std::string args) {
    return fake->wait(fake->invoke(*app, "main", std::move(name), std::move(args)));
  }
  ShellState state() { return app->state<Store>().snapshot(); }
};

constexpr std::string_view kHeld =
    R"({"id":"old","title":"Old","calendar":"jalali","month":13,"day":1,"year":1405,"repeat":"yearly","remind":true,"remindTime":"09:00"})";

}  // namespace

TEST(SetPersonalEvents, ARecordThePageWouldRefuseIsRefusedWithItsNameAndNothingIsStored) {
  ShellState stored;
  stored.personal = {PersonalEvent{"old", "Old", "jalali", 13, 1, 1405, "yearly", true, "09:00", {}}};
  Shell shell(stored);
  int reminded = 0;
  shell.app->state<ShellServices>().set_personal_events = [&](App&, const std::vector<PersonalEvent>&) { ++reminded; };

  const std::string mars =
      R"({"id":"n","title":"New","calendar":"mars","month":1,"day":1,"year":1405,"repeat":"yearly","remind":true,"remindTime":"09:00"})";
  auto refused = shell.call("set_personal_events", R"({"events":[)" + std::string(kHeld) + "," + mars + R"(],"basedOn":1})");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text,
            R"(invalid args `events` for command `set_personal_events`: events[1] (id "n") is refused: unknown calendar ("mars"))");
  EXPECT_EQ(shell.state(), stored);
  EXPECT_EQ(reminded, 0);
  EXPECT_EQ(shell.call("get_personal_events", "{}").text.find(R"({"revision":1,)"), 0u);

  // The held record, renamed, with a well-formed one beside it: stored.
  const std::string renamed = R"({"id":"old","title":"Renamed","calendar":"jalali","month":13,"day":1,"year":1405,)"
                              R"("repeat":"yearly","remind":true,"remindTime":"09:00"})";
  const std::string dentist = R"({"id":"d","title":"Dentist","calendar":"gregorian","month":2,"day":11,"year":2027,)"
                              R"("repeat":"once","remind":false,"remindTime":"18:30"})";
  auto saved = shell.call("set_personal_events", R"({"events":[)" + renamed + "," + dentist + R"(],"basedOn":1})");
  EXPECT_TRUE(saved.ok) << saved.text;
  ASSERT_EQ(shell.state().personal.size(), 2u);
  EXPECT_EQ(shell.state().personal[0].title, "Renamed");
  EXPECT_EQ(shell.state().personal[0].month, 13);
  EXPECT_EQ(reminded, 1);

  // The time 99:99 on a record of the shell's is a new value: refused.
  const std::string late = R"({"id":"d","title":"Dentist","calendar":"gregorian","month":2,"day":11,"year":2027,)"
                           R"("repeat":"once","remind":false,"remindTime":"99:99"})";
  auto again = shell.call("set_personal_events", R"({"events":[)" + late + "]}");
  EXPECT_EQ(again.text,
            R"(invalid args `events` for command `set_personal_events`: events[0] (id "d") is refused: bad reminder time ("99:99"))");
  EXPECT_EQ(shell.state().personal.size(), 2u);
}
