#!/usr/bin/env bash
# The question of a Quit with something unsaved tells every change at risk,
# says "lost" where a quit could not keep them, and goes once a save lands.
# "Alpha" and "خرید نان" are stored; the program runs with its icon in the
# tray (trayer) and its data folder on a disk that is then filled. With
# real clicks the user deletes "خرید نان" in today's panel and switches the
# theme with the header's button; the page says "Not saved".
#
# The tray's Quit asks: the deletion of "خرید نان" and the change to the
# theme are named, and a quit would keep them until the next start (the
# runtime folder has room). "Keep Norvel open". The runtime folder's place
# of the program is then a small disk of its own, filled: the next Quit
# says they are lost. "Keep Norvel open", and Quit once more: while the
# question shows, space is freed on the data disk; the page's asking saves
# the changes, the question goes by itself and the program ends with exit
# code 0, its file holding the changes. The question is read through the
# desktop's accessibility bus (quit_question.bash); a screenshot of the
# "lost" one is kept in e2e-screenshots/quit_question_lost.png for a person
# to look at.
#
# Where no disk can be mounted (not root, or no mount namespace), saves
# fail with a folder where the program writes its temporary file, and the
# runtime folder keeps nothing with a folder where the kept file goes.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 240 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "quit every change journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
kept_folder="$XDG_RUNTIME_DIR/com.norvel.app"
e2e_failure_details() {
  tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo
  norvel_windows; question || true; df -h "$kept_folder" || true
}
# The program's group first: its socket and files hold the disks.
quit_cleanup() {
  if [ -n "$pid" ]; then kill -9 -- "-$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; fi
  if [ -n "${NORVEL_E2E_OWN_MOUNTS:-}" ]; then umount "$kept_folder" 2>/dev/null || umount -l "$kept_folder" 2>/dev/null || true; fi
  e2e_cleanup_mounts
}
trap quit_cleanup EXIT

failing_data_disk
mkdir -p "$(dirname "$state_file")" "$kept_folder"
chmod 700 "$kept_folder"
# fill_runtime: the runtime folder's place of the program has no room left
# for what a quit keeps.
if [ -n "${NORVEL_E2E_OWN_MOUNTS:-}" ] && mount -t tmpfs -o size=256k,mode=0700 tmpfs "$kept_folder"; then
  runtime="a small disk"
  fill_runtime() { dd if=/dev/zero of="$kept_folder/filler" bs=4k status=none 2>/dev/null || true; }
else
  runtime="a folder in the kept file's place"
  fill_runtime() { mkdir -p "$kept_folder/unsaved-$(stat -c '%d-%i' "$(dirname "$state_file")").json/in-the-way"; }
fi
echo "quit every change journey: the data folder on $disk, the runtime folder filled with $runtime"
source "$(dirname "$0")/quit_question.bash"

row_button() { echo "all('[data-testid=day-panel] [data-testid=personal-occurrence]').find((row) => row.dataset.id === '$1')?.querySelectorAll('button')[$2]"; }
theme_button='document.querySelector("header button[aria-label=\"Switch theme\"]")'
dark() { page_true main 'return document.documentElement.classList.contains("dark")'; }
not_saved_shown() { [[ "$(save_problem)" == notSaved:* ]]; }
bread="خرید نان"
isolated_bread="“"$'\u2068'"$bread"$'\u2069'"”"
# ask_quit: the tray's Quit, and its question's detail in `detail`.
ask_quit() {
  click_tray_quit
  wait_for 20 question_shown || fail "Quit with changes unsaved asked nothing$(running && echo ' (the program still runs)' || echo ': the program ended')"
  detail=$(asked_part detail)
  echo "quit every change journey: asked: $detail"
}
keep_open() {
  answer "Keep Norvel open"
  wait_for 20 question_gone || fail "the question stayed after its answer"
  running || fail "keeping Norvel open ended it"
}

printf '{"personal":[%s,%s]}' "$(event alpha Alpha)" "$(event bread "$bread")" >"$state_file"
start_tray_host
start_in_own_group
page_up
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"
wait_for 10 eval '! dark' || fail "the page starts dark"
open_today
within 30 page_lists Alpha "$bread" || fail "the stored events are not listed: $(page_listed)"

echo "quit every change journey: $bread deleted and the theme switched while nothing can be saved"
fill_disk
click_on "Delete of $bread" "$(row_button bread 1)"
within 30 eval '! page_lists "$bread"' || fail "$bread is still listed: $(page_listed)"
click_on "the theme button" "$theme_button"
wait_for 10 dark || fail "the click did not make the page dark"
wait_for 20 not_saved_shown || fail "the page did not say \"Not saved\": \"$(save_problem)\""
file_holds "$bread" || fail "the file was written"

echo "quit every change journey: the question names the deletion and the theme"
ask_quit
[[ "$detail" == *"The deletion of your event $isolated_bread is not saved"* ]] ||
  fail "the question does not name the deletion of $bread: $detail"
[[ "$detail" == *"Your change to the theme is not saved"* ]] || fail "the question does not name the theme: $detail"
[[ "$detail" == *"If it quits now, it keeps them until its next start"* ]] ||
  fail "the question does not say that a quit keeps them, with room for them: $detail"
[ -z "$(find "$kept_folder" -name 'unsaved-*' 2>/dev/null)" ] || fail "asking wrote a kept file: $(ls -la "$kept_folder")"
keep_open

echo "quit every change journey: with the runtime folder full, the question says they are lost"
fill_runtime
ask_quit
screenshot "$shots/quit_question_lost.png"
[[ "$detail" == *"If it quits now, they are lost."* ]] ||
  fail "with no room to keep them the question does not say they are lost: $detail"
[[ "$detail" != *"keeps them"* ]] || fail "with no room to keep them the question promises to keep them: $detail"
keep_open

echo "quit every change journey: space freed while the question shows: it goes, and the quit ends with 0"
ask_quit
free_disk
timeout 300 tail --pid="$pid" -f /dev/null ||
  fail "a save landed but the question stays$(question_shown && echo ": $(asked_part detail)")"
code=0
wait "$pid" || code=$?
pid=
echo "quit every change journey: the program ended with exit code $code"
[ "$code" -eq 0 ] || fail "the quit ended with exit code $code once everything was saved"
! grep -q 'Norvel ends without saving' "$log" || fail "the end said something was not saved: $(grep 'Norvel ends without saving' "$log")"
file_holds Alpha && ! file_holds "$bread" || fail "the file does not hold the deletion: $(cat "$state_file")"
grep -q '"widget_theme":"dark"' "$state_file" || fail "the file does not hold the theme: $(cat "$state_file")"
echo "quit every change journey: all checks passed"
