#!/usr/bin/env bash
# "Not saved" coming and going moves nothing under a real pointer (xdotool).
# At 1100 x 720, with today's panel open on the month page, the screen
# points of a day of the grid and of the navigation's Month link are taken;
# the program's writes are then made to fail (a folder stands where it
# writes first) and an event is added with real input: while the page says
# "Not saved", both stand where they were, and a click at the day's point
# opens that day. Once the folder goes, the program saves the event itself
# and the warning goes: both still stand where they were, and a click at
# the point of another day, taken before anything was said, opens it.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 160 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "save warning steady journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
trap e2e_cleanup_group EXIT
e2e_failure_details() {
  tail -n 20 "$log"
  screenshot "$shots/journey_save_warning_steady_failed.png" || true
}

panel_day='(document.querySelector("[data-testid=day-panel]")?.dataset.jdn ?? "none")'
month_link='all("nav a[href=\"/month\"]")[0]'
day_at() { echo "document.querySelector('[role=grid] button[data-jdn=\"$1\"]')"; }

# point EXPRESSION: its screen point (screen_place), or the journey fails.
point() { screen_place "$1" || fail "no place for $1"; }
# stays WHAT EXPRESSION BEFORE WHEN: the element is at the screen point BEFORE.
stays() {
  local now
  now=$(point "$2")
  [ "$now" = "$3" ] || fail "$4, $1 moved from ($3) to ($now)"
}

start_in_own_group
page_up
main_window=$(main_window) || fail "no main window"
xdotool windowmove "$main_window" 0 0 windowsize "$main_window" 1100 720
page_wait 20 main 'return document.documentElement.clientWidth === 1100' || fail "the window did not take 1100 px"
page_do_true main 'click(all("a[href=\"/month\"]")[0], "the month link"); return true' || fail "no month link"
page_wait 30 main "return visible($today_cell)" || fail "the month page did not show today"
click_on "today" "$today_cell"
page_wait 10 main "return visible($add_button) && !!$add_button.closest('[data-testid=day-panel]')" || fail "today's panel did not open"
today=$(page_value main "return $today_cell.dataset.jdn")
first=$((today + 1)) second=$((today + 2))
first_before=$(point "$(day_at $first)")
second_before=$(point "$(day_at $second)")
month_before=$(point "$month_link")

echo "save warning steady journey: \"Not saved\" comes"
mkdir -p "$temp_file/in-the-way"
add_event_typed Golf
wait_for 20 eval '[[ "$(save_problem)" == notSaved:* ]]' || fail "the page did not say \"Not saved\": \"$(save_problem)\""
screenshot "$shots/save_warning_steady_shown.png" "$main_window"
stays "the day after today" "$(day_at $first)" "$first_before" "when \"Not saved\" came"
stays "the Month link" "$month_link" "$month_before" "when \"Not saved\" came"
xdotool mousemove $first_before click 1
page_wait 10 main "return $panel_day === '$first'" ||
  fail "with \"Not saved\" shown, a click where the day after today was opened $(page_value main "return $panel_day"), not $first"

echo "save warning steady journey: \"Not saved\" goes"
rm -rf "$temp_file"
wait_for 30 file_holds Golf || fail "Golf was not saved once the folder went"
wait_for 20 eval '[ -z "$(save_problem)" ]' || fail "the page still says: $(save_problem)"
stays "the day after today" "$(day_at $first)" "$first_before" "when \"Not saved\" went"
stays "the Month link" "$month_link" "$month_before" "when \"Not saved\" went"
xdotool mousemove $second_before click 1
page_wait 10 main "return $panel_day === '$second'" ||
  fail "after \"Not saved\" went, a click where the second day after today was opened $(page_value main "return $panel_day"), not $second"
kill_group
echo "save warning steady journey: all checks passed"
