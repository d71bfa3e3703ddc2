#!/usr/bin/env bash
# Every change the user made survives a stop while the program cannot
# write its file. "Alpha", "Bravo" and "Charlie" are stored; a folder then
# stands where the program writes its file first (a fault no free space
# mends), and with real input the user adds "Delta", edits "Bravo" to
# "BravoEdited" and deletes "Charlie"; the page says "Not saved"; SIGTERM,
# as a log-out sends. The program ends with a failure, naming on stderr
# each change (added, changed, deleted) and where it is kept, and that a
# log-out empties that place.
#
# Then the next start, without the web view's storage (which lay on that
# disk) and while saving still fails: the file is still the one the changes
# were made on, so they are made again, with no question: the list holds
# Delta and BravoEdited and lacks Charlie, the page says "Not saved", and
# the kept file stays. Once saving works the program writes them itself,
# and the kept file is gone.
#
# Once more, but another program writes the state file before that start
# (it adds "Echo"): the changes are not applied over it unasked but offered,
# in English and, after a switch of language, in Persian; "Apply" (a real
# click) writes them beside Echo, and the kept file is gone. Screenshots of
# the offer (English at 1280 px, Persian at 1280 and 380 px) are kept in
# e2e-screenshots/ (stop_changes_offer_<language>_<width>.png) for a person
# to look at.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 300 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "stop changes journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
trap e2e_cleanup_group EXIT
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
# shot LANGUAGE WIDTH: the main window WIDTH x 720 px at the screen's top left, kept as a PNG.
shot() {
  local window
  window=$(main_window) || fail "no main window"
  xdotool windowmove "$window" 0 0 windowsize "$window" "$2" 720
  page_wait 20 main "await painted(); return document.documentElement.clientWidth === $2" || fail "the window did not take $2 px"
  screenshot "$shots/stop_changes_offer_$1_$2.png" "$window"
}
kept_folder="$XDG_RUNTIME_DIR/com.norvel.app"
e2e_failure_details() { stop_failure_details; }

stored_three() {
  rm -rf "$(dirname "$state_file")"
  mkdir -p "$(dirname "$state_file")"
  printf '{"personal":[%s,%s,%s]}' "$(event alpha Alpha)" "$(event bravo Bravo)" "$(event charlie Charlie)" >"$state_file"
}
not_saved_shown() { [[ "$(save_problem)" == notSaved:* ]]; }

# The three changes with real input while no save can land, then SIGTERM.
changes_then_stop() {
  stored_three
  start_in_own_group
  page_up
  open_today
  within 30 listed_exactly Alpha Bravo Charlie || fail "the stored events are not listed: $(page_listed)"
  mkdir -p "$temp_file/in-the-way"
  add_event_typed Delta
  wait_for 20 not_saved_shown || fail "the page did not say \"Not saved\": \"$(save_problem)\""
  click_on "Edit of Bravo" "$(row_button bravo 0)"
  page_wait 10 main "return visible($personal_title_field) && $personal_title_field.value === 'Bravo'" ||
    fail "the form did not open on Bravo"
  click_on "the title field" "$personal_title_field"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 15 BravoEdited
  page_wait 10 main "return $personal_title_field.value === 'BravoEdited'" || fail "the title field did not take BravoEdited"
  click_on "Save" 'byText("[data-testid=personal-form] button", "Save")'
  within 30 listed_exactly Alpha BravoEdited Charlie Delta || fail "the edit is not listed: $(page_listed)"
  click_on "Delete of Charlie" "$(row_button charlie 1)"
  within 30 listed_exactly Alpha BravoEdited Delta || fail "Charlie is still listed: $(page_listed)"
  file_holds Alpha Bravo Charlie && file_lacks Delta || fail "the file was written"
  kill -TERM "$pid"
  timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the program"
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -ne 0 ] || fail "SIGTERM with changes unsaved ended the program with exit code 0"
  said=$(grep 'Norvel ends without saving' "$log" | tail -n 1)
  echo "stop changes journey: stderr: $said"
  [ "$(kept_files | wc -l)" -eq 1 ] || fail "no kept file in $kept_folder"
  [ "$(stat -c %a "$(kept_files)")" = 600 ] || fail "the kept file is not private"
  # The web view's storage is gone with what it held.
  rm -rf "$webview"
}

echo "stop changes journey: the next start finds the file the changes were made on, and still cannot save"
changes_then_stop
start_in_own_group
page_up
within 30 listed_exactly Alpha BravoEdited Delta || fail "the next start does not list the changes made: $(page_listed)"
page_true main 'return !document.querySelector("[data-testid=rescued-changes], [data-testid=offered-events]")' ||
  fail "the changes were offered though the file is the one they were made on"
wait_for 20 not_saved_shown || fail "the page does not say \"Not saved\": \"$(save_problem)\""
[ -n "$(kept_files)" ] || fail "the kept file is gone though its changes are not written"
file_holds Charlie || fail "the file was written"
echo "stop changes journey: saving works again"
rm -rf "$temp_file"
wait_for 20 eval 'file_holds Alpha BravoEdited Delta && file_lacks Charlie && file_lacks Bravo' ||
  fail "the changes were not written: $(cat "$state_file")"
wait_for 20 eval '[ -z "$(kept_files)" ]' || fail "the kept file stays: $(kept_files)"
for change in 'added "Delta"' 'changed "BravoEdited"' 'deleted "Charlie"' "$kept_folder/unsaved-" 'log-out'; do
  [[ "$said" == *"$change"* ]] || fail "the stop's stderr did not say $change: $said"
done
kill_group

echo "stop changes journey: another program wrote the file before the next start"
changes_then_stop
rm -rf "$temp_file"
printf '{"personal":[%s,%s,%s,%s]}' "$(event alpha Alpha)" "$(event bravo Bravo)" "$(event charlie Charlie)" \
  "$(event echo Echo)" >"$state_file.new"
mv "$state_file.new" "$state_file"
start_in_own_group
page_up
within 30 listed_exactly Alpha Bravo Charlie Echo || fail "the next start does not list the file's events: $(page_listed)"
offer='document.querySelector("[data-testid=rescued-changes]")'
page_wait 30 main "const text = said($offer); return visible($offer) && ['Delta', 'BravoEdited', 'Charlie'].every((t) => text.includes(t))" ||
  fail "the changes are not offered: $(page_do main "return said($offer)")"
echo "stop changes journey: offered: $(page_value main "return said($offer)")"
shot en 1280
page_in_persian
page_wait 30 main "const text = said($offer); return visible($offer) && text.includes('افزوده') && text.includes('ویرایش') && text.includes('حذف')
  && ['Delta', 'BravoEdited', 'Charlie'].every((t) => text.includes(t))" ||
  fail "the offer is not in Persian: $(page_do main "return said($offer)")"
echo "stop changes journey: offered in Persian: $(page_value main "return said($offer)")"
shot fa 1280
shot fa 380
click_on "Apply" 'document.querySelector("[data-testid=apply-rescued]")'
wait_for 20 eval 'file_holds Alpha BravoEdited Delta Echo && file_lacks Charlie && file_lacks Bravo' ||
  fail "the offered changes were not written: $(cat "$state_file")"
within 30 listed_exactly Alpha BravoEdited Delta Echo || fail "the page does not list the applied changes: $(page_listed)"
wait_for 20 eval '[ -z "$(kept_files)" ]' || fail "the kept file stays after the answer: $(kept_files)"
page_true main "return !$offer" || fail "the offer stays after the answer"
kill_group
echo "stop changes journey: all checks passed"
