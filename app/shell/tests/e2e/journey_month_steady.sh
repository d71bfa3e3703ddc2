#!/usr/bin/env bash
# The month page does not move under the pointer, with a real pointer
# (xdotool) in the program's window, today 16 Shahrivar 1405:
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

# point EXPRESSION: "X Y" on the screen for the middle of the element,
# measured as the page stands (nothing is scrolled to it); an element out
# of sight or under something else fails.
point() {
  local left top at x y
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  at=$(page_value main "await painted(); const el = $1;
    if (!visible(el)) throw new Error('not shown');
    const box = el.getBoundingClientRect();
    const x = Math.round(box.left + box.width / 2), y = Math.round(box.top + box.height / 2);
    if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) throw new Error('out of sight at ' + x + ',' + y);
    const top = document.elementFromPoint(x, y);
    if (!top || !(el === top || el.contains(top))) throw new Error('covered at ' + x + ',' + y);
    return x + ' ' + y") || fail "no place for $1"
  read -r x y <<<"$at"
  echo "$((left + x)) $((top + y))"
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
  until page_do_true main "await painted(); const box = $close_button.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= innerHeight"; do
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

start_at 1100
language=en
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
