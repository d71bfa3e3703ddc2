#!/usr/bin/env bash
# An event deleted just before a crash is never offered back. The program's
# file holds Ann1, Ann2 and Ann3 on today (the local time is fixed) and the
# page has cached them in the web view's storage on disk. A real click on
# Ann1's Delete on the Today page, and as soon as the program's file lacks
# Ann1 the whole process group is killed (kill -9). WebKit writes its
# storage to disk when it gets to it, and a crash may come first: the web
# view's storage is then put back as it was on disk before the delete (the
# cache with Ann1, no word of the delete), which the kill alone leaves to
# chance. The program's file keeps Ann1's id as deleted, and the next start
# gives it in `deleted`: the page offers nothing back, lists Ann2 and Ann3,
# and Ann1 stays out of the page and the file.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 120 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "deleted before a crash journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; echo "page lists: $(page_listed)"; }
trap e2e_cleanup_group EXIT

file_lacks_ann1() { file_holds Ann2 Ann3 && ! file_holds Ann1; }
offer_shown() { page_do_true main 'return visible(document.querySelector("[data-testid=offered-events]"))'; }

mkdir -p "$(dirname "$state_file")"
printf '{"personal":[%s,%s,%s]}' "$(event ann1 Ann1)" "$(event ann2 Ann2)" "$(event ann3 Ann3)" >"$state_file"
start_in_own_group
page_up
within 30 page_lists Ann1 Ann2 Ann3 || fail "the page does not list the three events: $(page_listed)"
wait_for 30 on_disk Ann3 || fail "the web view did not write its cache of the list"
cp -a "$webview" "$work/webview-before-delete"

echo "deleted before a crash journey: Ann1 deleted with a real click, the program killed at once"
click_on "Ann1's Delete" 'all("main [data-testid=personal-occurrence]").find((row) => row.dataset.id === "ann1")
  ?.querySelectorAll("button")[1]'
wait_for 20 file_lacks_ann1 || fail "the delete did not reach the program's file"
kill_group
# The program keeps the deletion itself, in the same save as the list
# without Ann1: the next start knows Ann1 is deleted whatever the web view's
# storage holds.
grep -q '"personal_deleted":\["ann1"\]' "$state_file" || fail "the file does not keep Ann1's id as deleted: $(cat "$state_file")"
rm -rf "$webview"
cp -a "$work/webview-before-delete" "$webview"

echo "deleted before a crash journey: the next start"
start_in_own_group
page_up
within 30 page_lists Ann2 Ann3 || fail "the page does not list Ann2 and Ann3: $(page_listed)"
page_do_true main 'const list = await window.__NORVEL__.invoke("get_personal_events");
  return (list.deleted || []).includes("ann1") && !list.events.some((event) => event.id === "ann1")' ||
  fail "the next start does not give Ann1 as deleted: $(page_script main 'return JSON.stringify(await window.__NORVEL__.invoke("get_personal_events"))')"
# The offer comes with the list: a frame after it is in, it would show.
page_do_true main 'await painted(); return true' || fail "the page does not answer"
! offer_shown || fail "the deleted event is offered back: $(page_value main 'return document.querySelector("[data-testid=offered-events]").textContent')"
! page_lists Ann1 || fail "Ann1 is listed again: $(page_listed)"
file_lacks_ann1 || fail "the file has Ann1 again, or lost another event"
kill_group
echo "deleted before a crash journey: all checks passed"
