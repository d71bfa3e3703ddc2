#!/usr/bin/env bash
# Personal events added one after another from the keyboard, with real keys
# (xdotool), in today's panel of the month page, in English and in Persian:
# a click on the add button, a title typed, Enter saves it; the focus is
# then on the add button, so the next Enter opens the form again with its
# title ready for typing, and a second event is saved the same way.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 120 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "add with Enter journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at, open_today, add_button, personal_title_field
e2e_failure_details() { tail -n 20 "$log"; }

# What has the focus: "title" (the form's title field), "add" (the add
# button), "nothing" (the document's body), or the focused element's tag and text.
focused() {
  page_value main "const active = document.activeElement;
    if (!active || active === document.body) return 'nothing';
    if (active === $personal_title_field) return 'title';
    if (active === $add_button) return 'add';
    return active.tagName + ' ' + active.textContent.trim().slice(0, 40)"
}
# type_and_enter TITLE: TITLE typed into the focused title field, then Enter; the form closes with TITLE listed.
type_and_enter() {
  xdotool type --delay 15 "$1"
  page_wait 10 main "return $personal_title_field?.value === '$1'" || fail "the title field did not take \"$1\" ($language)"
  xdotool key Return
  page_wait 10 main 'return !document.querySelector("[data-testid=personal-form]")' || fail "Enter did not save \"$1\" ($language)"
  page_wait 10 main "return all('[data-testid=day-panel] [data-testid=personal-occurrence]').some((row) => row.textContent.includes('$1'))" ||
    fail "\"$1\" is not listed after Enter ($language): $(page_listed)"
}

enter_twice() {
  open_today
  click_on "the add button" "$add_button"
  page_wait 10 main "return document.activeElement === $personal_title_field" || fail "the form's title did not take the focus ($language)"
  echo "add with Enter journey: $language, \"$1\" saved with Enter"
  type_and_enter "$1"
  [ "$(focused)" = add ] || fail "after a save with Enter the focus is on $(focused), not on the add button ($language)"
  echo "add with Enter journey: $language, Enter again opens the form, \"$2\" saved with Enter"
  xdotool key Return
  page_wait 10 main "return document.activeElement === $personal_title_field" ||
    fail "Enter after the save did not open the form with its title focused: the focus is on $(focused) ($language)"
  type_and_enter "$2"
  [ "$(focused)" = add ] || fail "after the second save the focus is on $(focused), not on the add button ($language)"
}

start_at 1366
language=en
enter_twice Dentist Bakery
language=fa
page_in_persian
enter_twice "Tea" "Bookshop"
page_lists Dentist Bakery Tea Bookshop || fail "the list lost an event: $(page_listed)"
e2e_kill
echo "add with Enter journey: all checks passed"
