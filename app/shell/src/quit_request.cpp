#include "quit_request.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "kavra/names.hpp"
#include "state/shell_state.hpp"
#include "state/unsaved_rescue.hpp"
#include "tray/notifier.hpp"

namespace norvel {

namespace {

// Whether a question of a Quit stands now (main thread only).
struct QuitAsking {
  bool open = false;
};

// How many event titles the question names before it counts the rest.
constexpr std::size_t kTitlesNamed = 5;
// How many characters of a title it shows: a title may be a page long.
constexpr std::size_t kTitleCharacters = 60;

constexpr const char* kIsolateLeftToRight = "\u2066";
constexpr const char* kIsolateFirstStrong = "\u2068";
constexpr const char* kPopIsolate = "\u2069";

// The first `limit` characters of a UTF-8 text, with "…" when cut.
std::string shortened(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // inside a character
    if (characters++ == limit) return text.substr(0, at) + "…";
  }
  return text;
}

// A title the user typed, in quotes, isolated: its own letters set its
// direction, and none of it turns the sentence around it.
std::string quoted_title(const std::string& title, bool persian) {
  const std::string isolated = kIsolateFirstStrong + shortened(title, kTitleCharacters) + kPopIsolate;
  return persian ? "«" + isolated + "»" : "“" + isolated + "”";
}

std::string count_text(std::size_t n, bool persian) {
  return persian ? kavra::to_persian_digits(std::to_string(n)) : std::to_string(n);
}

std::string listed(const std::vector<std::string>& items, bool persian);

// The titles quoted, as listed(); past kTitlesNamed, "… and N more".
std::string title_list(const std::vector<std::string>& titles, bool persian) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < titles.size() && i < kTitlesNamed; ++i) parts.push_back(quoted_title(titles[i], persian));
  if (titles.size() > kTitlesNamed) {
    const std::string rest = count_text(titles.size() - kTitlesNamed, persian);
    parts.push_back(persian ? rest + " رویداد دیگر" : rest + " more");
  }
  return listed(parts, persian);
}

// The cause as the pages word it; none for a cause they have no words of
// their own for.
std::optional<std::string> cause_text(SaveCause cause, bool persian) {
  switch (cause) {
    case SaveCause::NoSpace: return persian ? "دیسک پر است" : "the disk is full";
    case SaveCause::Permission:
      return persian ? "نورول اجازهٔ نوشتن پروندهٔ خود را ندارد" : "Norvel is not allowed to write its file";
    case SaveCause::ReadOnly: return persian ? "دیسک فقط‌خواندنی است" : "the disk is read-only";
    case SaveCause::Io:
      return persian ? "دیسک نوشته نشد (خطای ورودی/خروجی)"
                     : "the disk could not be written (an input/output error)";
    case SaveCause::InTheWay:
      return persian ? "چیزی جز پروندهٔ نورول در جایی است که نورول در آن ذخیره می‌کند"
                     : "something that is not Norvel’s file stands where Norvel saves it";
    case SaveCause::Other: return std::nullopt;
  }
  return std::nullopt;
}

// The end of a sentence that says why: the cause in the pages' words and
// the system's own words after it in brackets, which stay English, set
// apart left to right in a Persian text with Persian digits. The brackets
// go into the isolate with the words, as the page has them: left in the
// right-to-left sentence they are mirrored and read as "))" beside the
// words' own closing bracket.
std::string why(const std::string& error, bool persian) {
  const std::string words = persian ? kIsolateLeftToRight + ("(" + kavra::to_persian_digits(error) + ")") + kPopIsolate
                                    : "(" + error + ")";
  const auto cause = cause_text(save_cause_of(error), persian);
  if (!cause) return " " + words + ".";
  return (persian ? "، زیرا " : ", because ") + *cause + " " + words + ".";
}

// A setting in the words of the page's settings: the members of its record
// it stands for (the first names it in UnsavedAtQuit: "notifications" for
// the four of them), and the shell's fields that follow from them alone.
struct SettingWords {
  std::array<std::string_view, 5> members;
  std::array<std::string_view, 2> shell_fields;
  std::string_view english;
  std::string_view persian;
};

constexpr std::array kSettingWords{
    SettingWords{{"locale"}, {"locale"}, "the language", "زبان"},
    SettingWords{{"theme"}, {"widget_theme"}, "the theme", "پوسته"},
    SettingWords{{"widgetTheme"}, {}, "the widget theme", "پوستهٔ ویجت‌ها"},
    SettingWords{{"primaryCalendar"}, {}, "the main calendar", "گاه‌شمار اصلی"},
    SettingWords{{"weekStart"}, {"week_start"}, "the first day of the week", "روز آغاز هفته"},
    SettingWords{{"weekend"}, {"weekend"}, "the weekend", "تعطیل آخر هفته"},
    SettingWords{{"digits"}, {}, "the digits", "رقم‌ها"},
    SettingWords{{"era"}, {"era"}, "the year numbering", "شمارش سال‌ها"},
    SettingWords{{"showTehranClock"}, {}, "showing Tehran time", "نمایش ساعت تهران"},
    SettingWords{{"dayBoundary"}, {}, "when a new day starts", "آغاز روز تازه"},
    SettingWords{{"pronunciation"}, {}, "the pronunciation guide", "راهنمای تلفظ"},
    SettingWords{{"country"}, {}, "the country you live in", "کشور محل زندگی"},
    SettingWords{{"groups", "picks"}, {"groups", "picks"}, "the holiday sources", "منبع مناسبت‌ها"},
    SettingWords{{"notifications", "notifyHolidays", "holidayNotifyTime", "notifyFestivals", "notifyPersonal"},
                 {"notifications"},
                 "the notifications",
                 "اعلان‌ها"},
    SettingWords{{"launchAtLogin"}, {}, "launching at login", "اجرا هنگام ورود به سیستم"},
    SettingWords{{"startMinimized"}, {"start_minimized"}, "starting in the tray", "ماندن در سینی سیستم هنگام اجرای خودکار"},
    SettingWords{{"colors"}, {}, "the colors", "رنگ‌ها"},
    SettingWords{{"dataChannel"}, {"channel"}, "the data channel", "کانال داده"},
    SettingWords{{"testerOptions"}, {}, "the tester options", "گزینه‌های آزمایشگر"},
    SettingWords{{"tray"}, {"tray"}, "how the tray shows dates", "نمایش تاریخ در سینی سیستم"},
    SettingWords{{"other"}, {}, "other settings", "تنظیم‌های دیگر"},
    SettingWords{{"all"}, {}, "the settings", "تنظیمات"},
};

// The name a member of the page's record (or a shell field) is told by.
std::string_view setting_named(std::string_view name, bool shell_field) {
  if (name.empty()) return "other";  // the rows' unused places are empty
  for (const auto& words : kSettingWords) {
    const bool named = shell_field ? std::find(words.shell_fields.begin(), words.shell_fields.end(), name) !=
                                         words.shell_fields.end()
                                   : std::find(words.members.begin(), words.members.end(), name) != words.members.end();
    if (named) return words.members[0];
  }
  return "other";
}

std::string setting_text(std::string_view name, bool persian) {
  for (const auto& words : kSettingWords)
    if (words.members[0] == name) return std::string(persian ? words.persian : words.english);
  return persian ? "تنظیم‌های دیگر" : "other settings";
}

const kavra::json::JsonValue* member_of(const kavra::json::JsonValue& record, std::string_view name) {
  for (const auto& member : record.object)
    if (member.name == name) return &member.value;
  return nullptr;
}

// "A", "A and B", "A, B and C": the items as they are.
std::string listed(const std::vector<std::string>& items, bool persian) {
  const std::string comma = persian ? "، " : ", ";
  const std::string and_word = persian ? " و " : " and ";
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? and_word : comma;
    list += items[i];
  }
  return list;
}

// One sentence of what is not saved: the first says why, those after it
// add "either".
std::string not_saved(const std::string& subject, bool plural, const UnsavedAtQuit& unsaved, bool first,
                      bool persian) {
  if (persian)
    return subject + (first ? "" : " نیز") + (plural ? " ذخیره نشده‌اند" : " ذخیره نشده است") +
           (first ? why(*unsaved.state_error, true) : ".");
  return subject + (plural ? " are not saved" : " is not saved") + (first ? why(*unsaved.state_error, false) : " either.");
}

std::string state_paragraph(const UnsavedAtQuit& unsaved, bool persian) {
  struct Subject {
    std::string text;
    bool plural;
  };
  std::vector<Subject> subjects;
  if (const auto& titles = unsaved.event_titles; !titles.empty()) {
    const bool one = titles.size() == 1;
    subjects.push_back({(persian ? (one ? "رویداد " : "رویدادهای ") : (one ? "Your event " : "Your events ")) +
                            title_list(titles, persian),
                        !one});
  }
  if (const auto& titles = unsaved.deleted_titles; !titles.empty()) {
    const bool one = titles.size() == 1;
    subjects.push_back(
        {(persian ? (one ? "حذف رویداد " : "حذف رویدادهای ")
                  : (one ? "The deletion of your event " : "The deletion of your events ")) +
             title_list(titles, persian),
         false});
  }
  if (!unsaved.settings.empty()) {
    std::vector<std::string> named;
    for (const auto& setting : unsaved.settings) named.push_back(setting_text(setting, persian));
    const bool one = named.size() == 1;
    subjects.push_back({(persian ? "تغییر " : (one ? "Your change to " : "Your changes to ")) + listed(named, persian),
                        !persian && !one});
  }
  if (subjects.empty())
    return (persian ? "تازه‌ترین تغییرهای شما ذخیره نشده‌اند" : "Your newest changes are not saved") +
           why(*unsaved.state_error, persian);
  std::string text;
  for (std::size_t i = 0; i < subjects.size(); ++i)
    text += (i ? " " : "") + not_saved(subjects[i].text, subjects[i].plural, unsaved, i == 0, persian);
  return text;
}

std::string ledger_paragraph(const std::string& error, bool persian) {
  std::string text = (persian ? "فهرست یادآوری‌هایی که نشان داده شده‌اند ذخیره نشده است"
                              : "The list of reminders already shown is not saved") +
                     why(error, persian);
  text.pop_back();  // the full stop: the sentence goes on
  return text + (persian ? "؛ ممکن است برخی از آن‌ها دوباره نشان داده شوند."
                         : "; some of them may be shown again.");
}

}  // namespace

std::vector<std::string> settings_at_risk(const std::vector<std::string>& changed,
                                          const std::optional<kavra::json::JsonValue>& before,
                                          const std::optional<kavra::json::JsonValue>& after) {
  std::vector<std::string> names;
  const auto name = [&names](std::string_view setting) {
    if (std::find(names.begin(), names.end(), setting) == names.end()) names.emplace_back(setting);
  };
  const bool page_changed = std::find(changed.begin(), changed.end(), "page_settings") != changed.end();
  if (page_changed && after && after->type == kavra::json::JsonType::Object) {
    if (!before || before->type != kavra::json::JsonType::Object) return {"all"};
    // Its count of changes is the record's bookkeeping, no setting.
    for (const auto& member : after->object) {
      const auto* was = member_of(*before, member.name);
      if (member.name != "changes" && (!was || *was != member.value)) name(setting_named(member.name, false));
    }
    for (const auto& member : before->object)
      if (member.name != "changes" && !member_of(*after, member.name)) name(setting_named(member.name, false));
    // "other" last, after the settings named in words of their own.
    if (auto other = std::find(names.begin(), names.end(), "other"); other != names.end()) {
      names.erase(other);
      names.emplace_back("other");
    }
    return names;
  }
  for (const auto& field : changed)
    if (field != "page_settings") name(setting_named(field, true));
  return names;
}

UnsavedAtQuit unsaved_at_quit(App& app) {
  UnsavedAtQuit unsaved;
  auto* store = app.try_state<Store>();
  if (store && store->unsaved_now()) {
    if (auto saved = store->flush(); !saved) unsaved.state_error = saved.error();
  }
  std::optional<Store::UnwrittenLedger> ledger;
  if (auto* notifier = app.try_state<Notifier>(); notifier && notifier->ledger_unsaved.lock()->has_value()) {
    ledger = ledger_unwritten(*notifier);
    if (ledger) unsaved.ledger_error = ledger->error;
  }
  if (!store || !unsaved.any()) return unsaved;
  auto unwritten = store->unwritten();
  if (unsaved.state_error) {
    for (const auto* list : {&unwritten.personal.added, &unwritten.personal.changed})
      for (const auto& event : *list) unsaved.event_titles.push_back(event.title);
    for (const auto& gone : unwritten.personal.deleted) unsaved.deleted_titles.push_back(gone.title);
    unsaved.settings =
        settings_at_risk(unwritten.settings, unwritten.page_settings_written, unwritten.state.page_settings);
  }
  // Kept only where the end can write them: tried now with all they are,
  // in the runtime folder, which may itself be full.
  if (const auto& rescue = store->rescue_file()) {
    const auto kept = changes_to_keep(std::move(unwritten), unsaved.state_error.has_value(),
                                      ledger ? ledger->keys : std::vector<std::string>{});
    unsaved.kept_until_logout = room_to_keep(*rescue, kept).has_value();
  }
  return unsaved;
}

Question quit_question(const UnsavedAtQuit& unsaved, bool persian) {
  Question question;
  question.right_to_left = persian;
  question.title = persian ? "خروج از نورول" : "Quit Norvel";
  question.heading = persian ? "برخی از تغییرها ذخیره نشده‌اند" : "Some changes are not saved";
  std::vector<std::string> paragraphs;
  if (unsaved.state_error) paragraphs.push_back(state_paragraph(unsaved, persian));
  if (unsaved.ledger_error) paragraphs.push_back(ledger_paragraph(*unsaved.ledger_error, persian));
  // A quit keeps what it cannot write in the runtime folder, where there is
  // one: the user is told that a log-out or a restart empties it.
  std::string after = persian ? "اگر نورول باز بماند، هر وقت بتواند آن‌ها را ذخیره می‌کند. "
                              : "If Norvel stays open, it saves them as soon as it can. ";
  if (unsaved.kept_until_logout)
    after += persian ? "اگر اکنون خارج شود، آن‌ها را تا آغاز بعدی در پوشه‌ای نگه می‌دارد که سیستم هنگام خروج از "
                       "حساب کاربری یا راه‌اندازی دوباره خالی می‌کند؛ اگر یکی از این دو زودتر پیش بیاید، از دست می‌روند."
                     : "If it quits now, it keeps them until its next start in a folder that the system empties "
                       "when you log out or restart: they are lost if either comes first.";
  else
    after += persian ? "اگر اکنون خارج شود، از دست می‌روند." : "If it quits now, they are lost.";
  paragraphs.push_back(after);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) question.detail += (i ? "\n\n" : "") + paragraphs[i];
  question.stay = persian ? "نورول باز بماند" : "Keep Norvel open";
  question.go = persian ? "با این حال خارج شو" : "Quit anyway";
  return question;
}

namespace {

// Whether an end now would write everything: the state's last save did, and
// the reminders' ledger is written.
bool all_written(App& app) {
  if (auto* store = app.try_state<Store>(); store && store->unsaved_now()) return false;
  auto* notifier = app.try_state<Notifier>();
  return !notifier || !notifier->ledger_unsaved.lock()->has_value();
}

}  // namespace

void request_quit(App& app) {
  app.manage_new<QuitAsking>();  // the first Quit registers it; later ones find it
  auto& asking = app.state<QuitAsking>();
  if (asking.open) return;
  const UnsavedAtQuit unsaved = unsaved_at_quit(app);
  if (!unsaved.any()) {
    app.exit(0);
    return;
  }
  auto* store = app.try_state<Store>();
  const bool persian = store && store->snapshot().locale == "fa";
  asking.open = true;
  app.ask(quit_question(unsaved, persian), [&app](bool go) {
    app.state<QuitAsking>().open = false;
    // The end keeps what it can and ends with a failure when the state
    // could not be written (run's last save), as a stop does.
    if (go) app.exit(0);
  });
}

void quit_once_saved(App& app, const PersonalNotice& notice) {
  if (notice.unsaved) return;
  // Posted, not waited for: the Store tells from whichever thread saved.
  (void)app.post([&app] {
    auto* asking = app.try_state<QuitAsking>();
    if (!asking || !asking->open || !all_written(app)) return;
    // The question's "not saved" no longer holds: it goes, and the quit the
    // user asked for ends the program as a Quit with nothing unsaved does.
    asking->open = false;
    app.withdraw_questions();
    app.exit(0);
  });
}

}  // namespace norvel
