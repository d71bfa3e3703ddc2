#!/usr/bin/env bash
# Events kept only in the page's storage are never wiped without a copy.
# Local time 2027-02-11 10:00; events due today are listed on the Today page.
#  1. The state file holds {"personal":[]} and the page's storage a
#     well-formed list of two events ("Swim", "Chess"), as an older version
#     left users whose file its faults emptied: the page offers both back,
#     and a real click on "Add them back" puts both in the file.
#  2. A change that never reached the file: the program cannot write (a
#     folder stands where it writes its temporary file), "Crash" is added
#     with real input and the page says "Not saved"; once the page's storage
#     holds the change on disk the program is killed whole. Started again
#     with the folder gone, the page makes the change again: Crash is listed
#     and written to the file.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 220 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "offered events journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; echo "page lists: $(page_listed)"; }
trap e2e_cleanup_group EXIT

echo "offered events journey: a stored list the program's file lacks"
mkdir -p "$(dirname "$state_file")"
printf '{"personal":[]}' >"$state_file"
start_in_own_group
page_up
page_do_true main "localStorage.setItem('nv-personal-events', JSON.stringify([$(event swim-1 Swim),$(event chess-1 Chess)])); return true" ||
  fail "storage could not be set"
wait_for 30 on_disk Chess || fail "the web view did not write its storage"
kill_group
printf '{"personal":[]}' >"$state_file"
start_in_own_group
page_up
page_wait 30 main 'const shown = document.querySelector("[data-testid=offered-events]");
  return visible(shown) && shown.textContent.includes("Swim") && shown.textContent.includes("Chess")' ||
  fail "the page does not offer the stored events back: $(page_script main 'return localStorage.getItem("nv-personal-events-offered")')"
! file_holds Swim || fail "the offered events were written before the user answered"
click_on "Add them back" 'byText("[data-testid=offered-events] button", "Add them back")'
wait_for 20 file_holds Swim Chess || fail "the offered events did not reach the file"
within 30 page_lists Swim Chess || fail "the page does not list the events added back: $(page_listed)"
page_wait 10 main 'return !document.querySelector("[data-testid=offered-events]")' || fail "the offer is still shown"

echo "offered events journey: a change killed before the program wrote it"
open_today
mkdir -p "$temp_file/in-the-way"
add_event_typed Crash
wait_for 20 eval '[[ "$(save_problem)" == notSaved:* ]]' || fail "the page did not say \"Not saved\": \"$(save_problem)\""
wait_for 30 on_disk Crash || fail "the web view did not write its storage"
kill_group
! file_holds Crash || fail "Crash was written although the program could not write"
rm -rf "$temp_file"
start_in_own_group
page_up
within 30 page_lists Swim Chess Crash || fail "the change made before the kill was lost: $(page_listed)"
wait_for 20 file_holds Swim Chess Crash || fail "the change made before the kill did not reach the file"
kill_group

echo "offered events journey: all checks passed"
