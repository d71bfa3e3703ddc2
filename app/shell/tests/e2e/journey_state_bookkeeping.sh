#!/usr/bin/env bash
# A state file whose list of deleted ids ("personal_deleted") is of the
# wrong type: a string, then a list with numbers among the ids. Only that
# member is left out: the page lists every event of the file, names the copy
# that keeps the file as it was (which still holds the wrong member), and
# an event added then with real input is saved beside the others. The
# notice in Persian at 380 px is kept as a screenshot for review.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 240 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "state bookkeeping journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
data=$(dirname "$state_file")
e2e_failure_details() { tail -n 30 "$log"; echo "data folder:"; ls -la "$data"; }
trap e2e_cleanup_group EXIT

kept_notice='document.querySelector("[data-testid=kept-state-file]")'
# The file named by the page's notice, relative to the data folder.
kept_named() {
  page_do main "const notice = $kept_notice; return visible(notice) ? notice.textContent : ''" |
    grep -oE 'shell-state\.json\.[a-z-]+[0-9T]+Z(-[0-9]+)?' | head -n1
}

mkdir -p "$data"
round=0
for deleted in '"abc"' '[1,2,"x"]'; do
  round=$((round + 1))
  echo "state bookkeeping journey: \"personal_deleted\":$deleted"
  printf '{"personal":[%s,%s],"personal_deleted":%s}' "$(event a1 Alpha$round)" "$(event b1 Bravo$round)" "$deleted" >"$state_file"
  start_in_own_group
  page_up
  within 30 page_lists "Alpha$round" "Bravo$round" || fail "the page does not list the file's events: \"$(page_listed)\""
  wait_for 20 eval '[ -n "$(kept_named)" ]' || fail "the page does not name a kept copy"
  kept=$(kept_named)
  said=$(page_do main "return $kept_notice.textContent.trim()")
  echo "state bookkeeping journey: the page says: $said"
  [[ "$said" == *"your settings and events were read"* ]] || fail "the page does not say that the events were read"
  grep -qF "\"personal_deleted\":$deleted" "$data/$kept" || fail "the kept copy $kept does not hold the file as it was"
  open_today
  add_event_typed "Charlie$round"
  wait_for 20 file_holds "Alpha$round" "Bravo$round" "Charlie$round" || fail "the events are not all in the file: $(cat "$state_file")"
  within 30 page_lists "Alpha$round" "Bravo$round" "Charlie$round" || fail "the page does not list every event: \"$(page_listed)\""
  [ -z "$(save_problem)" ] || fail "the page says: $(save_problem)"
  [ "$round" -eq 2 ] || kill_group
done

# The notice in Persian in a narrow window, for review.
shots="$build_dir/e2e-screenshots"
mkdir -p "$shots"
page_in_persian
window=$(main_window)
xdotool windowmove "$window" 0 0 windowsize "$window" 380 720
page_wait 20 main 'return document.documentElement.clientWidth === 380' || fail "the window did not take 380 px"
page_wait 20 main "const notice = $kept_notice; return visible(notice) && notice.textContent.includes('خوانده شد')" ||
  fail "the Persian page does not say that the file was read in part"
screenshot "$shots/state-bookkeeping-fa-380.png" "$window"
kill_group
echo "state bookkeeping journey: all checks passed"
