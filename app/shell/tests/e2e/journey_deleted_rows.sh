#!/usr/bin/env bash
# Deleted rows and their toasts agree, with a real pointer: three personal
# events stand on today (the local date is fixed) on the Today page in
# English. The user deletes "Dentist" and then "Witness" with real clicks and
# leaves the pointer resting on the list past the toasts' 8 s, then moves it
# away and waits until the toasts have gone. All along, the page notes every
# change of the struck-through rows and of the toasts' Undo buttons: a row
# is struck through exactly while its toast offers Undo, the rows stay while
# the pointer rests on the list (and the toasts with them), and they go when
# the toasts go, never before.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 120 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "deleted rows journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"  # start_at, state_file
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() {
  tail -n 20 "$log"
  echo "seen: $(page_value main 'return JSON.stringify(window.__seen)' 2>&1)"
  screenshot "$shots/journey_deleted_rows_failed.png" || true
}

rows='main [data-testid=personal-occurrence]'
# Three events on 11 February 2027, given to the shell; the page starts again and takes them.
page_up_with_events() {
  page_do_true main "await window.__NORVEL__.invoke('set_personal_events', { events: ['Dentist', 'Witness', 'Baker']
      .map((title) => ({ id: 'e2e-' + title.toLowerCase(), title, calendar: 'gregorian', year: 2027, month: 2, day: 11,
        repeat: 'once', remind: false, remindTime: '09:00' })) });
    window.__reloading = true; setTimeout(() => location.reload(), 50); return true" || fail "could not keep the events"
  page_wait 30 main 'return !window.__reloading && document.documentElement.hasAttribute("data-hydrated")' ||
    fail "the page did not start again"
}

# The page notes, at every change of the page, the titles struck through and
# the titles whose toast offers Undo, and when the two disagreed.
watch_rows_and_toasts() {
  page_do_true main '
    const titles = (nodes, read) => nodes.map(read).sort().join(",");
    window.__seen = { changes: [], disagreed: [] };
    const look = () => {
      const struck = titles(all("[data-testid=deleted-occurrence]"), (row) => row.querySelector("p").textContent.trim());
      const offered = titles(all("div[aria-live] > div").filter((toast) => toast.querySelectorAll("button").length === 2),
        (toast) => /\u2068(.*)\u2069/.exec(toast.textContent)?.[1] ?? toast.textContent);
      const seen = window.__seen, now = Math.round(performance.now());
      const last = seen.changes.at(-1);
      if (!last || last.struck !== struck || last.offered !== offered) seen.changes.push({ at: now, struck, offered });
      if (struck !== offered) seen.disagreed.push({ at: now, struck, offered });
    };
    new MutationObserver(look).observe(document.body, { childList: true, subtree: true, attributes: true, characterData: true });
    look();
    return true' || fail "the rows and toasts cannot be watched"
}
# What the page shows now: "struck titles | offered titles".
shown_now() { page_value main 'const last = window.__seen.changes.at(-1); return last.struck + " | " + last.offered'; }
disagreements() { page_value main 'return window.__seen.disagreed.map((d) => "\"" + d.struck + "\" struck, \"" + d.offered + "\" offered").join("; ")'; }
agreed_so_far() {
  local seen
  seen=$(disagreements)
  [ -z "$seen" ] || fail "$1: the struck rows and the toasts disagreed: $seen"
}

# delete_by_click TITLE: a real click on the Delete of the row of TITLE.
delete_by_click() {
  local point
  point=$(screen_point "all('$rows').find((row) => row.textContent.includes('$1'))?.querySelectorAll('button')[1]") ||
    fail "no Delete on \"$1\""
  xdotool mousemove $point click 1
  page_wait 10 main "return all('[data-testid=deleted-occurrence]').some((row) => row.textContent.includes('$1'))" ||
    fail "\"$1\" was not shown deleted after its Delete was clicked: $(shown_now)"
}

start_at 1366
page_up_with_events
page_do_true main 'return click(all("a[href=\"/\"]")[0], "the Today link")' || fail "no Today link"
# The quote of the day, read after the first paint, comes above the list and moves it down.
page_wait 30 main 'return visible(document.querySelector("article[data-quote]"))' || fail "no quote of the day"
page_wait 30 main "return all('$rows').length === 3" || fail "the three events are not listed"
# No toast of before (the first-run tip) stands among the ones watched.
page_do_true main 'all("div[aria-live] > div button[aria-label]").forEach((close) => close.click());
  while (document.querySelector("div[aria-live] > div")) await painted(); return true' || fail "the toasts of before did not close"
watch_rows_and_toasts

echo "deleted rows journey: two deletes, the pointer resting on the list past the toasts' 8 s"
delete_by_click Dentist
delete_by_click Witness
[ "$(shown_now)" = "Dentist,Witness | Dentist,Witness" ] || fail "after two deletes the page shows: $(shown_now)"
# The user's hand rests on the list longer than a toast would show by itself.
page_value main 'const from = performance.now(); await new Promise((done) => { const look = () =>
    (performance.now() - from > 9000 || window.__seen.disagreed.length ? done() : setTimeout(look, 100)); look(); }); return true' >/dev/null ||
  fail "the page did not answer while the pointer rested on the list"
agreed_so_far "with the pointer resting on the list"
[ "$(shown_now)" = "Dentist,Witness | Dentist,Witness" ] || fail "9 s on the list, the page shows: $(shown_now)"
screenshot "$shots/journey_deleted_rows_held.png" "$main_window"

echo "deleted rows journey: the pointer away, waiting past the toasts"
point=$(screen_point 'document.querySelector("#today-date")') || fail "no date heading"
xdotool mousemove $point
page_wait 10 main 'return !document.querySelector("main [data-testid=personal-occurrence]:hover, main ul:hover")' ||
  fail "the pointer did not leave the list"
agreed_so_far "just after the pointer left the list"
wait_for 30 eval '[ "$(shown_now)" = " | " ]' || fail "the rows and toasts did not go: $(shown_now)"
agreed_so_far "while the toasts went"
[ "$(page_value main "return all('$rows').map((row) => row.querySelector('p').textContent.trim()).join(',')")" = Baker ] ||
  fail "the page lists \"$(page_value main "return all('$rows').map((row) => row.textContent.trim()).join(',')")\" once the toasts went"
page_value main 'return window.__seen.changes.map((c) => c.at + " ms: \"" + c.struck + "\" struck, \"" + c.offered + "\" offered").join("\n")'
e2e_kill
echo "deleted rows journey: all checks passed"
