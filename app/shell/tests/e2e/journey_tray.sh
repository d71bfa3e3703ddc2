#!/usr/bin/env bash
# A day chosen in the tray opens in the main window, with real pointer
# clicks under Xvfb (trayer as the tray host). The program starts hidden,
# as at log-in; a click on its icon shows the pop-over, where the user
# steps to the next month and clicks its 5th day (the pop-over shows only
# once its page is ready, never as an empty panel): the pop-over hides and
# the main window comes up at that month with that day's panel open, once,
# and in view. The pop-over, which asks the shell for its days' events,
# names each day of that month exactly as the main window's page, which
# reads the event data itself, names it (holidays and event titles).
# The user then closes the main window (it hides) and clicks the icon
# again: the pop-over still shows the month it showed; the user steps two
# months back and opens a day there: the hidden window comes back at that
# month, its page having received the day exactly once.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 90 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "tray journey" "2027-02-11 10:00"
e2e_failure_details() { tail -n 40 "$log"; norvel_windows; }

popover_hidden() { ! popover_shown; }
main_window() { xdotool search --onlyvisible --name '^Norvel$' 2>/dev/null | while read -r id; do
  xwininfo -id "$id" | grep -qE '^ *Width: 320$' || echo "$id"; done | grep .; }
main_shown() { main_window >/dev/null; }

tray_page='document.querySelector("[data-testid=tray]")'
tray_days="[...$tray_page.querySelectorAll(\"button[data-jdn]\")]"
tray_heading="$tray_page.querySelector(\"#tray-month\").textContent.trim()"
# open_popover: a click on the icon, then the pop-over, shown only with its
# page ready, with its month.
open_popover() {
  local clicked
  clicked=$(date +%s%3N)
  click_tray_icon 1
  wait_for 20 popover_shown || fail "a click on the icon did not show the pop-over"
  # Never an empty panel: its page is ready by the time the window shows,
  # unless the page took longer than the shell's 5 s before it shows the
  # window anyway (a loaded machine).
  page_do_true tray "return document.documentElement.hasAttribute(\"data-hydrated\") && $tray_days.length >= 28" ||
    [ $(($(date +%s%3N) - clicked)) -ge 5000 ] || fail "the pop-over was shown before its page was ready"
  page_wait 60 tray "return $tray_days.length >= 28" || fail "the pop-over's page shows no month"
}
# click_in_popover WHAT ELEMENT: a real click on the middle of ELEMENT (an
# expression over the pop-over's page) where it is on the screen.
click_in_popover() {
  local at x y left top
  at=$(page_value tray "await painted(); const el = $2;
    if (!visible(el)) throw new Error(\"not shown\");
    const box = el.getBoundingClientRect();
    return Math.round(box.left + box.width / 2) + \" \" + Math.round(box.top + box.height / 2)") ||
    fail "$1 is not in the pop-over"
  read -r x y <<<"$at"
  read -r left top _ <<<"$(popover)"
  xdotool mousemove $((left + x)) $((top + y)) click 1
}
# step_popover N: N clicks on the pop-over's next (N > 0) or previous month button.
step_popover() {
  local button=Next n=$1 before
  [ "$n" -lt 0 ] && button=Previous n=$((-n))
  for _ in $(seq "$n"); do
    before=$(page_value tray "return $tray_heading")
    click_in_popover "$button month" "$tray_page.querySelector('button[aria-label=\"$button month\"]')"
    page_wait 10 tray "return $tray_heading !== \"$before\"" || fail "$button month did not change the pop-over's month"
  done
}
# choose_day INDEX: a click on that day of the pop-over's month (0 is the
# 1st); sets `day` (its day number) and `month` (the month's heading).
choose_day() {
  day=$(page_do tray "return Number($tray_days[$1].dataset.jdn)" | sed -nE 's/^\{"ok":true,"value":([0-9]+)\}$/\1/p')
  month=$(page_value tray "return $tray_heading") || fail "the pop-over's month has no heading"
  [ -n "$day" ] || fail "the pop-over has no day $1"
  [ "$day" != "$today" ] || fail "day $1 of $month is today"
  click_in_popover "day $day" "$tray_days[$1]"
}
# The main page shows `month` with the one day panel, that of `day`, in view.
main_shows_day() {
  page_do_true main "const panels = document.querySelectorAll(\"[data-testid=day-panel]\");
    const box = panels[0]?.getBoundingClientRect();
    return location.pathname.startsWith(\"/month/\") && panels.length === 1 && visible(panels[0])
      && panels[0].dataset.jdn === \"$day\" && document.querySelector(\"main h1\")?.textContent.trim() === \"$month\"
      && box.top >= 0 && box.bottom <= innerHeight"
}
# The spoken label of each day shown in a window's month grid, by day number.
day_labels() { page_do "$1" 'return [...document.querySelectorAll("[role=grid] button[data-jdn]")]
  .map((button) => [button.dataset.jdn, button.getAttribute("aria-label")])'; }
main_state() { page_do main 'return [location.pathname, document.querySelector("main h1")?.textContent, innerHeight,
  [...document.querySelectorAll("[data-testid=day-panel]")].map((panel) => [panel.dataset.jdn, panel.getBoundingClientRect().top])]'; }

echo "tray journey: the program starts hidden, with its icon in the tray"
start_tray_host
e2e_start --hidden > "$log" 2>&1
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"
main_shown && fail "a start with --hidden showed the main window"

echo "tray journey: from the pop-over, the 5th of next month opens a new main window there"
open_popover
today=$(page_do tray 'return Number(document.querySelector("[role=gridcell][aria-current=date] button").dataset.jdn)' |
  sed -nE 's/^\{"ok":true,"value":([0-9]+)\}$/\1/p')
[ -n "$today" ] || fail "the pop-over does not mark today"
page_do_true tray 'window.keptPage = true; return true' || fail "the pop-over's page took no mark"
step_popover 1
# Read while the pop-over shows: hidden, it is destroyed 60 s later, and on a
# busy machine the main window took that long to show the day.
popover_labels=$(day_labels tray)
choose_day 4
wait_for 20 popover_hidden || fail "opening a day left the pop-over open"
wait_for 30 main_shown || fail "opening a day did not bring up the main window"
wait_for 60 main_shows_day || fail "the main window does not show day $day of $month: $(main_state)"
page_do_true main 'return await window.__NORVEL__.invoke("take_open_day") === null' ||
  fail "the day is still kept for a main window to come"
python3 - "$popover_labels" "$(day_labels main)" <<'LABELS' || fail "the pop-over and the main window name the days of $month differently"
import json, sys
shown, main = (dict(json.loads(answer)["value"]) for answer in sys.argv[1:])
differing = {day: (label, main.get(day)) for day, label in shown.items() if main.get(day) != label}
print("\n".join(f"  {day}: pop-over {pair[0]!r}, main {pair[1]!r}" for day, pair in differing.items()), file=sys.stderr)
sys.exit(1 if differing or len(shown) < 28 or not any("Holiday" in label for label in shown.values()) else 0)
LABELS
page_do_true main 'return click(byText("[role=dialog] button", "Skip"), "Skip")' || fail "no first-run dialog to skip"

echo "tray journey: closed, the main window hides; a day two months back brings it back there"
main_id=$(main_window)
close_window "$main_id" || fail "the close request was not sent"
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Norvel\$' | grep -qx '$main_id'" ||
  fail "closing the main window did not hide it"
page_do_true main 'window.openDays = [];
  window.__NORVEL__.listen("open-day", ({ payload }) => window.openDays.push(payload));
  window.historyBefore = history.length; return true' || fail "the hidden main page does not answer"
open_popover
# A hidden pop-over with a web process of its own is destroyed 60 s after it
# hid (a busy machine may take that long to get here): a kept one shows the
# month it was left at, a new one today's.
if page_do_true tray 'return window.keptPage === true'; then
  page_do_true tray "return $tray_heading === \"$month\"" ||
    fail "shown again, the pop-over left $month for $(page_value tray "return $tray_heading")"
else
  page_do_true tray 'return document.querySelector("[role=gridcell][aria-current=date]") !== null' ||
    fail "built again, the pop-over does not show today's month: $(page_value tray "return $tray_heading")"
fi
step_popover -2
choose_day 9
wait_for 20 popover_hidden || fail "opening a day left the pop-over open"
wait_for 30 main_shown || fail "opening a day did not bring back the hidden main window"
[ "$(main_window)" = "$main_id" ] || fail "the main window was built again instead of shown"
wait_for 30 main_shows_day || fail "the main window does not show day $day of $month: $(main_state)"
page_do_true main "return JSON.stringify(window.openDays) === \"[$day]\" && history.length === window.historyBefore + 1" ||
  fail "the main page took the day otherwise than once: $(page_do main 'return [window.openDays, window.historyBefore, history.length]')"
e2e_kill
echo "tray journey: all checks passed"
