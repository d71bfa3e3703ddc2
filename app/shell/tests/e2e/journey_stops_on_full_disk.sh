#!/usr/bin/env bash
# Stop after stop on a disk that stays full loses no change. The data folder
# holds Alpha, Bravo and Charlie on a disk that is full before the start
# (a small tmpfs in a private mount namespace, filled with the room the
# program keeps there taken too; where none can be mounted, a folder in the
# temporary file's place), so that no save can land. With real input Golf
# is added, Bravo renamed BravoEdited and Charlie deleted; SIGTERM, as a
# log-out sends: the program ends with a failure and keeps the changes in
# the runtime folder. The next start, the disk still full and the web
# view's storage gone, lists them; Hotel is added, and SIGTERM again: the
# end names and keeps every change not written, the first run's and its
# own. Space returns, and the start after writes them all: the list and
# the file hold Alpha, BravoEdited, Golf and Hotel, and the kept file is
# gone.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 300 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "stops on full disk journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { stop_failure_details; }
trap e2e_cleanup_mounts EXIT

failing_data_disk
echo "stops on full disk journey: the data folder on $disk"
mkdir -p "$(dirname "$state_file")"
printf '{"personal":[%s,%s,%s]}' "$(event alpha Alpha)" "$(event bravo Bravo)" "$(event charlie Charlie)" >"$state_file"

# stopped_on_full_disk CHANGE...: SIGTERM ends the program with a failure,
# naming each CHANGE on stderr, and one private kept file is left.
stopped_on_full_disk() {
  stop_with_sigterm
  echo "stops on full disk journey: stderr: $said"
  [ "$code" -ne 0 ] || fail "SIGTERM with changes unsaved ended the program with exit code 0"
  local change
  for change in "$@"; do [[ "$said" == *"$change"* ]] || fail "the stop's stderr did not name $change: $said"; done
  [ "$(kept_files | wc -l)" -eq 1 ] || fail "no kept file: $(ls -la "$XDG_RUNTIME_DIR/com.norvel.app" 2>&1)"
  [ "$(stat -c %a "$(kept_files)")" = 600 ] || fail "the kept file is not private"
  # The web view's storage is gone with what it held; that frees room, so the disk is filled again.
  rm -rf "$webview"
  fill_disk
}

fill_disk
echo "stops on full disk journey: the first run, the disk full from its start"
start_on_today
within 30 listed_exactly Alpha Bravo Charlie || fail "the stored events are not listed: $(page_listed)"
add_event_typed Golf
within 30 listed_exactly Alpha Bravo Charlie Golf || fail "Golf is not listed: $(page_listed)"
edit_title_typed bravo BravoEdited
delete_typed charlie
within 30 listed_exactly Alpha BravoEdited Golf || fail "the changes are not listed: $(page_listed)"
file_holds Alpha Bravo Charlie && file_lacks Golf || fail "the file was written on a full disk"
stopped_on_full_disk 'added "Golf"' 'changed "BravoEdited"' 'deleted "Charlie"'

echo "stops on full disk journey: the second run, the disk still full"
start_on_today
within 30 listed_exactly Alpha BravoEdited Golf || fail "the second start does not list the changes: $(page_listed)"
add_event_typed Hotel
within 30 listed_exactly Alpha BravoEdited Golf Hotel || fail "Hotel is not listed: $(page_listed)"
stopped_on_full_disk 'added "Golf", "Hotel"' 'changed "BravoEdited"' 'deleted "Charlie"'

echo "stops on full disk journey: space returns"
free_disk
start_on_today
within 30 listed_exactly Alpha BravoEdited Golf Hotel || fail "with space the list is not every change of both runs: $(page_listed)"
wait_for 20 eval 'file_holds Alpha BravoEdited Golf Hotel && file_lacks Bravo && file_lacks Charlie' ||
  fail "the changes were not written: $(cat "$state_file")"
wait_for 20 eval '[ -z "$(kept_files)" ]' || fail "the kept file stays once its changes are written: $(kept_files)"
kill_group
echo "stops on full disk journey: all checks passed"
