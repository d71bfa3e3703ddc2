#!/usr/bin/env bash
# A substitute day says where it is a day off, with real clicks (xdotool)
# in the program's first window under Xvfb. Boxing Day 2026 falls on a
# Saturday: the United Kingdom and Australia move it to Monday 28 December,
# Canada keeps it on its own day and moves it nowhere. An English-speaking
# user follows Canada, the United States and the United Kingdom on the
# events page, then opens days of December 2026 in the month:
#   1. 26 December, Boxing Day itself, is a day off in Canada and the
#      United Kingdom;
#   2. 28 December, its substitute day, in the United Kingdom alone;
#   3. with Australia followed too, 28 December is a day off in the United
#      Kingdom and Australia, and still not in Canada.
# A screenshot of each panel is kept in the build folder (e2e-screenshots/).
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 120 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "substitute day journey" "2026-12-27 10:00"
shots="$build_dir/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 40 "$log"; screenshot "$shots/journey_substitute_day_failed.png" || true; }

source_button() { echo "document.querySelector('button[data-group=\"$1\"]')"; }
followed() { page_true main "return $(source_button "$1")?.getAttribute('aria-pressed') === 'true'"; }
# follow GROUP: a click on the group's button on the events page, unless it is followed already.
follow() {
  followed "$1" && return 0
  click_on "the button of $1" "$(source_button "$1")"
  wait_for 10 followed "$1" || fail "a click did not follow $1"
}

panel='document.querySelector("[data-testid=day-panel]")'
# open_day JDN: a click on the day's cell in the month grid opens its panel.
open_day() {
  click_on "day $1" "document.querySelector('[role=grid] button[data-jdn=\"$1\"]')"
  page_wait 10 main "return $panel?.dataset.jdn === '$1'" || fail "a click on day $1 opened no panel"
}
# boxing_day_line SUBSTITUTE LINE: the line under the title of the panel's
# Boxing Day (its substitute day when SUBSTITUTE is true) once it reads
# LINE, else as it reads after some 10 s of frames: one script, where a
# wait by page_wait would ask the page again and again for minutes.
boxing_day_line() {
  page_value main "const line = () => {
      const row = [...$panel.querySelectorAll('[data-testid=occurrence][data-event=boxing-day]')]
        .find((row) => row.querySelector('a').textContent.includes('substitute day') === $1);
      return row ? row.querySelector('p.text-xs')?.textContent.trim() ?? '' : 'no Boxing Day';
    };
    for (const end = Date.now() + 10000; Date.now() < end && line() !== '$2'; ) await painted();
    return line()"
}
# expect_line JDN SUBSTITUTE LINE NAME: the day's panel shows LINE under
# Boxing Day; the panel's picture is kept as NAME.
expect_line() {
  open_day "$1"
  local shown
  shown=$(boxing_day_line "$2" "$3") || true
  screenshot "$shots/journey_substitute_day_$4.png" "$(main_window)" || true
  [ "$shown" = "$3" ] || fail "day $1 says \"$shown\", not \"$3\""
}

e2e_start > "$log" 2>&1
page_wait 90 main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "the page did not come up"
if page_true main 'return !!document.querySelector("[role=dialog]")'; then
  click_on "Skip" 'byText("[role=dialog] button", "Skip")'
  page_wait 10 main 'return document.querySelector("[role=dialog]") === null' || fail "Skip did not close the dialog"
fi
xdotool windowactivate --sync "$(main_window)" 2>/dev/null || xdotool windowfocus --sync "$(main_window)" || true

echo "substitute day journey: Canada, the United States and the United Kingdom followed on the events page"
click_on "the events link" 'all("a[href=\"/events\"]")[0]'
page_wait 30 main "return visible($(source_button canada))" || fail "the events page shows no Canada"
for group in canada united-states united-kingdom; do follow "$group"; done
! followed australia || fail "Australia is followed from the start"

click_on "the month link" 'all("a[href=\"/month\"]")[0]'
page_wait 30 main 'return all("[role=grid] button[data-jdn]").length >= 28' || fail "the month page did not come up"

echo "substitute day journey: 26 December 2026, Boxing Day on a Saturday"
# Day numbers: 26 December 2026 is 2461401, 28 December 2461403.
expect_line 2461401 false "Cultural · Day off in Canada · United Kingdom" boxing_day
echo "substitute day journey: 28 December 2026, its substitute day"
expect_line 2461403 true "Cultural · Day off in United Kingdom" substitute_day

echo "substitute day journey: with Australia, which moves it to the same Monday"
click_on "the events link" 'all("a[href=\"/events\"]")[0]'
page_wait 30 main "return visible($(source_button australia))" || fail "the events page shows no Australia"
follow australia
click_on "the month link" 'all("a[href=\"/month\"]")[0]'
page_wait 30 main 'return all("[role=grid] button[data-jdn]").length >= 28' || fail "the month page did not come up again"
expect_line 2461403 true "Cultural · Day off in United Kingdom · Australia" substitute_day_australia
e2e_kill
echo "substitute day journey: all checks passed"
