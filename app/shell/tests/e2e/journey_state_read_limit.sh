#!/usr/bin/env bash
# A state file at the most Norvel reads back (68,157,440 bytes) that an
# older version wrote: every member the page's settings give it, but not
# the page's own settings record ("page_settings"), which the page sends at
# each start. The user deletes an event with a real click: the deletion is
# written, the page says nothing is unsaved, stderr says what the file is
# written without, and after a restart the event is still gone.
#
# The file is made from the one a first run writes, so that its settings
# are the page's own: the record the page sends is the only thing it adds.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 300 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "state read limit journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
data=$(dirname "$state_file")
e2e_failure_details() { tail -n 30 "$log"; echo "data folder:"; ls -la "$data"; }
trap e2e_cleanup_group EXIT
file_lacks() { ! grep -qs "\"title\":\"$1\"" "$state_file"; }

# A first run: the page takes the three events and pushes its settings.
mkdir -p "$data"
printf '{"personal":[%s,%s,%s],"personal_deleted":["gone"]}' \
  "$(event alpha Alpha)" "$(event bravo Bravo)" "$(event charlie Charlie)" >"$state_file"
start_in_own_group
page_up
within 60 page_lists Alpha Bravo Charlie || fail "the page does not list the file's events: \"$(page_listed)\""
within 60 grep -qs '"page_settings"' "$state_file" || fail "the page's settings were not written"
kill -TERM "$pid"
wait "$pid" || true
kill_group

# The file as the older version left it, at the read limit.
pad_state_file 68157440 page_settings
start_in_own_group
page_up
open_today
within 60 page_lists Alpha Bravo Charlie || fail "the page does not list the file's events: \"$(page_listed)\""
click_on "Delete of Bravo" "$(row_button bravo 1)"
page_wait 10 main "return !($(row_button bravo 1))" || fail "Delete did not delete Bravo"
within 120 file_lacks Bravo ||
  fail "the deletion of Bravo was not written; the page says \"$(save_problem)\"; stderr: $(grep -m1 'not saved' "$log")"
file_holds Alpha Charlie || fail "the file lost an event: $(head -c 600 "$state_file")"
grep -q '"newer":"xxxxxxxx' "$state_file" || fail "the other version's member was not kept"
[ "$(stat -c %s "$state_file")" -le 68157440 ] || fail "the file is larger than Norvel reads back"
wait_for 20 eval '[ -z "$(save_problem)" ]' || fail "the page says: $(save_problem)"
said=$(grep -m1 'is written without' "$log") || fail "stderr does not say what the file is written without"
echo "state read limit journey: $said"
echo "state read limit journey: the file takes $(stat -c %s "$state_file") bytes"
kill_group

start_in_own_group
page_up
open_today
within 60 page_lists Alpha Charlie || fail "an event was lost after the restart: \"$(page_listed)\""
page_do_true main 'return !all("[data-testid=personal-occurrence]").some((row) => row.textContent.includes("Bravo"))' ||
  fail "Bravo is back after the restart: \"$(page_listed)\""
kill_group
echo "state read limit journey: all checks passed"
