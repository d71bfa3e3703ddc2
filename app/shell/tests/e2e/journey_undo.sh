#!/usr/bin/env bash
# Undo after a delete, with a real pointer, as a new user does it: two
# personal events stand on today (the local date is fixed); the user
# presses Delete on "Dentist" with the pointer, moves the pointer onto the
# toast's Undo at once, reads the toast until its 8 s would have run out,
# and presses Undo slowly (0.6 s between button down and up). Four times:
# the day panel of the month page at 1366 px and Today at 400 px in
# English, then the day panel at 400 px and Today at 1366 px in Persian.
# Each time the event is gone from the page and from the shell's saved
# state ("shell-state.json") after the delete, and back in both after Undo.
# When the machine is so slow that the toast was gone before the pointer
# reached it, that round starts again (at most twice): only a toast that
# goes from under the pointer is a fault.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 220 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "undo journey" "2027-02-11 10:00"
state="$XDG_DATA_HOME/com.norvel.app/shell-state.json"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() {
  tail -n 20 "$log"
  echo "toast: $(page_do main 'return JSON.stringify(window.__undo)' 2>&1)"
  echo "saved: $(cat "$state" 2>&1)"
  screenshot "$shots/journey_undo_failed.png" || true
}

# Two events on 11 February 2027, "Dentist" first, given to the shell; the
# page starts again and takes them.
seed_events() {
  page_do_true main 'await window.__NORVEL__.invoke("set_personal_events", { events: [
      { id: "e2e-dentist", title: "Dentist", calendar: "gregorian", year: 2027, month: 2, day: 11,
        repeat: "once", remind: false, remindTime: "09:00" },
      { id: "e2e-witness", title: "Witness", calendar: "gregorian", year: 2027, month: 2, day: 11,
        repeat: "once", remind: false, remindTime: "09:00" }] });
    window.__reloading = true; setTimeout(() => location.reload(), 50); return true' || fail "could not keep the events"
  page_wait 30 main 'return !window.__reloading && document.documentElement.hasAttribute("data-hydrated")' ||
    fail "the page did not start again"
}
saved() { grep -q '"id":"e2e-dentist"' "$state" 2>/dev/null; }
not_saved() { [ -s "$state" ] && ! saved; }

# open_place today|panel: the page whose rows carry Delete, and `rows`,
# the selector of its personal rows.
open_place() {
  if [ "$1" = today ]; then
    page_do_true main 'return click(all("a[href=\"/\"]")[0], "the Today link")' || fail "no Today link"
    rows='main [data-testid=personal-occurrence]'
  else
    local cell='document.querySelector("[role=gridcell][aria-current=date] button")'
    page_do_true main 'return click(all("a[href=\"/month\"]")[0], "the month link")' || fail "no month link"
    page_wait 30 main "return visible($cell)" || fail "the month page did not show today"
    page_do_true main "return click($cell, 'today')" || fail "today's cell cannot be chosen"
    rows='[data-testid=day-panel] [data-testid=personal-occurrence]'
  fi
  page_wait 30 main "return all('$rows').length === 2" || fail "the two events are not listed ($1)"
}
# A slow press where the pointer is.
slow_press() { xdotool mousedown 1; sleep 0.6; xdotool mouseup 1; }

# undo_round PLACE WIDTH: one delete and Undo; 0 when the event came back,
# 2 when the toast was gone before the pointer reached it.
undo_round() {
  local point seen
  # The whole window on the screen (Xvfb runs no window manager to keep it there).
  xdotool windowmove "$main_window" 0 0 windowsize "$main_window" "$2" 720
  page_wait 20 main "return document.documentElement.clientWidth === $2" ||
    fail "the page is $(page_do main 'return document.documentElement.clientWidth') px wide, not $2"
  open_place "$1"
  wait_for 20 saved || fail "the shell does not keep the event: $(cat "$state" 2>&1)"
  # No toast of before (the first-run tip, say) stands in the way; then the
  # page notes when the toast comes, when the pointer first goes onto it
  # and when it goes.
  page_do_true main 'all("div[aria-live] > div button[aria-label]").forEach((close) => close.click());
    const stack = document.querySelector("div[aria-live]");
    while (stack.querySelector(":scope > div")) await painted();
    window.__undo = { shown: null, entered: null, gone: null };
    if (window.__undoWatch) window.__undoWatch.disconnect();
    window.__undoWatch = new MutationObserver(() => {
      const toast = stack.querySelector(":scope > div"), undo = window.__undo;
      if (toast && undo.shown === null) undo.shown = performance.now();
      if (!toast && undo.shown !== null && undo.gone === null) undo.gone = performance.now();
    });
    window.__undoWatch.observe(stack, { childList: true });
    if (!window.__undoEnter) {
      window.__undoEnter = (event) => {
        if (window.__undo.entered === null && event.target.closest?.("div[aria-live] > div")) window.__undo.entered = performance.now();
      };
      document.addEventListener("pointerover", window.__undoEnter, true);
    }
    return true' || fail "the toasts of before did not close"
  point=$(screen_point "all('$rows').find((row) => row.dataset.id === 'e2e-dentist')?.querySelectorAll('button')[1]") ||
    fail "no Delete on \"Dentist\" ($1)"
  xdotool mousemove $point
  slow_press
  # The toast's Undo, read as soon as the toast is there; the row is gone by then.
  point=$(screen_point "(await new Promise((shown) => { const look = () => {
      if (visible(document.querySelector('div[aria-live] > div button'))) shown(); else requestAnimationFrame(look); }; look(); }),
      all('$rows').some((row) => row.dataset.id === 'e2e-dentist') ? null : document.querySelector('div[aria-live] > div button'))") ||
    fail "no toast with Undo after the delete, or \"Dentist\" still listed ($1)"
  xdotool mousemove $point
  # The user reads the toast until its 8 s would have run out: "late" when
  # the toast was gone before the pointer reached it.
  seen=$(page_value main 'const undo = window.__undo, until = (done) => new Promise((ready) => {
      const look = () => (done() ? ready() : setTimeout(look, 50)); look(); });
    await until(() => undo.entered !== null || undo.gone !== null);
    if (undo.entered === null) return "late";
    await until(() => undo.gone !== null || performance.now() - undo.shown > 8600);
    return "read"') || fail "the pointer never reached the toast"
  [ "$seen" = late ] && return 2
  wait_for 20 not_saved || fail "the shell still keeps \"Dentist\" after the delete: $(cat "$state" 2>&1)"
  slow_press
  page_wait 10 main "return all('$rows').some((row) => row.dataset.id === 'e2e-dentist') && all('$rows').length === 2" ||
    fail "Undo did not bring \"Dentist\" back ($language, $1, $2 px): $(page_value main 'const u = window.__undo;
      return u.gone === null ? "the toast was still shown" : "the toast went " + Math.round(u.gone - u.shown) +
        " ms after it came, " + Math.round(u.gone - u.entered) + " ms after the pointer reached it"')"
  wait_for 20 saved || fail "the shell did not get \"Dentist\" back ($language, $1, $2 px): $(cat "$state" 2>&1)"
  return 0
}
# undo_journey PLACE WIDTH: undo_round, started again when the machine was too slow.
undo_journey() {
  local try code
  echo "undo journey: $language, $1, $2 px"
  for try in 1 2 3; do
    code=0
    undo_round "$@" || code=$?
    [ "$code" -eq 0 ] && return 0
    echo "undo journey: the toast was gone before the pointer reached it; once more"
    seed_events
  done
  fail "the toast was gone before the pointer reached it, three times ($1, $2 px)"
}

e2e_start > "$log" 2>&1
page_wait 90 main 'return visible(byText("[role=dialog] button", "Skip"))' || fail "no first-run dialog"
page_do_true main 'return click(byText("[role=dialog] button", "Skip"), "Skip")' || fail "could not skip the first-run dialog"
seed_events
main_window=$(xdotool search --onlyvisible --name '^Norvel$' | head -n1)

language=en
undo_journey panel 1366
undo_journey today 400

language=fa
page_in_persian
undo_journey panel 400
undo_journey today 1366
e2e_kill
echo "undo journey: all checks passed"
