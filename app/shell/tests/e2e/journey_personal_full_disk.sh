#!/usr/bin/env bash
# A full disk: the data folder is a small tmpfs of its own (in a private
# mount namespace), filled up while the program runs. An event ("Golf")
# added then with real input is shown, and the page says "Not saved" with
# the system's words; the file keeps the events it had and no temporary
# file is left. The web process is then killed (the program brings its page
# back) and, once more, the page reloads: each time the page lists Golf and
# still says "Not saved", as the program tells every window that loads.
# Once space returns the program writes Golf itself, the message goes, and
# stderr says so. The disk is filled again, "Tennis" added, space freed and
# at once SIGTERM sent, as a log-out does: the program ends as its Quit does
# (exit code 0), writing Tennis first. After a restart every event is there.
# With the disk full again, "Solo" is added and every web process stopped
# (SIGSTOP: no window asks or sends again); once space returns the program
# writes Solo by itself. Full once more, "FullTERM" is added and SIGTERM
# sent while the disk is still full: the program ends with a non-zero exit
# code, naming FullTERM on stderr as added; started again with space (and
# without the page's storage, which lay on that disk), it finds the file
# the change was made on, makes FullTERM again from what it kept in the
# runtime folder and writes it, with no question, and the kept file goes.
#
# The program keeps room on that disk for its saves (its "disk-reserve"
# file); a save that meets a full disk lands there (journey_full_disk_reserve).
# This journey is about a save that nothing helps: each time the disk is
# filled, that room is taken too (the file removed first). Once space
# returns the program makes it again.
#
# Where no tmpfs can be mounted (not root, or no mount namespace), the
# write is made to fail another way: a folder stands where the shell writes
# its temporary file, and "space returns" when it is removed
# (NORVEL_E2E_NO_MOUNT=1 takes that way here too).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 300 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "full disk journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; df -h "$XDG_DATA_HOME"; }
trap e2e_cleanup_mounts EXIT

failing_data_disk
echo "full disk journey: the data folder on $disk"
mkdir -p "$(dirname "$state_file")"
printf '{"personal":[{"id":"kept","title":"Kept","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}]}' >"$state_file"

not_saved_shown() { [[ "$(save_problem)" == notSaved:*"Not saved:"* ]]; }
# The page came back (a new document: the mark set before is gone), with its list in.
page_back() {
  within 90 page_do_true main 'return !window.__journeyMark && document.documentElement.hasAttribute("data-hydrated")' ||
    fail "the page did not come back after $1"
  within 30 page_lists Kept Golf || fail "after $1 the page does not list Golf: $(page_listed)"
  wait_for 20 not_saved_shown || fail "after $1 the page does not say \"Not saved\": \"$(save_problem)\""
  echo "full disk journey: after $1 the page says: $(save_problem)"
}

start_in_own_group
page_up
within 30 page_lists Kept || fail "the page does not list the stored event"
open_today
fill_disk
add_event_typed Golf
wait_for 20 not_saved_shown || fail "the page did not say \"Not saved\": \"$(save_problem)\""
echo "full disk journey: the page says: $(save_problem)"
page_lists Kept Golf || fail "the page does not show the new event"
file_holds Kept || fail "the file lost what it had"
! file_holds Golf || fail "the file was written on a full disk"
[ "$disk" != tmpfs ] || [ ! -e "$temp_file" ] || fail "a temporary file was left behind"
grep -q "the personal events were not saved" "$log" || fail "stderr did not say that the save failed"

page_do_true main 'window.__journeyMark = true; return true'
web=$(web_processes_of "$pid")
[ -n "$web" ] || fail "no web process"
kill -9 $web
page_back "the web process was killed"
page_do_true main 'window.__journeyMark = true; setTimeout(() => location.reload(), 0); return true'
page_back "a reload"
! file_holds Golf || fail "the file was written on a full disk"

free_disk
wait_for 30 file_holds Kept Golf || fail "Golf was not saved once space returned"
wait_for 20 eval '[ -z "$(save_problem)" ]' || fail "the page still says: $(save_problem)"
grep -q "are saved now" "$log" || fail "stderr did not say that what could not be saved is saved now"
[ "$disk" != tmpfs ] || wait_for 20 eval '[ "$(stat -c %s "$reserve" 2>/dev/null)" = 1048576 ]' ||
  fail "the room kept on the disk was not made again once space returned"

echo "full disk journey: SIGTERM right after space returns"
open_today
fill_disk
add_event_typed Tennis
wait_for 20 not_saved_shown || fail "the page did not say \"Not saved\" for Tennis"
! file_holds Tennis || fail "the file was written on a full disk"
free_disk
kill -TERM "$pid"
timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the program"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "SIGTERM ended the program with exit code $code, not as its Quit does"
file_holds Kept Golf Tennis || fail "the program ended without writing Tennis"

start_in_own_group
page_up
within 30 page_lists Kept Golf Tennis || fail "an event was lost after the restart: $(page_listed)"

echo "full disk journey: the program's own retry with no window asking"
open_today
fill_disk
add_event_typed Solo
wait_for 20 not_saved_shown || fail "the page did not say \"Not saved\" for Solo"
# Every web process stopped: no page asks for the list or sends it again,
# so only the program's own retry can write Solo.
web=$(web_processes_of "$pid")
[ -n "$web" ] || fail "no web process"
kill -STOP $web
free_disk
wait_for 60 file_holds Kept Golf Tennis Solo || { kill -CONT $web; fail "the program did not write Solo by itself"; }
kill -CONT $web
wait_for 20 eval '[ -z "$(save_problem)" ]' || fail "the page still says: $(save_problem)"

echo "full disk journey: SIGTERM while the disk is still full"
open_today
fill_disk
add_event_typed FullTERM
wait_for 20 not_saved_shown || fail "the page did not say \"Not saved\" for FullTERM"
kill -TERM "$pid"
timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the program"
code=0
wait "$pid" || code=$?
pid=
echo "full disk journey: SIGTERM with FullTERM unsaved: exit code $code; stderr: $(grep 'not saved' "$log" | tail -n 1)"
[ "$code" -ne 0 ] || fail "SIGTERM with FullTERM unsaved ended the program with exit code 0"
grep -q 'added "FullTERM"' "$log" || fail "stderr did not name FullTERM as added and not saved"
! file_holds FullTERM || fail "the file was written on a full disk"
free_disk
# The page's own storage lies on the full disk too: started without it, the
# next start has only what the program kept in the runtime folder.
rm -rf "$(dirname "$state_file")/webview"
start_in_own_group
page_up
within 30 page_lists Kept Golf Tennis Solo FullTERM || fail "the next start does not list FullTERM: $(page_listed)"
wait_for 20 file_holds Kept Golf Tennis Solo FullTERM || fail "the next start did not write FullTERM: $(cat "$state_file")"
page_true main 'const list = await window.__NORVEL__.invoke("get_personal_events"); return !list.rescued' ||
  fail "FullTERM is offered though the file is the one it was made on"
wait_for 20 eval '[ -z "$(find "$XDG_RUNTIME_DIR/com.norvel.app" -name "unsaved-*.json")" ]' ||
  fail "the kept file stays once its change is written"
kill_group
echo "full disk journey: all checks passed"
