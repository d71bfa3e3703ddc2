#!/usr/bin/env bash
# A kill right after a save keeps the event: twenty times, an event is
# added on today's panel and, as soon as "shell-state.json" holds it, the
# program's whole process group is killed (as a power cut, an
# out-of-memory kill or a log-out does), before the page's own storage can
# reach the disk; started again, the page lists the event and the file
# still holds every event added so far.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 470 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "kill after save journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; echo "state:"; cat "$state_file"; echo; echo "page lists: $(page_listed)"; }
trap e2e_cleanup_group EXIT

mkdir -p "$(dirname "$state_file")"
printf '{"personal":[{"id":"first","title":"K0","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"}]}' >"$state_file"
start_in_own_group
page_up
started=$SECONDS
kills=${NORVEL_E2E_KILLS:-20}
for n in $(seq 1 "$kills"); do
  t0=$(date +%s%N)
  add_event_today "K$n"
  t1=$(date +%s%N)
  wait_for 20 file_holds "K$n" || fail "the shell did not save K$n"
  t2=$(date +%s%N)
  kill_group
  start_in_own_group
  # The page up, and what it lists once its list is in (the Today page).
  within 60 page_lists "K$n" || fail "K$n was lost after the kill $n: $(page_listed)"
  echo "K$n: add $(( (t1 - t0) / 1000000 )) ms, saved $(( (t2 - t1) / 1000000 )) ms, back $(( ($(date +%s%N) - t2) / 1000000 )) ms"
done
file_holds $(seq -f 'K%g' 0 "$kills") || fail "the file lost events"
echo "kill after save journey: $kills kills in $((SECONDS - started)) s"
kill_group
echo "kill after save journey: all checks passed"
