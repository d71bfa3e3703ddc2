#!/usr/bin/env bash
# The first-run dialog's Next and Back do not move under a real pointer
# (xdotool): its language chosen with a click, Next clicked three times at
# one screen point leads from step 1 to step 4, then Back clicked three
# times at one point leads back to step 1; in English and in Persian (the
# buttons on the other side), at 1100 x 720 (the program's first size) and
# at 400 x 720. Screenshots of step 1 and step 2 in each are kept in
# e2e-screenshots/ (first_start_<language>_<width>_step<n>.png).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 160 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "first start steady journey" "2027-02-11 10:00"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() {
  tail -n 20 "$log"
  screenshot "$shots/journey_first_start_steady_failed.png" || true
}

dialog='document.querySelector("[role=dialog][aria-modal=true]")'
# The step the dialog's head names ("Step 2 of 4", "گام ۲ از ۴"), as a Latin digit.
step='(document.querySelector("[role=dialog] p")?.textContent.replace(/[۰-۹]/g, (d) => d.charCodeAt(0) - 0x6f0).match(/[0-9]/)?.[0] ?? "none")'
# The dialog's buttons by their place: Back and Next (or Start) stand at its end side, Next last.
next_button="all('[role=dialog] button').at(-1)"
back_button="all('[role=dialog] button').at(-2)"

# point EXPRESSION: its screen point (screen_place), or the journey fails.
point() { screen_place "$1" || fail "no place for $1"; }

# walk LANGUAGE WIDTH: at step 1, LANGUAGE chosen with a click; Next three
# times at one point, Back three times at one point.
walk() {
  local language=$1 width=$2 at n
  xdotool windowsize "$main_window" "$width" 720
  page_wait 20 main "return document.documentElement.clientWidth === $width" || fail "the window did not take $width px"
  page_wait 10 main "return $step === '1'" || fail "the dialog is at step $(page_value main "return $step"), not 1"
  click_on "the language $language" "document.querySelector('input[name=locale][value=$language]')"
  page_wait 10 main "return document.documentElement.lang === '$language'" || fail "the page did not switch to $language"
  screenshot "$shots/first_start_${language}_${width}_step1.png" "$main_window"
  at=$(point "$next_button")
  xdotool mousemove $at
  for n in 2 3 4; do
    xdotool click 1
    page_wait 10 main "return $step === '$n'" ||
      fail "$language at $width px: click $((n - 1)) on Next at one spot ($at) left the dialog at step $(page_value main "return $step"), not $n"
    [ "$n" != 2 ] || screenshot "$shots/first_start_${language}_${width}_step2.png" "$main_window"
  done
  at=$(point "$back_button")
  xdotool mousemove $at
  for n in 3 2 1; do
    xdotool click 1
    page_wait 10 main "return $step === '$n'" ||
      fail "$language at $width px: click $((4 - n)) on Back at one spot ($at) left the dialog at step $(page_value main "return $step"), not $n"
  done
}

e2e_start >"$log" 2>&1
page_wait 90 main "return visible($dialog)" || fail "no first-run dialog"
main_window=$(main_window) || fail "no main window"
xdotool windowmove "$main_window" 0 0
for width in 1100 400; do
  for language in en fa; do
    echo "first start steady journey: $language at $width px"
    walk "$language" "$width"
  done
done
e2e_kill
echo "first start steady journey: all checks passed"
