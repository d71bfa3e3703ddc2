#!/usr/bin/env bash
# A state file read in part: only what is wrong in it is left out, and the
# rest read. Its list of deleted ids ("personal_deleted") of the wrong
# type, a string, then a list with numbers among the ids; one event with a
# title that is a number; the first day of the week out of range (999).
# Each time the page lists every other event of the file, names the copy
# that keeps the file as it was (which still holds what was wrong), names
# the event or the setting left out, in English and in Persian, and an
# event added then with real input is saved beside the others. The
# settings beside the wrong one are kept: the page takes its settings
# record back from the file, and a member of a newer version stays in it.
# The notice in Persian at 380 px is kept as a screenshot for review.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 600 1280x800 -- "$0" "$@"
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
# notice_says TEXT: the page's notice of the kept file holds TEXT (no quotes in it).
notice_says() {
  page_do_true main "const notice = $kept_notice; return visible(notice) && notice.textContent.includes('$1')"
}

# read_in_part NAME WRONG TITLE...: the program started on the state file
# as the caller wrote it, which its reader reads in part: the page lists
# each TITLE, names a ".partly-read-" copy that holds WRONG (a piece of the
# file as it was), and an event NAME typed with real input then is saved
# beside them with no problem said. `kept` and `said` are the copy and the
# notice's words.
read_in_part() {
  local name=$1 wrong=$2
  shift 2
  start_in_own_group
  page_up
  # The page may take its settings from the file first: then it is in English.
  page_wait 30 main 'return document.documentElement.lang === "en"' || fail "the page is not in English"
  within 30 page_lists "$@" || fail "the page does not list the file's events: \"$(page_listed)\""
  wait_for 20 eval '[ -n "$(kept_named)" ]' || fail "the page does not name a kept copy"
  kept=$(kept_named)
  said=$(page_do main "return $kept_notice.textContent.trim()")
  echo "state bookkeeping journey: the page says: $said"
  [[ "$kept" == *.partly-read-* ]] || fail "the kept copy $kept is not one of a file read in part"
  grep -qF -- "$wrong" "$data/$kept" || fail "the kept copy $kept does not hold the file as it was"
  open_today
  add_event_typed "$name"
  wait_for 20 file_holds "$@" "$name" || fail "the events are not all in the file: $(cat "$state_file")"
  within 30 page_lists "$@" "$name" || fail "the page does not list every event: \"$(page_listed)\""
  [ -z "$(save_problem)" ] || fail "the page says: $(save_problem)"
}

mkdir -p "$data"
round=0
for deleted in '"abc"' '[1,2,"x"]'; do
  round=$((round + 1))
  echo "state bookkeeping journey: \"personal_deleted\":$deleted"
  printf '{"personal":[%s,%s],"personal_deleted":%s}' "$(event a1 Alpha$round)" "$(event b1 Bravo$round)" "$deleted" >"$state_file"
  read_in_part "Charlie$round" "\"personal_deleted\":$deleted" "Alpha$round" "Bravo$round"
  [[ "$said" == *"your settings and events were read"* ]] || fail "the page does not say that the events were read"
  kill_group
done

echo 'state bookkeeping journey: an event with "title":5'
wrong=$(event d3 Delta3 | sed 's/"title":"Delta3"/"title":5/')
printf '{"personal":[%s,%s,%s],"newer":{"kept":true}}' "$(event a3 Alpha3)" "$wrong" "$(event b3 Bravo3)" >"$state_file"
read_in_part Charlie3 '"title":5' Alpha3 Bravo3
notice_says 'was left out: the events' && notice_says 'd3' ||
  fail "the page does not name the event left out: $said"
grep -qF '"newer":{"kept":true}' "$state_file" || fail "the file lost a member of a newer version: $(cat "$state_file")"
page_in_persian
page_wait 20 main "const notice = $kept_notice; return visible(notice) && notice.textContent.includes('کنار گذاشته شد: رویدادهای') && notice.textContent.includes('d3')" ||
  fail "the Persian page does not name the event left out: $(page_do main "return $kept_notice.textContent")"
# The page's settings record as it is now, with a change of its own that
# only the file will hold: in English again, in the imperial era.
page_settings=$(page_value main 'return JSON.stringify({ ...JSON.parse(localStorage.getItem("nv-settings")), changes: 1000, locale: "en", era: "imperial" })')
kill_group

echo 'state bookkeeping journey: "week_start":999'
printf '{"personal":[%s,%s],"week_start":999,"page_settings":%s}' "$(event a4 Alpha4)" "$(event b4 Bravo4)" "$page_settings" >"$state_file"
read_in_part Charlie4 '"week_start":999' Alpha4 Bravo4
notice_says 'was left out: the settings Week starts on' || fail "the page does not name the setting left out: $said"
# The settings beside the wrong one count: the page took them from the file.
page_wait 20 main 'const settings = JSON.parse(localStorage.getItem("nv-settings"));
  return document.documentElement.lang === "en" && settings.era === "imperial"' ||
  fail "the page did not take the settings the file kept: $(page_do main 'return localStorage.getItem("nv-settings")')"
grep -qF '"era":"imperial"' "$state_file" || fail "the file does not hold the settings kept: $(cat "$state_file")"

# The notice in Persian in a narrow window, for review.
shots="$build_dir/e2e-screenshots"
mkdir -p "$shots"
page_in_persian
window=$(main_window)
xdotool windowmove "$window" 0 0 windowsize "$window" 380 720
page_wait 20 main 'return document.documentElement.clientWidth === 380' || fail "the window did not take 380 px"
page_wait 20 main "const notice = $kept_notice; return visible(notice) && notice.textContent.includes('تنظیمات آغاز هفته')" ||
  fail "the Persian page does not name the setting left out: $(page_do main "return $kept_notice.textContent")"
screenshot "$shots/state-bookkeeping-fa-380.png" "$window"
kill_group
echo "state bookkeeping journey: all checks passed"
