// The real program for the reminder end-to-end test: the shipped start-up
// over a check page, with the local wall clock fixed by the environment so
// that the test can stand on the eve of a known holiday without touching
// the machine's clock. The shipped program has no such override.
//
// NORVEL_E2E_LOCAL_TIME="YYYY-MM-DD HH:MM": the local date and time that
// every reading of the clock gives (the clock stands still). Without it the
// system's clock is used; a malformed value stops the program.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "kavra/jalali.hpp"
#include "shell.hpp"

namespace norvel {
extern const EmbeddedAssets reminders_e2e_assets;
}

namespace {

// Reads exactly `width` decimal digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + width, value);
  if (error != std::errc{} || end != first + width) return std::nullopt;
  return value;
}

std::optional<norvel::LocalDateTime> parse_local_time(std::string_view text) {
  // "2027-02-10 21:30": 16 bytes with fixed separators.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
    return std::nullopt;
  auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  auto hour = digits(text, 11, 2), minute = digits(text, 14, 2);
  if (!year || !month || !day || !hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  if (!kavra::check_gregorian_date(*year, static_cast<std::uint8_t>(*month), static_cast<std::uint8_t>(*day)))
    return std::nullopt;
  return norvel::LocalDateTime{*year, static_cast<std::uint8_t>(*month), static_cast<std::uint8_t>(*day),
                               static_cast<std::uint8_t>(*hour), static_cast<std::uint8_t>(*minute), 0};
}

}  // namespace

int main(int argc, char** argv) {
  std::function<norvel::LocalDateTime()> clock;
  if (const char* fixed = std::getenv("NORVEL_E2E_LOCAL_TIME")) {
    auto when = parse_local_time(fixed);
    if (!when) {
      std::fprintf(stderr, "NORVEL_E2E_LOCAL_TIME must read YYYY-MM-DD HH:MM, not \"%s\"\n", fixed);
      return 2;
    }
    clock = [when = *when] { return when; };
  }
  return norvel::run(argc, argv, norvel::reminders_e2e_assets, std::move(clock));
}
