#!/usr/bin/env bash
# What the user changes while the disk is full lands on disk: the data
# folder is a small tmpfs of its own (in a private mount namespace), with
# Alpha, Bravo and Charlie stored. The disk is filled to its last byte; then,
# with real input (xdotool), Delta is added, Bravo renamed BravoEdited and
# Charlie deleted. Each save lands in the room the program keeps on the disk
# for this, and the page says so (not "Not saved"). SIGTERM, as a log-out
# sends it; the runtime folder emptied, as a log-out does, and the web
# view's storage removed: nothing but the data folder is left. Started with
# space again, the list holds Delta and BravoEdited and lacks Charlie, and
# the room kept is whole again. The same once more with the disk still full
# at the start: the page lists the changes and says the disk is full, the
# tray pop-over too, and in Persian as well; the lines go once space
# returns. Screenshots of the lines are kept in e2e-screenshots/
# (journey_full_disk_reserve_*.png) for a person to look at.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 300 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "full disk reserve journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; ls -la "$(dirname "$state_file")"; df -h "$XDG_DATA_HOME"; }
trap e2e_cleanup_mounts EXIT
reserve_data_disk
mkdir -p "$(dirname "$state_file")"
printf '{"personal":[%s,%s,%s]}' "$(event alpha Alpha)" "$(event bravo Bravo)" "$(event charlie Charlie)" >"$state_file"

rows='[data-testid=day-panel] [data-testid=personal-occurrence]'
# The titles in today's panel, in order of title.
panel_titles() {
  page_value main "return all('$rows').map((row) => row.querySelector('p').textContent.trim()).sort().join(',')"
}

# changes_on_full_disk ADDED ID TITLE DELETED: with the disk full, an add,
# an edit and a delete made with real input; the page's word on them, then
# SIGTERM as a log-out sends it, and the runtime folder and the web view's
# storage gone. Gives the exit code in `code` and what the page said in `said`.
changes_on_full_disk() {
  open_today
  fill_disk
  add_event_typed "$1"
  page_wait 10 main "return all('$rows').some((row) => row.textContent.includes('$1'))" || fail "$1 is not listed"
  edit_title_typed "$2" "$3"
  delete_typed "$4"
  wait_for 20 eval '[ -n "$(save_problem)" ]' || true
  said=$(save_problem)
  echo "full disk reserve journey: with the disk full the page says: $said"
  kill -TERM "$pid"
  timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the program"
  code=0
  wait "$pid" || code=$?
  pid=
  # A log-out empties the runtime folder; the page's storage lay on the full disk.
  find "$XDG_RUNTIME_DIR" -mindepth 1 -delete
  rm -rf "$webview"
}

start_tray_host
start_in_own_group
page_up
open_today
[ "$(panel_titles)" = "Alpha,Bravo,Charlie" ] || fail "the stored events are not listed: $(panel_titles)"

echo "full disk reserve journey: the disk full, then a start with space"
changes_on_full_disk Delta bravo BravoEdited charlie
free_disk
start_in_own_group
page_up
open_today
want="Alpha,BravoEdited,Delta"
within 30 eval '[ "$(panel_titles)" = "$want" ]' || fail "after a restart with space the list is \"$(panel_titles)\", not \"$want\""
[ "$code" -eq 0 ] || fail "SIGTERM with everything saved ended the program with exit code $code"
[[ "$said" == reserveUsed:*"The disk is full."* ]] || fail "with the disk full the page said \"$said\", not that the room kept was used"
wait_for 20 reserve_whole || fail "the room kept was not made again: $(ls -l "$reserve" 2>&1)"
[ -z "$(save_problem)" ] || fail "with space the page says: $(save_problem)"

echo "full disk reserve journey: the disk full, then a start with the disk still full"
delta=$(page_value main "return all('$rows').find((row) => row.querySelector('p').textContent.trim() === 'Delta').dataset.id")
changes_on_full_disk Echo "$delta" DeltaEdited alpha
# Removing the web view's storage gave room back: the disk is filled again.
fill_disk
start_in_own_group
page_up
open_today
want="BravoEdited,DeltaEdited,Echo"
within 30 eval '[ "$(panel_titles)" = "$want" ]' || fail "after a restart on the full disk the list is \"$(panel_titles)\", not \"$want\""
[ "$code" -eq 0 ] || fail "SIGTERM with everything saved ended the program with exit code $code"
[[ "$said" == reserveUsed:*"The disk is full."* ]] || fail "with the disk full the page said \"$said\", not that the room kept was used"
wait_for 20 reserve_said || fail "started on the full disk, the page says \"$(save_problem)\", not that the room kept was used"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
window=$(main_window)
screenshot "$shots/journey_full_disk_reserve_en.png" "$window"

tray_line='document.querySelector("[data-testid=tray] [data-testid=save-problem]")'
tray_says() { page_value tray "const line = $tray_line; return visible(line) ? line.dataset.kind + ': ' + said(line) : ''"; }
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"
click_tray_icon 1
wait_for 20 popover_shown || fail "a click on the icon did not show the pop-over"
page_wait 60 tray "return document.documentElement.hasAttribute('data-hydrated') && visible($tray_line)" ||
  fail "the pop-over does not say that the room kept was used: $(tray_says)"
[ "$(tray_says)" = "reserveUsed: The disk is full: Norvel saved your events in the room it keeps for this." ] ||
  fail "the pop-over says: $(tray_says)"
screenshot "$shots/journey_full_disk_reserve_tray.png"

page_in_persian
open_today
wait_for 20 eval '[[ "$(save_problem)" == "reserveUsed: دیسک پر است. نورول تغییرات شما را"* ]]' ||
  fail "in Persian the page says: $(save_problem)"
screenshot "$shots/journey_full_disk_reserve_fa.png" "$window"

free_disk
wait_for 60 eval '[ -z "$(save_problem)" ]' || fail "space returned, and the page still says: $(save_problem)"
page_wait 30 tray "return !$tray_line" || fail "space returned, and the pop-over still says: $(tray_says)"
reserve_whole || fail "the room kept was not made again: $(ls -l "$reserve" 2>&1)"
kill_group
echo "full disk reserve journey: all checks passed"
