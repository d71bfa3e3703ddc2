#!/usr/bin/env bash
# The personal event form as typed on, with real clicks and keys, in
# English and then in Persian (today's panel of the month page):
#   1. the title field, clicked, takes 79 characters without a word, and at
#      its 80th says that the title is full ("80" and "۸۰"); keys past it
#      change nothing;
#   2. the reminder time, clicked (which selects the time in it), shows
#      what is typed and nothing else: "9" stays "9", "9999" reads "9999"
#      (in Persian digits on the Persian page); leaving it with Tab, the
#      form refuses the time and quotes exactly that.
# Screenshots of both forms are kept in the build folder (e2e-screenshots/).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "form typing journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at, open_today, add_button
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 20 "$log"; screenshot "$shots/journey_form_typing_failed.png" || true; }

form='document.querySelector("[data-testid=personal-form]")'
title_field="$form.querySelector('input:not([type])')"
time_field="$form.querySelector('input[inputmode=numeric]')"
field_text() { page_value main "return $1.value"; }
# A real click on ELEMENT; the keys typed next go to the window.
click_on() {  # click_on WHAT ELEMENT
  local point
  point=$(screen_point "$2") || fail "no $1 to click"
  xdotool windowactivate --sync "$main_window" 2>/dev/null || xdotool windowfocus --sync "$main_window"
  xdotool mousemove $point click 1
}
# The quoted text of the time's refusal, between the language's quotes and
# the isolates around it; nothing while there is no refusal.
refusal_quotes() {
  page_value main 'const shown = document.querySelector("[data-testid=reminder-time-error]");
    return visible(shown) ? (/^[“«]\u2068(.*)\u2069[”»]/.exec(shown.textContent)?.[1] ?? "no quote in: " + shown.textContent) : ""'
}

# form_journey TITLE_FULL NINE NINES: the form's checks in the page's
# language, with the message of a full title and "9", "9999" as the page
# writes them.
form_journey() {
  local typed
  open_today
  click_on "add button" "$add_button"
  page_wait 10 main "return visible($form)" || fail "no personal event form ($language)"

  echo "form typing journey: $language, a title of 80 characters"
  typed=$(printf 'Tea with Shirin at the old house by the river, then the bookshop on the hill. %.0s' 1 2)
  click_on "title field" "$title_field"
  xdotool type --delay 5 "${typed:0:79}"
  page_wait 10 main "return $title_field.value.length === 79" ||
    fail "the title field took \"$(field_text "$title_field")\" of 79 characters ($language)"
  page_do_true main 'return !visible(document.querySelector("[data-testid=title-full]"))' ||
    fail "a title of 79 characters is said to be full ($language)"
  xdotool type --delay 5 "${typed:79:4}"
  page_wait 10 main "return visible(document.querySelector('[data-testid=title-full]'))" ||
    fail "the title field at 80 characters says nothing ($language): \"$(field_text "$title_field")\""
  [ "$(field_text "$title_field")" = "${typed:0:80}" ] ||
    fail "the title field holds \"$(field_text "$title_field")\", not its first 80 characters ($language)"
  [ "$(page_value main 'return document.querySelector("[data-testid=title-full]").textContent')" = "$1" ] ||
    fail "the full title's message reads \"$(page_value main 'return document.querySelector("[data-testid=title-full]").textContent')\" ($language)"

  echo "form typing journey: $language, \"9999\" as a reminder time"
  click_on "time field" "$time_field"
  page_wait 10 main "return document.activeElement === $time_field" || fail "the time field did not take the focus ($language)"
  xdotool type 9
  page_wait 10 main "return !/^[0۰]?[9۹]:[0۰]{2}$/.test($time_field.value)" || fail "the time field did not take \"9\" ($language)"
  [ "$(field_text "$time_field")" = "$2" ] || fail "\"9\" typed shows \"$(field_text "$time_field")\", not \"$2\" ($language)"
  xdotool type 999
  page_wait 10 main "return [...$time_field.value].length >= 4" || fail "the time field did not take \"999\" ($language)"
  [ "$(field_text "$time_field")" = "$3" ] || fail "\"9999\" typed shows \"$(field_text "$time_field")\", not \"$3\" ($language)"
  xdotool key Tab
  wait_for 10 eval '[ -n "$(refusal_quotes)" ]' || fail "\"9999\" was not refused ($language)"
  [ "$(refusal_quotes)" = "$3" ] || fail "the refusal of \"9999\" quotes \"$(refusal_quotes)\", not \"$3\" ($language)"
  [ "$(field_text "$time_field")" = "$3" ] || fail "the refused time reads \"$(field_text "$time_field")\", not \"$3\" ($language)"
  screenshot "$shots/journey_form_typing_$language.png" "$main_window"
}

start_at 1366

language=en
form_journey "The title has reached its limit of 80 characters." 9 9999
language=fa
page_in_persian
form_journey "عنوان به حداکثر ۸۰ نویسه رسیده است." ۹ ۹۹۹۹
e2e_kill
echo "form typing journey: all checks passed"
