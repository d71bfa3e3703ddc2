#!/usr/bin/env bash
# The shell's "shell-state.json" is the one copy of record of the personal
# events; no page that loads, whatever its storage holds, takes anything
# from it. Local time 2027-02-11 10:00; events due today are listed on the
# Today page and in today's panel.
#  1. A file whose two events share the id "dup" ("Alpha", which also has a
#     member "colour" this version does not know, and "Beta") and that has
#     an unknown member "future": the page starts and lists both; after an
#     event is added, the file has two ids and still "colour" and "future".
#  2. Storage holding [{"id":"x"}] (another version's shape): a reload
#     keeps the shell's events, and the text is kept aside.
#  3. A full web storage (the page's "nv-personal-events" cannot be
#     written): an event added is saved by the shell and the page says
#     that its storage refused it; the tray pop-over, loaded and reloaded,
#     leaves the shell's list whole; after a restart the event is there.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 220 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "personal record journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; echo "page lists: $(page_listed)"; }
trap e2e_cleanup_group EXIT

mkdir -p "$(dirname "$state_file")"
event() {  # event ID TITLE CALENDAR MONTH DAY YEAR REPEAT [EXTRA]
  printf '{"id":"%s","title":"%s","calendar":"%s","month":%s,"day":%s,"year":%s,"repeat":"%s","remind":false,"remindTime":"09:00"%s}' "$@"
}
# NORVEL_E2E_PART=N runs part N alone (to see each fail on its own); the
# later parts then start from the file that part 1 leaves. NORVEL_E2E_SECOND_ID
# gives "Beta" an id of its own (to see the unknown members alone).
only=${NORVEL_E2E_PART:-}
part() { [ -z "$only" ] || [ "$only" = "$1" ]; }
if part 1; then
  printf '{"personal":[%s,%s],"channel":null,"future":{"sync":true}}' \
    "$(event dup Alpha gregorian 2 11 2027 once ',"colour":"teal"')" \
    "$(event "${NORVEL_E2E_SECOND_ID:-dup}" Beta jalali 11 22 1380 yearly)" >"$state_file"
else
  printf '{"personal":[%s,%s,%s]}' "$(event a Alpha gregorian 2 11 2027 once)" \
    "$(event b Beta jalali 11 22 1380 yearly)" "$(event k K0 gregorian 2 11 2027 once)" >"$state_file"
fi

started=$SECONDS
start_tray_host
start_in_own_group
page_up
if part 1; then
echo "personal record journey: two events with one id and unknown members"
within 30 page_lists Alpha Beta || fail "the page does not list both events that share an id: $(page_listed)"
open_today
add_event K0
wait_for 20 file_holds K0 || fail "the shell did not save K0"
[ "$(grep -o '"id":"dup"' "$state_file" | wc -l)" -eq 1 ] || fail "the file still has two events of the id \"dup\""
grep -q '"remindTime":"09:00","colour":"teal"}' "$state_file" || fail "the event's unknown member was dropped"
grep -q '"future":{"sync":true}' "$state_file" || fail "the file's unknown member was dropped"
fi

if part 2; then

echo "personal record journey: a stored list of another version's shape"
page_do_true main 'localStorage.setItem("nv-personal-events", "[{\"id\":\"x\"}]"); window.beforeReload = true;
  setTimeout(() => location.reload(), 0); return true' || fail "storage could not be set"
page_wait 90 main 'return !window.beforeReload && document.documentElement.hasAttribute("data-hydrated")' ||
  fail "the page did not come back"
within 30 page_lists Alpha Beta K0 || fail "the reloaded page lost the shell's events: $(page_listed)"
file_holds Alpha Beta K0 || fail "the reloaded page wrote over the shell's events"
page_true main 'return localStorage.getItem("nv-personal-events-unreadable") === "[{\"id\":\"x\"}]"' ||
  fail "the unusable stored list was not kept aside"
fi

if part 3; then

echo "personal record journey: a full web storage, the pop-over, a restart"
page_do_true main 'let n = 0;
  for (let size = 1 << 22; size >= 1; size = Math.floor(size / 2)) {
    for (;;) { try { localStorage.setItem("filler-" + n, "x".repeat(size)); n++; } catch { break; } }
  }
  return n > 0' || fail "the storage could not be filled"
open_today
add_event Q1
wait_for 20 file_holds Q1 || fail "the shell did not save Q1"
page_true main 'return !(localStorage.getItem("nv-personal-events") ?? "").includes("Q1")' ||
  fail "the storage was not full after all"

popover_shown() { norvel_windows | awk '$3 == 320 && $4 == 500' | grep -q .; }
click_tray_icon 1
wait_for 20 popover_shown || fail "a click on the icon did not show the pop-over"
page_wait 60 tray 'return document.documentElement.hasAttribute("data-hydrated")' || fail "the pop-over's page did not load"
page_do_true tray 'window.beforeReload = true; setTimeout(() => location.reload(), 0); return true' || fail "no pop-over page"
page_wait 60 tray 'return !window.beforeReload && document.documentElement.hasAttribute("data-hydrated")' ||
  fail "the pop-over's page did not load again"
# Asked after the pop-over's loads, so answered after anything they sent.
page_do_true tray 'return JSON.stringify(await window.__NORVEL__.invoke("get_personal_events")).includes("\"Q1\"")' ||
  fail "the pop-over's load dropped Q1 from the shell's list: $(cat "$state_file")"
file_holds Alpha Beta K0 Q1 || fail "the pop-over's load shrank the file"
wait_for 10 eval '[[ "$(save_problem)" == storageFull:* ]]' || fail "the page did not say that its storage refused the list: \"$(save_problem)\""

kill_group
start_in_own_group
page_up
within 30 page_lists Alpha Beta K0 Q1 || fail "Q1 did not survive the restart: $(page_listed)"
wait_for 10 eval '[[ "$(save_problem)" == storageFull:* ]]' || fail "the restarted page did not say that its storage is full"
fi
kill_group
echo "personal record journey: all checks passed in $((SECONDS - started)) s"
