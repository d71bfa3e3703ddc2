#!/usr/bin/env bash
# Two toasts, one closed, with a real pointer: three personal events stand
# on today (the local date is fixed) on the Today page in English. The user
# deletes "Dentist" and then "Witness" with real clicks, so that two toasts
# offer Undo, Witness's below Dentist's; clicks the close button of
# Witness's toast; and clicks at once where Dentist's Undo was seen. The
# other toast has not moved, and the click brings Dentist back. Once the
# pointer has left the toasts, the empty places close up. At 1100 px and at
# 400 px. When the machine is so slow that Dentist's toast had gone by
# itself before the click, the round starts again (at most twice).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 150 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "toast places journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() {
  tail -n 20 "$log"
  echo "toasts: $(page_value main 'return all("div[aria-live] > div").map((toast) => toast.textContent.trim()).join(" | ")' 2>&1)"
  screenshot "$shots/journey_toast_places_failed.png" || true
}

rows='main [data-testid=personal-occurrence]'
# The toast of TITLE, as page code.
toast_of() { echo "all('div[aria-live] > div').find((toast) => toast.textContent.includes('$1'))"; }
listed() { page_value main "return all('$rows').filter((row) => !row.matches('[data-testid=deleted-occurrence]')).map((row) => row.querySelector('p').textContent.trim()).join(',')"; }

# Three events on 11 February 2027, given to the shell; the page starts
# again and takes them, and shows them on the Today page.
page_up_with_events() {
  page_do_true main "await window.__NORVEL__.invoke('set_personal_events', { events: ['Dentist', 'Witness', 'Baker']
      .map((title) => ({ id: 'e2e-' + title.toLowerCase(), title, calendar: 'gregorian', year: 2027, month: 2, day: 11,
        repeat: 'once', remind: false, remindTime: '09:00' })) });
    window.__reloading = true; setTimeout(() => location.reload(), 50); return true" || fail "could not keep the events"
  page_wait 30 main 'return !window.__reloading && document.documentElement.hasAttribute("data-hydrated")' ||
    fail "the page did not start again"
  page_do_true main 'return click(all("a[href=\"/\"]")[0], "the Today link")' || fail "no Today link"
  # The quote of the day, read after the first paint, comes above the list and moves it down.
  page_wait 30 main 'return visible(document.querySelector("article[data-quote]"))' || fail "no quote of the day"
  page_wait 30 main "return all('$rows').length === 3" || fail "the three events are not listed"
  # No toast of before (the first-run tip) among the two.
  page_do_true main 'all("div[aria-live] > div button[aria-label]").forEach((close) => close.click());
    while (document.querySelector("div[aria-live] > div")) await painted(); return true' || fail "the toasts of before did not close"
}

# delete_by_click TITLE: a real click on the Delete of the row of TITLE; its toast shows.
delete_by_click() {
  local point
  point=$(screen_point "all('$rows').find((row) => row.textContent.includes('$1'))?.querySelectorAll('button')[1]") ||
    fail "no Delete on \"$1\""
  xdotool mousemove $point click 1
  page_wait 10 main "return visible($(toast_of "$1"))" || fail "no toast after \"$1\" was deleted"
}

# round WIDTH: one round; 0 when it held, 2 when Dentist's toast had gone by itself before the click.
round() {
  local undo_at x y moved hit left top
  echo "toast places journey: $1 px"
  xdotool windowmove "$main_window" 0 0 windowsize "$main_window" "$1" 720
  page_wait 20 main "return document.documentElement.clientWidth === $1" || fail "the window did not take $1 px"
  page_up_with_events
  delete_by_click Dentist
  delete_by_click Witness
  # Where Dentist's Undo is seen, in the page and on the screen; the page
  # notes what each click lands on from now on.
  undo_at=$(page_value main "const box = $(toast_of Dentist).querySelector('button').getBoundingClientRect();
    window.__clicked = [];
    if (!window.__noteClicks) {
      window.__noteClicks = (event) => window.__clicked.push((event.target.closest('button') ?? event.target).outerHTML.slice(0, 90));
      document.addEventListener('click', window.__noteClicks, true);
    }
    return Math.round(box.left + box.width / 2) + ' ' + Math.round(box.top + box.height / 2)") ||
    fail "Dentist's toast has no Undo"
  read -r x y <<<"$undo_at"
  click_on "the close button of Witness's toast" "$(toast_of Witness).querySelector('button[aria-label]')"
  page_wait 10 main "return !$(toast_of Witness)" || fail "Witness's toast did not close"
  if ! page_do_true main "return !!$(toast_of Dentist)"; then return 2; fi
  # Where Dentist's Undo stands now that the other toast is gone (two frames later).
  moved=$(page_value main "await painted(); const undo = $(toast_of Dentist)?.querySelector('button');
    if (!undo) return 'gone';
    const box = undo.getBoundingClientRect(), x = Math.round(box.left + box.width / 2), y = Math.round(box.top + box.height / 2);
    return x === $x && y === $y ? '' : 'from ' + '$x,$y' + ' to ' + x + ',' + y") || fail "the page did not answer"
  [ "$moved" = gone ] && return 2
  # The user clicks where the Undo was seen.
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  xdotool mousemove $((left + x)) $((top + y)) click 1
  if ! page_wait 10 main "return all('$rows').some((row) => row.textContent.includes('Dentist') && !row.matches('[data-testid=deleted-occurrence]'))"; then
    hit=$(page_value main 'return window.__clicked.slice(1).join(" then ") || "nothing"')
    [ "$hit" = nothing ] && ! page_do_true main "return !!$(toast_of Dentist)" && return 2
    fail "$1 px: a click where Dentist's Undo was did not bring Dentist back; it landed on $hit${moved:+ (the Undo had moved $moved when the other toast closed)}"
  fi
  [ -z "$moved" ] || fail "$1 px: Dentist's Undo moved $moved when the other toast closed"
  [ "$(listed)" = "Dentist,Baker" ] || fail "$1 px: the page lists \"$(listed)\" after the Undo"
  screenshot "$shots/journey_toast_places_$1.png" "$main_window"
  # The pointer leaves the toasts' corner: the empty places close up.
  xdotool mousemove $((left + 10)) $((top + 10))
  page_wait 10 main 'return document.querySelector("div[aria-live]").getBoundingClientRect().height === 0' ||
    fail "$1 px: the toasts' empty places stayed after the pointer left them"
  return 0
}
# toast_round WIDTH: round, started again when the machine was too slow.
toast_round() {
  local try code
  for try in 1 2 3; do
    code=0
    round "$1" || code=$?
    [ "$code" -eq 0 ] && return 0
    echo "toast places journey: Dentist's toast had gone by itself before the click; once more"
  done
  fail "$1 px: Dentist's toast went by itself before the click, three times"
}

start_at 1100
toast_round 1100
toast_round 400
e2e_kill
echo "toast places journey: all checks passed"
