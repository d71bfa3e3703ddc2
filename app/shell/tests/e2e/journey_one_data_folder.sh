#!/usr/bin/env bash
# One program writes one data folder, whatever the runtime folder. With the
# program running (its main window closed, so hidden), it is launched again
# with XDG_RUNTIME_DIR unset, as from a terminal or a session without it:
# the launch hands over to the running program and ends with exit code 0,
# and the first program's window comes up; no second program, no second
# window. The user adds "One" in the first window and "Two" in the window
# that the launch brought up, and the file holds both. The same again with
# another runtime folder: "Three" joins them. Last, where the data folder
# takes no socket, a launch that cannot reach the program says why on
# stderr and ends with exit code 1, without a window.
#
# Where a launch runs a second program instead, the journey goes on with
# both windows (each program's page driven through a scripts folder of its
# own) to show what the file then keeps, and fails.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "one data folder journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
first_scripts=$NORVEL_E2E_SCRIPTS
later=
seconds=()
e2e_failure_details() {
  tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo
  echo "later launch:"; cat "$work/later.log" 2>/dev/null || true
}
e2e_cleanup_all() {
  local extra
  for extra in "${seconds[@]}" $later; do kill -9 "$extra" 2>/dev/null || true; done
  if [ -n "$pid" ]; then kill -9 -- "-$pid" 2>/dev/null || true; fi
  e2e_cleanup
}
trap e2e_cleanup_all EXIT

windows() { norvel_windows | wc -l; }
later_ended() { ! kill -0 "$later" 2>/dev/null; }

start_in_own_group
page_up

# launch_again WHAT ENV...: closes the main window, launches the program
# again with ENV changed, and sets `window` to the scripts folder of the
# window that the launch brought up: the first program's when it handed
# over, its own when it runs a second program (`two_programs`).
two_programs=
launch_again() {
  local what=$1 code=0 later_scripts
  shift
  later_scripts="$work/scripts-$((${#seconds[@]} + 1))"
  mkdir -p "$later_scripts"
  close_window "$(xdotool search --onlyvisible --name '^Norvel$' | head -n1)" || fail "the close request was not sent"
  wait_for 10 eval '[ "$(windows)" -eq 0 ]' || fail "closing the main window did not hide it"
  env "$@" NORVEL_E2E_SCRIPTS="$later_scripts" "$program" >"$work/later.log" 2>&1 &
  later=$!
  if wait_for 30 later_ended; then
    wait "$later" || code=$?
    later=
    [ "$code" -eq 0 ] || fail "the launch $what ended with exit code $code: $(cat "$work/later.log")"
    wait_for 30 eval '[ "$(windows)" -eq 1 ]' || fail "the launch $what did not bring the first program's window up"
    window=$first_scripts
    echo "one data folder journey: the launch $what handed over and ended; the first program's window is up"
  else
    echo "one data folder journey: the launch $what runs a second program beside the first ($(windows) window(s))"
    two_programs="${two_programs}${two_programs:+, }$what"
    seconds+=("$later")
    later=
    window=$later_scripts
    NORVEL_E2E_SCRIPTS=$window page_up
    # The first program's window back, as its tray's "Open" brings it.
    page_do_true main 'await window.__NORVEL__.invoke("show_main_window"); return true' ||
      fail "the first program's window cannot be shown"
  fi
}

launch_again "with XDG_RUNTIME_DIR unset" -u XDG_RUNTIME_DIR
# Each window's action, in turn: One in the first program's window, Two in
# the window the launch brought up.
add_event_today One
wait_for 20 file_holds One || fail "One was not saved"
NORVEL_E2E_SCRIPTS=$window add_event_today Two
wait_for 20 grep -qs '"title":"Two"' "$state_file" || fail "Two was not saved"
held() { grep -o '"title":"[^"]*"' "$state_file" | paste -sd ' '; }
[ -z "$two_programs" ] || fail "a second program ran on the same data folder (launched $two_programs); the file holds $(held)"

mkdir -p "$work/run2"
chmod 700 "$work/run2"
launch_again "with another runtime folder" XDG_RUNTIME_DIR="$work/run2"
NORVEL_E2E_SCRIPTS=$window add_event_today Three
wait_for 20 grep -qs '"title":"Three"' "$state_file" || fail "Three was not saved"

echo "one data folder journey: the file holds $(held)"
[ -z "$two_programs" ] || fail "a second program ran on the same data folder (launched $two_programs); the file holds $(held)"
file_holds One Two Three || fail "an event was lost: the file holds $(held)"
[ "$(windows)" -eq 1 ] || fail "$(windows) windows are up"
page_lists One Two Three || fail "the page does not list all three: $(page_listed)"

echo "one data folder journey: a data folder that takes no socket"
# The program then listens in its runtime folder only: a launch with
# another runtime folder cannot reach it, says why and ends without a
# window; one with the same runtime folder hands over.
kill_group
rm -f "$(dirname "$state_file")/instance.sock"
mkdir -p "$(dirname "$state_file")/instance.sock/in-the-way"
start_in_own_group
page_up
code=0
env -u XDG_RUNTIME_DIR "$program" >"$work/later.log" 2>&1 || code=$?
[ "$code" -eq 1 ] || fail "the launch that cannot reach the program ended with exit code $code"
grep -q "Norvel is already running on the data folder .* (process $pid) and cannot be reached" "$work/later.log" ||
  fail "the launch did not say why it ended: $(cat "$work/later.log")"
echo "one data folder journey: the launch said: $(grep '^norvel:' "$work/later.log")"
[ "$(windows)" -eq 1 ] || fail "$(windows) windows are up"
close_window "$(xdotool search --onlyvisible --name '^Norvel$' | head -n1)" || fail "the close request was not sent"
wait_for 10 eval '[ "$(windows)" -eq 0 ]' || fail "closing the main window did not hide it"
timeout 60 "$program" >"$work/later.log" 2>&1 || fail "the launch with the same runtime folder did not hand over: $(cat "$work/later.log")"
wait_for 30 eval '[ "$(windows)" -eq 1 ]' || fail "the launch with the same runtime folder did not bring the window up"
kill_group
echo "one data folder journey: all checks passed"
