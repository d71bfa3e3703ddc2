#!/usr/bin/env bash
# A state file of exactly 64 MiB (one event, and a member of a newer
# version that takes the rest): the page lists the event, and an event added
# with real input is written beside it, the other member kept; the page
# says nothing is unsaved. After a restart both events are listed.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 240 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "state full size journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
data=$(dirname "$state_file")
e2e_failure_details() { tail -n 30 "$log"; echo "data folder:"; ls -la "$data"; }
trap e2e_cleanup_group EXIT

mkdir -p "$data"
printf '{"personal":[%s]}' "$(event big Alpha)" >"$state_file"
pad_state_file $((64 * 1024 * 1024))

start_in_own_group
page_up
within 60 page_lists Alpha || fail "the page does not list the file's event: \"$(page_listed)\""
open_today
add_event_typed Bravo
within 120 file_holds Alpha Bravo ||
  fail "Bravo was not written; the page says \"$(save_problem)\"; stderr: $(grep -m1 'not saved' "$log")"
grep -q '"newer":"xxxxxxxx' "$state_file" || fail "the newer version's member was not kept"
wait_for 20 eval '[ -z "$(save_problem)" ]' || fail "the page says: $(save_problem)"
echo "state full size journey: the file takes $(stat -c %s "$state_file") bytes"
kill_group

start_in_own_group
page_up
within 60 page_lists Alpha Bravo || fail "an event was lost after the restart: \"$(page_listed)\""
kill_group
echo "state full size journey: all checks passed"
