#!/usr/bin/env bash
# A FIFO where "shell-state.json" should be, at start and again while the
# program runs. At start: the page comes up, stderr and the page's notice
# say the file was kept aside (the kept copy is the FIFO itself), and an
# event added then is saved in a regular file. While running: the file is
# replaced by a FIFO, and the next event's save keeps the FIFO aside, says
# so and lands, with every event, and the page says nothing is unsaved.
# After a restart the page lists both events. Nothing ever waits on the FIFO
# (a blocking open waits for a writer that never comes). Then a 2 GB sparse
# file stands at the path at start: it is kept aside as too large without
# being read (the program's peak memory stays far below it), the page
# names it, and an event added then is saved.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 240 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "state file FIFO journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
data=$(dirname "$state_file")
e2e_failure_details() { tail -n 30 "$log"; echo "data folder:"; ls -la "$data"; }
trap e2e_cleanup_group EXIT

# kept_fifos: how many FIFOs were kept aside as "shell-state.json.unreadable-*".
kept_fifos() { find "$data" -maxdepth 1 -name 'shell-state.json.unreadable-*' -type p | wc -l; }
said_kept() { [ "$(grep -c 'shell-state.json could not be read (not a regular file but a FIFO); it is kept as shell-state.json.unreadable-' "$log")" -ge "$1" ]; }
regular_file() { [ -f "$state_file" ] && [ ! -p "$state_file" ]; }

echo "state file FIFO journey: a FIFO at the file's path at start"
mkdir -p "$data"
mkfifo "$state_file"
start_in_own_group
page_up
said_kept 1 || fail "stderr did not say that the FIFO was kept aside"
[ "$(kept_fifos)" -eq 1 ] || fail "the FIFO was not kept aside"
page_wait 20 main 'const notice = document.querySelector("[data-testid=kept-state-file]");
  return visible(notice) && notice.textContent.includes("kept as") && notice.textContent.includes("shell-state.json.unreadable-")' ||
  fail "the page does not name the kept file"
echo "state file FIFO journey: the page says: $(page_do main 'return document.querySelector("[data-testid=kept-state-file]").textContent.trim()')"
add_event_today One
wait_for 20 file_holds One || fail "One was not saved"
regular_file || fail "the state file is not a regular file"

echo "state file FIFO journey: a FIFO in the file's place while the program runs"
rm "$state_file"
mkfifo "$state_file"
add_event Two
wait_for 20 file_holds One Two || fail "the save of Two did not land: $(ls -la "$state_file")"
regular_file || fail "the state file is not a regular file"
said_kept 2 || fail "stderr did not say that the second FIFO was kept aside"
[ "$(kept_fifos)" -eq 2 ] || fail "the second FIFO was not kept aside"
wait_for 10 eval '[ -z "$(save_problem)" ]' || fail "the page says: $(save_problem)"

kill_group
start_in_own_group
page_up
within 30 page_lists One Two || fail "an event was lost after the restart: $(page_listed)"
kill_group

echo "state file FIFO journey: a 2 GB file at the file's path at start"
rm -f "$state_file"
truncate -s 2G "$state_file"  # sparse: no room on the disk
start_in_own_group
page_up
grep -q 'shell-state.json could not be read (too large: 2147483648 bytes' "$log" ||
  fail "stderr did not say that the 2 GB file was kept aside as too large"
[ ! -e "$state_file" ] || [ "$(stat -c %s "$state_file")" -lt 1000000 ] || fail "the 2 GB file is still at the file's path"
page_wait 20 main 'const notice = document.querySelector("[data-testid=kept-state-file]");
  return visible(notice) && notice.textContent.includes("shell-state.json.unreadable-")' ||
  fail "the page does not name the kept file"
add_event_today Three
wait_for 30 file_holds Three || fail "Three was not saved"
# The program's peak memory, far below the file's size: it never read it.
peak_kb=$(sed -nE 's/^VmHWM:\s+([0-9]+) kB/\1/p' "/proc/$pid/status")
echo "state file FIFO journey: peak memory with a 2 GB file at the path: $((peak_kb / 1024)) MB"
[ "$peak_kb" -lt $((512 * 1024)) ] || fail "the program's peak memory is $((peak_kb / 1024)) MB: it read the 2 GB file"
kill_group
echo "state file FIFO journey: all checks passed"
