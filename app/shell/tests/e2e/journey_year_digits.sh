#!/usr/bin/env bash
# The month page's go-to-year box typed on with real keys (xdotool) of the
# Persian keyboard layout, on a Persian page: its number row gives Persian
# digits and its keypad Latin ones. The user clicks the box and types 1410
# on the keypad: each key shows in Persian digits, the caret after it. Then
# keys at the start of the year, one from the number row and one from the
# keypad: the caret stays after each. Enter shows the year typed, 1310, in the
# heading, and empties the box.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 100 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "year digits journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 20 "$log"; screenshot "$shots/journey_year_digits_failed.png" || true; }

year_box='document.querySelector("main form input[inputmode=numeric]")'
heading='document.querySelector("main h1")'
# "TEXT CARET": the box's text and where its caret is.
box_state() { page_value main "const box = $year_box; return box.value + ' ' + box.selectionStart + (box.selectionEnd === box.selectionStart ? '' : '-' + box.selectionEnd)"; }
# press KEYS SHOWN CARET: each key pressed and taken before the next; then the box shows SHOWN with the caret at CARET.
press() {
  local key before
  for key in $1; do
    before=$(page_value main "return $year_box.value")
    xdotool key "$key"
    page_wait 10 main "return $year_box.value !== '$before'" || fail "the box did not take the key $key: \"$(box_state)\""
  done
  [ "$(box_state)" = "$2 $3" ] || fail "the keys $1 leave the box showing \"$(box_state)\", not \"$2 $3\" (text, caret)"
}

start_at 1366
page_in_persian
page_do_true main 'return click(all("a[href=\"/month\"]")[0], "the month link")' || fail "no month link"
page_wait 30 main "return visible($year_box) && $heading.textContent.includes('۱۴۰۵')" || fail "the month page did not show Bahman 1405"
setxkbmap ir || fail "the Persian keyboard layout cannot be set"

echo "year digits journey: 1410 on the keypad"
click_on "the year box" "$year_box"
page_wait 10 main "return document.activeElement === $year_box" || fail "the year box did not take the focus"
press "KP_1 KP_4 KP_1 KP_0" "۱۴۱۰" 4

echo "year digits journey: keys at the start of the year"
xdotool key Home Delete Delete
page_wait 10 main "return $year_box.value === '۱۰'" || fail "Home and two Deletes leave \"$(box_state)\""
press Farsi_1 "۱۱۰" 1
press KP_3 "۱۳۱۰" 2
screenshot "$shots/journey_year_digits.png" "$main_window"

echo "year digits journey: Enter"
xdotool key Return
page_wait 10 main "return $heading.textContent.includes('۱۳۱۰') && $year_box.value === ''" ||
  fail "Enter shows \"$(page_value main "return $heading.textContent.trim()")\" and leaves \"$(box_state)\" in the box"
e2e_kill
echo "year digits journey: all checks passed"
