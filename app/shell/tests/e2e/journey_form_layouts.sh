#!/usr/bin/env bash
# An open personal-event form goes with the window from one layout to the
# other as it is, with real keys (xdotool) and real window sizes: today's
# panel of the month page at 1100 x 720 (beside the grid), a title typed
# and the caret put back to its start with Home; the window made 400 px
# wide (the panel a bottom sheet) and at once, while the page is still
# laid out anew, more keys typed; then 1100 px again, and more keys. Each
# time the form is there, in the sheet or beside the grid, with the focus
# in its title and every key in its place, so that the title reads as
# typed. Saved, the event is listed with that title. Then the same for the
# event's edit form (keys at the title's end), whose change is saved. In
# English and in Persian (a title of Persian letters).
# Screenshots of the form in the sheet and beside the grid are kept in the
# build folder (e2e-screenshots/).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "form layouts journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at, open_today, add_button, page_lists
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 20 "$log"; screenshot "$shots/journey_form_layouts_failed.png" || true; }

form='document.querySelector("[data-testid=personal-form]")'
title_field="$form?.querySelector('input:not([type])')"
# "PLACE|TEXT|CARET|FOCUS": where the form stands ("sheet", floating over
# the page, or "page"; "none" without a form), its title, the caret's
# place in it, and whether the title has the focus.
form_state() {
  page_value main "const form = $form; if (!visible(form)) return 'none||-|-';
    const title = $title_field;
    let place = 'page';
    for (let at = form; at; at = at.parentElement) if (getComputedStyle(at).position === 'fixed') place = 'sheet';
    return [place, title.value, title.selectionStart, document.activeElement === title ? 'focused' : 'not focused'].join('|')"
}
focus_window() { xdotool windowactivate --sync "$main_window" 2>/dev/null || xdotool windowfocus --sync "$main_window"; }
# keys TEXT: TEXT typed as a user types it, each key right after the one
# before (keys of the keyboard's own map: xdotool types a letter it lacks
# by mapping a spare key to it for the moment, and the next such letter,
# sent as quickly, could be read through the next mapping).
keys() { xdotool type --delay 40 "$1"; }
# letters TEXT: TEXT (Persian letters among them, read as UTF-8) typed
# into the title, each letter once the one before is there.
letters() {
  local at before
  for ((at = 0; at < $(length "$1"); at++)); do
    before=$(page_value main "return $title_field.value")
    LC_ALL=C.UTF-8 xdotool type "$(LC_ALL=C.UTF-8; echo "${1:at:1}")"
    page_wait 10 main "return $title_field.value !== '$before'" || fail "the title field did not take the letter $((at + 1)) of \"$1\": \"$(form_state)\" ($language)"
  done
}
# length TEXT: TEXT's length in characters (as the page counts Persian letters), not bytes.
length() { local LC_ALL=C.UTF-8; echo "${#1}"; }

# across WIDTH PLACE KEYS WANT CARET: the window made WIDTH px wide, KEYS
# typed at once; then the form stands at PLACE holding WANT with the
# caret at CARET and the focus in its title.
across() {
  local want="$2|$4|$5|focused"
  xdotool windowsize "$main_window" "$1" 720
  keys "$3"
  page_wait 20 main "return document.documentElement.clientWidth === $1" || fail "the window did not take $1 px"
  wait_for 10 eval '[ "$(form_state)" = "$want" ]' ||
    fail "at $1 px, with \"$3\" typed as the window changed, the form reads \"$(form_state)\", not \"$want\" (place, title, caret, focus; $language, $what)"
}

# layouts TITLE HEAD MIDDLE: the add form, then the edit form, each across
# 400 px and back; the new title is HEAD MIDDLE TITLE (the caret at the
# start when HEAD is typed), the edited one gets " 2" and " 3" at its end.
layouts() {
  local row head=$2 middle=$3 whole="$2$3$1"
  what="add form"
  echo "form layouts journey: $language, the add form at 1100 px, 400 px and 1100 px"
  open_today
  click_on "the add button" "$add_button"
  page_wait 10 main "return visible($title_field)" || fail "the form did not open ($language)"
  click_on "the title field" "$title_field"
  focus_window
  letters "$1"
  page_wait 10 main "return $title_field.value === '$1'" || fail "the title field took \"$(form_state)\", not \"$1\" ($language)"
  xdotool key Home
  local want="page|$1|0|focused"
  wait_for 10 eval '[ "$(form_state)" = "$want" ]' || fail "Home left the form at \"$(form_state)\" ($language)"
  across 400 sheet "$head" "$head$1" "$(length "$head")"
  screenshot "$shots/journey_form_layouts_${language}_sheet.png" "$main_window"
  across 1100 page "$middle" "$whole" "$(length "$head$middle")"
  screenshot "$shots/journey_form_layouts_${language}_side.png" "$main_window"
  click_on "Save" "all('[data-testid=personal-form] button[type=submit]')[0]"
  page_wait 10 main "return !$form" || fail "Save did not close the form ($language)"
  page_lists "$whole" || fail "the saved event is not listed as \"$whole\": $(page_listed) ($language)"

  what="edit form"
  echo "form layouts journey: $language, the edit form at 1100 px, 400 px and 1100 px"
  row=$(page_value main "return all('[data-testid=day-panel] [data-testid=personal-occurrence]').findIndex((row) => row.textContent.includes('$whole'))")
  [ "$row" -ge 0 ] || fail "no row of \"$whole\" ($language)"
  click_on "Edit" "all('[data-testid=day-panel] [data-testid=personal-occurrence]')[$row].querySelector('button')"
  page_wait 10 main "return $title_field?.value === '$whole'" || fail "the edit form does not hold \"$whole\": \"$(form_state)\" ($language)"
  click_on "the title field" "$title_field"
  focus_window
  xdotool key End
  keys " 1"
  page_wait 10 main "return $title_field.value === '$whole 1'" || fail "the edit form took \"$(form_state)\", not \"$whole 1\" ($language)"
  across 400 sheet " 2" "$whole 1 2" "$(length "$whole 1 2")"
  across 1100 page " 3" "$whole 1 2 3" "$(length "$whole 1 2 3")"
  click_on "Save" "all('[data-testid=personal-form] button[type=submit]')[0]"
  page_wait 10 main "return !$form" || fail "Save did not close the edit form ($language)"
  page_lists "$whole 1 2 3" || fail "the edited event is not listed as \"$whole 1 2 3\": $(page_listed) ($language)"
}

# Persian letters on the keyboard's second group, as a Persian reader has
# them: xdotool then presses their own keys.
setxkbmap -layout us,ir || fail "no Persian keyboard layout"
start_at 1100
language=en
layouts "house" "Tea " "at the "
language=fa
page_in_persian
layouts "خانه" "12 " "34 "
e2e_kill
echo "form layouts journey: all checks passed"
