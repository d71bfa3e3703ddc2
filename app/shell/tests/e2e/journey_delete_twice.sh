#!/usr/bin/env bash
# One click too many after a delete, with a real pointer: three personal
# events stand on today (the local date is fixed), so that once the first
# is deleted the next one's Delete would lie where the first one's was. The
# user presses Delete on the first and, impatient, clicks again at the same
# place: as a double click (the second click within the double-click time)
# and as a second click just after the double-click time. Each time one
# event is gone, from the page and from the shell's saved state, with one
# toast; the deleted row keeps its place while its toast offers Undo, also
# once the pointer leaves the list for that Undo, and Undo, clicked, brings
# the event back into its place (unless the machine was so slow that the
# toast had gone by itself, and the row with it: the undo journey's part).
# On the Today page in English, then in the day panel of the month page in
# Persian.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "delete twice journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at, open_today, state_file
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() {
  tail -n 20 "$log"
  echo "listed: $(page_value main "return all('$rows').map((row) => row.dataset.id).join(' ')" 2>&1)"
  echo "saved: $(cat "$state_file" 2>&1)"
  screenshot "$shots/journey_delete_twice_failed.png" || true
}
# The system's double-click time, set here so that "after it" is known.
double_click_ms=400
mkdir -p "$HOME/.config/gtk-3.0"
printf '[Settings]\ngtk-double-click-time=%s\n' "$double_click_ms" >"$HOME/.config/gtk-3.0/settings.ini"

ids=(e2e-first e2e-second e2e-third)
rows= place=
# Three events on 11 February 2027, in this order, given to the shell; the
# page starts again and takes them.
seed_events() {
  page_do_true main "await window.__NORVEL__.invoke('set_personal_events', { events: ['${ids[0]}', '${ids[1]}', '${ids[2]}']
      .map((id, at) => ({ id, title: $titles[at], calendar: 'gregorian', year: 2027, month: 2, day: 11,
        repeat: 'once', remind: false, remindTime: '09:00' })) });
    window.__reloading = true; setTimeout(() => location.reload(), 50); return true" || fail "could not keep the events"
  page_wait 30 main 'return !window.__reloading && document.documentElement.hasAttribute("data-hydrated")' ||
    fail "the page did not start again"
}
saved_ids() { grep -o '"id":"e2e-[a-z]*"' "$state_file" 2>/dev/null | cut -d'"' -f4 | paste -sd' ' || true; }
saved_are() { [ "$(saved_ids)" = "$1" ]; }
listed_ids() { page_value main "return all('$rows').map((row) => row.dataset.id).join(' ')"; }

# open_place today|panel: the page whose rows carry Delete, and `rows`, the
# selector of its personal rows.
open_place() {
  if [ "$1" = today ]; then
    page_do_true main 'return click(all("a[href=\"/\"]")[0], "the Today link")' || fail "no Today link"
    # The quote of the day, read after the first paint, comes above the list and moves it down.
    page_wait 30 main 'return visible(document.querySelector("article[data-quote]"))' || fail "no quote of the day"
    rows='main [data-testid=personal-occurrence]'
  else
    open_today
    rows='[data-testid=day-panel] [data-testid=personal-occurrence]'
  fi
  page_wait 30 main "return all('$rows').length === 3" || fail "the three events are not listed ($1)"
}
# The page counts the clicks that reach it, so that a check waits for a
# click to have been handled rather than for a while, and the toasts shown
# (a toast may have gone by itself by the time a slow machine looks).
count_clicks_and_toasts() {
  page_do_true main 'all("div[aria-live] > div button[aria-label]").forEach((close) => close.click());
    const stack = document.querySelector("div[aria-live]");
    while (stack.querySelector(":scope > div")) await painted();
    window.__clicks = 0;
    window.__toasts = 0;
    if (!window.__countClicks) {
      window.__countClicks = () => window.__clicks++;
      document.addEventListener("click", window.__countClicks, true);
      new MutationObserver((changes) => {
        for (const change of changes) window.__toasts += [...change.addedNodes].filter((node) => node.nodeName === "DIV").length;
      }).observe(stack, { childList: true });
    }
    return true' || fail "the clicks and toasts cannot be counted"
}
clicks_seen() { page_wait 10 main "await painted(); return window.__clicks === $1"; }
toasts_shown() { page_value main 'return window.__toasts'; }
toast_undo="document.querySelector('div[aria-live] > div button')"

# twice HOW: Delete on the first event, then a second click at the same
# place, as a double click ("double") or after the double-click time ("late").
twice() {
  local point
  point=$(screen_point "all('$rows')[0]?.querySelectorAll('button')[1]") || fail "no Delete on the first event"
  count_clicks_and_toasts
  xdotool mousemove $point
  if [ "$1" = double ]; then
    xdotool click --repeat 2 --delay 80 1
  else
    xdotool click 1
    page_wait 10 main "return !all('$rows').some((row) => row.dataset.id === '${ids[0]}')" ||
      fail "Delete did not delete the first event ($place)"
    # The delete is shown: now, only just out of the double-click time, the second click.
    sleep "$(printf '0.%03d' $((double_click_ms + 100)))"
    xdotool click 1
  fi
  clicks_seen 2 || fail "the page did not see both clicks ($place, $1): $(page_value main 'return window.__clicks')"
}

# round PLACE HOW: one round on PLACE, the events listed afresh.
round() {
  local left point
  place="$language $1, $2"
  echo "delete twice journey: $place"
  seed_events
  open_place "$1"
  twice "$2"
  left="${ids[1]} ${ids[2]}"
  [ "$(listed_ids)" = "$left" ] || fail "the page lists \"$(listed_ids)\" after two clicks, not \"$left\" ($place)"
  wait_for 20 saved_are "$left" || fail "the shell keeps \"$(saved_ids)\" after two clicks, not \"$left\" ($place)"
  [ "$(toasts_shown)" = 1 ] || fail "$(toasts_shown) toasts after two clicks ($place)"
  screenshot "$shots/journey_delete_twice_${language}_$1_$2.png" "$main_window"
  # The pointer leaves the list for the toast's Undo: the deleted row keeps
  # its place while the toast offers Undo, and goes with the toast.
  point=$(screen_point "$toast_undo") || point=
  xdotool mousemove ${point:-0 0}
  # The toast stays while the pointer is on it; on a machine so slow that it
  # was gone before the pointer came, Undo is left to the undo journey.
  if [ -z "$point" ] || ! page_wait 10 main "const undo = $toast_undo; return !undo || undo.matches(':hover')" ||
    ! page_do_true main "return visible($toast_undo)"; then
    echo "delete twice journey: the toast was gone before the pointer reached it ($place)"
    page_wait 10 main 'return !document.querySelector("[data-testid=deleted-occurrence]")' ||
      fail "the deleted event still holds its place after its toast went ($place)"
    return 0
  fi
  page_do_true main 'return !!document.querySelector("[data-testid=deleted-occurrence]")' ||
    fail "the deleted event left its place while its toast still offers Undo ($place)"
  [ "$(listed_ids)" = "$left" ] || fail "the page lists \"$(listed_ids)\" with the pointer on the toast ($place)"
  xdotool click 1
  page_wait 10 main "return all('$rows').map((row) => row.dataset.id).join(' ') === '${ids[*]}'" ||
    fail "Undo did not bring the first event back: \"$(listed_ids)\" ($place)"
  page_do_true main 'return !document.querySelector("[data-testid=deleted-occurrence]")' ||
    fail "the event is back and still shown deleted ($place)"
  wait_for 20 saved_are "${ids[*]}" || fail "the shell did not get the first event back: \"$(saved_ids)\" ($place)"
}

start_at 1366

language=en
titles='["Dentist", "Witness", "Baker"]'
round today double
round today late

language=fa
titles='["دندان‌پزشک", "شاهد", "نانوایی"]'
page_in_persian
round panel double
round panel late
e2e_kill
echo "delete twice journey: all checks passed"
