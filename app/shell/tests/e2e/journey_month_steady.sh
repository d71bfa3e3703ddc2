#!/usr/bin/env bash
# The month page does not move under the pointer, with a real pointer
# (xdotool) in the program's window, today 16 Shahrivar 1405:
#   0. the tray tip that the first start shows moves nothing when it goes:
#      with the month page scrolled to its end at 1100 x 720, its close
#      button leaves the Settings link and the month's last day where they
#      were, and a click where that day was opens it;
#   1. five clicks at one spot on the next-month arrow step five months, and
#      five on the previous-month arrow five back, although the months'
#      names differ in length ("Shahrivar · Khshathra", "Mehr · Mithra");
#      in English and in Persian;
#   2. a click on a day, then a click at the place where another day was
#      before the first click, opens that other day; so does a click at a
#      third day's place after the panel is closed with its own button
#      (scrolled to with the wheel where it is out of sight). At
#      1100 x 720 (the program's first size: the panel beside the grid) and
#      at 800 x 720 (the panel under the grid, out of sight), in English, and
#      at 1100 x 720 in Persian.
# Screenshots of the open panel at 1100 px in both languages are kept in
# the build folder (e2e-screenshots/).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1366x768 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "month steady journey" "2026-09-07 10:00"
source "$(dirname "$0")/personal.bash"  # start_at, today_cell
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() {
  tail -n 20 "$log"
  echo "heading: $(page_value main 'return document.querySelector("h1")?.textContent' 2>&1)"
  screenshot "$shots/journey_month_steady_failed.png" || true
}

heading='document.querySelector("main h1").textContent.trim()'
close_button='document.querySelector("[data-testid=day-panel] button[aria-label]")'
panel_day='(document.querySelector("[data-testid=day-panel]")?.dataset.jdn ?? "none")'

# place(el) in page code: "X Y" in the page for the middle of the element
# as the page stands (nothing is scrolled to it), or an Error where it is
# out of sight or under something else (the room kept for toasts, say).
# still() waits until the main area has stopped scrolling.
place_code='
const place = (el) => {
  if (!visible(el)) return new Error("not shown");
  const box = el.getBoundingClientRect();
  const x = Math.round(box.left + box.width / 2), y = Math.round(box.top + box.height / 2);
  if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return new Error("out of sight at " + x + "," + y);
  const top = document.elementFromPoint(x, y);
  if (!top || !(el === top || el.contains(top))) return new Error("covered at " + x + "," + y + " by " + (top?.outerHTML.slice(0, 80) ?? "nothing"));
  return x + " " + y;
};
const still = async () => {
  const main = document.querySelector("main");
  let last;
  do { last = main.scrollTop; await painted(); await painted(); } while (main.scrollTop !== last);
};
'

# point EXPRESSION: "X Y" on the screen for place(EXPRESSION), once the
# main area stands still; an element out of sight or covered fails.
point() {
  local left top at x y
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  at=$(page_value main "$place_code await still(); const at = place($1);
    if (at instanceof Error) throw at;
    return at") || fail "no place for $1"
  read -r x y <<<"$at"
  echo "$((left + x)) $((top + y))"
}
# reachable EXPRESSION: true once the element can be clicked where it is.
reachable() { page_do_true main "$place_code await still(); return typeof place($1) === 'string'"; }

# wheel_to_end: the main area scrolled to its end with the wheel over the grid.
wheel_to_end() {
  local wheel=0
  xdotool mousemove $(point "document.querySelector('[role=grid]')")
  until page_do_true main "$place_code"'await still(); const main = document.querySelector("main");
    return main.scrollTop + main.clientHeight >= main.scrollHeight - 1'; do
    wheel=$((wheel + 1))
    [ "$wheel" -le 40 ] || fail "the wheel did not bring the month page to its end"
    xdotool click 5
  done
}

# The month page at today's month, scrolled to its top, its panel closed.
month_at_today() {
  page_do_true main 'click(all("a[href=\"/month\"]")[0], "the month link"); return true' || fail "no month link"
  page_wait 30 main "return visible($today_cell)" || fail "the month page did not show today"
  page_do_true main 'if (document.querySelector("[data-testid=day-panel]")) document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "t" }));
    while (document.querySelector("[data-testid=day-panel]")) await painted();
    document.querySelector("main").scrollTo({ top: 0 }); await painted(); return true' || fail "could not show today's month"
}

# arrows LABEL NAMES...: one click at one spot on the arrow labelled LABEL
# for each month name in NAMES, each showing that name in the heading.
arrows() {
  local label=$1 point name n=0
  shift
  point=$(point "document.querySelector('main button[aria-label=\"$label\"]')")
  xdotool mousemove $point
  for name in "$@"; do
    n=$((n + 1))
    xdotool click 1
    page_wait 10 main "return $heading.startsWith('$name')" ||
      fail "click $n at one spot ($point) on \"$label\" shows \"$(page_value main "return $heading")\", not $name ($language)"
  done
}

# days LABEL: today's month; a click on 9 Shahrivar, then at the place
# where 16 Shahrivar was, then the panel's close button, then at the place
# where 27 Shahrivar was; each opens the day aimed at.
days() {
  local at first second third close
  month_at_today
  at=$(page_value main "return $today_cell.dataset.jdn")
  first=$(point "document.querySelector('[role=grid] button[data-jdn=\"$((at - 7))\"]')")
  second=$(point "$today_cell")
  third=$(point "document.querySelector('[role=grid] button[data-jdn=\"$((at + 11))\"]')")
  xdotool mousemove $first click 1
  page_wait 10 main "return $panel_day === '$((at - 7))'" || fail "a click on 9 Shahrivar opened $(page_value main "return $panel_day") ($1)"
  xdotool mousemove $second click 1
  page_wait 10 main "return $panel_day === '$at'" ||
    fail "a click where 16 Shahrivar was opened $(page_value main "return $panel_day"), not $at ($1)"
  screenshot "$shots/journey_month_steady_${language}_$1.png" "$main_window"
  # Where the panel stands under the grid, out of sight, the user scrolls
  # down to it with the wheel; the third day is measured there.
  local wheel=0
  until reachable "$close_button"; do
    wheel=$((wheel + 1))
    [ "$wheel" -le 40 ] || fail "the wheel did not bring the panel's close button into view ($1)"
    xdotool click 5
  done
  [ "$wheel" = 0 ] || third=$(point "document.querySelector('[role=grid] button[data-jdn=\"$((at + 11))\"]')")
  close=$(point "$close_button")
  xdotool mousemove $close click 1
  page_wait 10 main 'return !document.querySelector("[data-testid=day-panel]")' || fail "the close button did not close the panel ($1)"
  xdotool mousemove $third click 1
  page_wait 10 main "return $panel_day === '$((at + 11))'" ||
    fail "after the panel closed, a click where 27 Shahrivar was opened $(page_value main "return $panel_day"), not $((at + 11)) ($1)"
}

# The tray tip is held from the moment it shows: its time stands still
# while the focus is in it, however slowly the steps up to its check run.
# The month page is opened first, since a move to another page puts the
# focus back at the page's start.
toast_close='document.querySelector("[aria-live=polite].fixed button[aria-label]")'
last_day='all("[role=grid] button[data-jdn]").at(-1)'
settings_link='all("nav a").at(-1)'
start_at 1100 "click(all('a[href=\"/month\"]')[0], 'the month link');
  while (!visible($today_cell)) await painted();
  await painted();
  let close;
  while (!(close = $toast_close)) await painted();
  close.focus();"
language=en
echo "month steady journey: English, the tray tip's going at 1100 px"
page_do_true main "return document.activeElement === $toast_close" || fail "the tray tip is not held"
settings_before=$(point "$settings_link")
wheel_to_end
day_before=$(point "$last_day")
xdotool mousemove $(point "$toast_close") click 1
page_wait 10 main "return !$toast_close" || fail "the tray tip's close button did not close it"
settings_after=$(point "$settings_link")
day_after=$(point "$last_day")
[ "$settings_after" = "$settings_before" ] || fail "the tray tip's going moved the Settings link from ($settings_before) to ($settings_after)"
[ "$day_after" = "$day_before" ] || fail "the tray tip's going moved the month's last day from ($day_before) to ($day_after)"
xdotool mousemove $day_before click 1
page_wait 10 main "return $panel_day === $last_day.dataset.jdn" ||
  fail "a click where the month's last day was opened $(page_value main "return $panel_day"), not $(page_value main "return $last_day.dataset.jdn")"

echo "month steady journey: English, the arrows at 1100 px"
month_at_today
page_do_true main "return $heading === 'Shahrivar · Khshathra 1405'" || fail "today's month is $(page_value main "return $heading")"
arrows "Next month" Mehr Aban Azar Dey Bahman
arrows "Previous month" Dey Azar Aban Mehr Shahrivar
echo "month steady journey: English, days at 1100 x 720"
days 1100
echo "month steady journey: English, days at 800 x 720"
xdotool windowsize "$main_window" 800 720
page_wait 20 main 'return document.documentElement.clientWidth === 800' || fail "the window did not take 800 px"
days 800

language=fa
xdotool windowsize "$main_window" 1100 720
page_wait 20 main 'return document.documentElement.clientWidth === 1100' || fail "the window did not take 1100 px again"
page_in_persian
echo "month steady journey: Persian, the arrows at 1100 px"
month_at_today
arrows "ماه بعد" مهر آبان آذر دی بهمن
arrows "ماه قبل" دی آذر آبان مهر شهریور
echo "month steady journey: Persian, days at 1100 x 720"
days 1100
e2e_kill
echo "month steady journey: all checks passed"
