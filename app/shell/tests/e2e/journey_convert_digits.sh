#!/usr/bin/env bash
# The Convert page typed on with real keys (xdotool), in Persian: today is
# 22 Bahman 1405 (the local date is fixed), so the fields start at «۲۲»,
# Bahman and «۱۴۰۵». The user clicks the year, selects it, types 1404 on a
# Latin keyboard, then the day, 5: each key shows in Persian digits beside
# the prefilled ones, the caret stays after it, and the result follows
# (5 Bahman 1404 is 25 January 2026). Then keys at the start of the year:
# the caret stays after them.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 100 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "convert digits journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 20 "$log"; screenshot "$shots/journey_convert_digits_failed.png" || true; }

day_field='document.querySelectorAll("main input[inputmode=numeric]")[0]'
year_field='document.querySelectorAll("main input[inputmode=numeric]")[1]'
# "TEXT CARET": the field's text and where its caret is.
field_state() { page_value main "const field = $1; return field.value + ' ' + field.selectionStart + (field.selectionEnd === field.selectionStart ? '' : '-' + field.selectionEnd)"; }
result_text() { page_value main 'return document.querySelector("main section[aria-live]").textContent.replace(/\s+/g, " ").trim()'; }
# type_keys FIELD WHAT KEYS SHOWN CARET: KEYS typed one by one into the
# focused FIELD, each taken before the next; then the field shows SHOWN with
# the caret at CARET.
type_keys() {
  local key
  for key in $(echo "$3" | grep -o .); do
    local before
    before=$(page_value main "return $1.value")
    xdotool type "$key"
    page_wait 10 main "return $1.value !== '$before'" || fail "the $2 did not take the key $key: \"$(field_state "$1")\""
  done
  [ "$(field_state "$1")" = "$4 $5" ] || fail "$3 typed into the $2 shows \"$(field_state "$1")\", not \"$4 $5\" (text, caret)"
}

start_at 1366
page_in_persian
page_do_true main 'return click(all("a[href=\"/convert\"]")[0], "the Convert link")' || fail "no Convert link"
page_wait 30 main "return visible($year_field)" || fail "the Convert page did not open"
[ "$(page_value main "return $day_field.value")" = "۲۲" ] || fail "the day starts at \"$(page_value main "return $day_field.value")\", not «۲۲»"
[ "$(page_value main "return $year_field.value")" = "۱۴۰۵" ] || fail "the year starts at \"$(page_value main "return $year_field.value")\", not «۱۴۰۵»"

echo "convert digits journey: the year typed, 1404"
click_on "the year field" "$year_field"
page_wait 10 main "return document.activeElement === $year_field" || fail "the year field did not take the focus"
xdotool key ctrl+a
type_keys "$year_field" "year field" 1404 "۱۴۰۴" 4
page_wait 10 main 'return document.querySelector("main section[aria-live]").textContent.includes("2026-02-11")' ||
  fail "the result of 22 Bahman 1404 reads \"$(result_text)\""

echo "convert digits journey: the day typed, 5"
click_on "the day field" "$day_field"
page_wait 10 main "return document.activeElement === $day_field" || fail "the day field did not take the focus"
xdotool key ctrl+a
type_keys "$day_field" "day field" 5 "۵" 1
page_wait 10 main 'return document.querySelector("main section[aria-live]").textContent.includes("2026-01-25")' ||
  fail "the result of 5 Bahman 1404 reads \"$(result_text)\""

echo "convert digits journey: keys at the start of the year"
click_on "the year field" "$year_field"
xdotool key Home Delete Delete
page_wait 10 main "return $year_field.value === '۰۴'" || fail "the year reads \"$(field_state "$year_field")\" after Home and two Deletes"
type_keys "$year_field" "year field" 13 "۱۳۰۴" 2
page_wait 10 main 'return document.querySelector("main section[aria-live]").textContent.includes("1926-01-25")' ||
  fail "the result of 5 Bahman 1304 reads \"$(result_text)\""
screenshot "$shots/journey_convert_digits.png" "$main_window"
e2e_kill
echo "convert digits journey: all checks passed"
