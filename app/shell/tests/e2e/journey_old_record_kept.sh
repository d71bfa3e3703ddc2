#!/usr/bin/env bash
# An event of an older version's record ("calendar":"Gregorian", which the
# page would not write today but lists and lets the user edit) is kept
# through a stop as the user edited it, and costs no other change. The
# data folder holds Alpha and Legacy on a disk full before the start (as in
# journey_stops_on_full_disk.sh); with real input Legacy is renamed
# LegacyEdited and Golf added; SIGTERM keeps both in the runtime folder.
# Space returns, the web view's storage is gone, and the next start makes
# both changes and writes them: the list and the file hold Alpha,
# LegacyEdited (its calendar as it was) and Golf, nothing is refused, and
# the kept file is gone.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 240 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "old record kept journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { stop_failure_details; }
trap e2e_cleanup_mounts EXIT

failing_data_disk
echo "old record kept journey: the data folder on $disk"
mkdir -p "$(dirname "$state_file")"
legacy=$(event legacy Legacy | sed 's/"calendar":"gregorian"/"calendar":"Gregorian"/')
printf '{"personal":[%s,%s]}' "$(event alpha Alpha)" "$legacy" >"$state_file"

fill_disk
start_on_today
within 30 listed_exactly Alpha Legacy || fail "the stored events are not listed: $(page_listed)"
edit_title_typed legacy LegacyEdited
add_event_typed Golf
within 30 listed_exactly Alpha LegacyEdited Golf || fail "the changes are not listed: $(page_listed)"
stop_with_sigterm
echo "old record kept journey: stderr: $said"
[ "$code" -ne 0 ] || fail "SIGTERM with changes unsaved ended the program with exit code 0"
[[ "$said" == *'changed "LegacyEdited"'* && "$said" == *'added "Golf"'* ]] || fail "the stop did not name both changes: $said"
[ -n "$(kept_files)" ] || fail "no kept file"

echo "old record kept journey: a start with space"
rm -rf "$webview"
free_disk
start_on_today
within 30 listed_exactly Alpha LegacyEdited Golf || fail "the next start does not list both changes: $(page_listed)"
wait_for 20 eval 'file_holds Alpha LegacyEdited Golf && file_lacks Legacy' || fail "the changes were not written: $(cat "$state_file")"
grep -q '"id":"legacy","title":"LegacyEdited","calendar":"Gregorian"' "$state_file" ||
  fail "the edited record is not as the user left it: $(cat "$state_file")"
! grep -E 'is refused|are not read|read in part' "$log" || fail "the start refused part of what the stop kept"
wait_for 20 eval '[ -z "$(kept_files)" ]' || fail "the kept file stays once its changes are written: $(kept_files)"
kill_group
echo "old record kept journey: all checks passed"
