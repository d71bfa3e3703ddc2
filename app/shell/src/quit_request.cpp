#include "quit_request.hpp"

#include "kavra/names.hpp"
#include "state/shell_state.hpp"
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

// "A", "A and B", "A, B and C"; past kTitlesNamed, "… and N more".
std::string title_list(const std::vector<std::string>& titles, bool persian) {
  const std::string comma = persian ? "، " : ", ";
  const std::string and_word = persian ? " و " : " and ";
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < titles.size() && i < kTitlesNamed; ++i) parts.push_back(quoted_title(titles[i], persian));
  if (titles.size() > kTitlesNamed) {
    const std::string rest = count_text(titles.size() - kTitlesNamed, persian);
    parts.push_back(persian ? rest + " رویداد دیگر" : rest + " more");
  }
  std::string list;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) list += i + 1 == parts.size() ? and_word : comma;
    list += parts[i];
  }
  return list;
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

std::string state_paragraph(const UnsavedAtQuit& unsaved, bool persian) {
  const auto& titles = unsaved.event_titles;
  std::string what;
  if (titles.empty())
    what = persian ? "تازه‌ترین تغییرهای شما ذخیره نشده‌اند" : "Your newest changes are not saved";
  else if (titles.size() == 1)
    what = persian ? "رویداد " + title_list(titles, true) + " ذخیره نشده است"
                   : "Your event " + title_list(titles, false) + " is not saved";
  else
    what = persian ? "رویدادهای " + title_list(titles, true) + " ذخیره نشده‌اند"
                   : "Your events " + title_list(titles, false) + " are not saved";
  return what + why(*unsaved.state_error, persian);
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

UnsavedAtQuit unsaved_at_quit(App& app) {
  UnsavedAtQuit unsaved;
  if (auto* store = app.try_state<Store>()) unsaved.kept_until_logout = store->rescue_file().has_value();
  if (auto* store = app.try_state<Store>(); store && store->unsaved_now()) {
    if (auto saved = store->flush(); !saved) {
      unsaved.state_error = saved.error();
      // Named: the events whose newest form is not written. A deletion
      // alone is told as "your newest changes".
      const auto changes = store->unwritten_personal();
      for (const auto* list : {&changes.added, &changes.changed})
        for (const auto& event : *list) unsaved.event_titles.push_back(event.title);
    }
  }
  if (auto* notifier = app.try_state<Notifier>(); notifier && notifier->ledger_unsaved.lock()->has_value()) {
    auto ledger = notifier->ledger.lock();
    if (auto written = save_reminder_ledger(*notifier, *ledger); !written) unsaved.ledger_error = written.error();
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

}  // namespace norvel
