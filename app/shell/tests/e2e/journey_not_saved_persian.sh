#!/usr/bin/env bash
# "Not saved" seen and understood by a Persian reader. The program cannot
# write its file (a folder stands where it writes first) and an event is
# added; the page, in Persian, in the light and then the dark theme, says
# "ذخیره نشد" with the cause in Persian and the system's English after it,
# set left to right, without a Latin digit, as an alert in the warning
# colours with its mark: at 1100 px, and at 400 px with today's day sheet
# open, where it stands above the sheet's dimmed backdrop (the point in its
# middle is its own). A screenshot of each of the four is kept in
# e2e-screenshots/ (not_saved_fa_<width>_<theme>.png) for a person to look at.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 160 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "not saved in Persian journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
trap e2e_cleanup_group EXIT
e2e_failure_details() {
  tail -n 30 "$log"
  echo "the strip: $(page_do main 'const strip = document.querySelector("[data-testid=save-problem]"); return strip && strip.outerHTML')"
  screenshot "$shots/journey_not_saved_persian_failed.png" "$window" || true
}

strip='document.querySelector("[data-testid=save-problem]")'
# size WIDTH: the main window WIDTH x 720 px at the screen's top left.
size() {
  xdotool windowmove "$window" 0 0 windowsize "$window" "$1" 720
  page_wait 20 main "return document.documentElement.clientWidth === $1" || fail "the window did not take $1 px"
}
# says_it WHERE: the strip says "not saved" in Persian, as an alert in the warning colours with its mark.
says_it() {
  page_wait 20 main "const strip = $strip; if (!visible(strip)) return false;
    const text = said(strip), words = strip.querySelector('bdi[dir=ltr]');
    const warning = getComputedStyle(document.documentElement).getPropertyValue('--nv-warning-bg').trim();
    const probe = document.createElement('div'); probe.style.color = warning; document.body.append(probe);
    const wanted = getComputedStyle(probe).color; probe.remove();
    return text.startsWith('ذخیره نشد: چیزی جز پروندهٔ نورول') && !!words && /[A-Za-z]/.test(words.textContent)
      && getComputedStyle(words).direction === 'ltr' && getComputedStyle(words).unicodeBidi.includes('isolate')
      && !/[0-9]/.test(text) && strip.getAttribute('role') === 'alert' && !!strip.querySelector('.nv-icon')
      && getComputedStyle(strip).backgroundColor === wanted" ||
    fail "$1: the page does not say \"not saved\" in Persian in the warning colours: $(page_value main "return said($strip)")"
}
# on_top WHERE: the point in the middle of the strip is the strip's own.
on_top() {
  page_do_true main "const strip = $strip, box = strip.getBoundingClientRect();
    const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return !!top && strip.contains(top)" ||
    fail "$1: the strip is covered by $(page_value main "const box = $strip.getBoundingClientRect();
      return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.outerHTML.slice(0, 100)")"
}

mkdir -p "$(dirname "$state_file")"
printf '{"personal":[%s]}' "$(event kept Kept)" >"$state_file"
start_in_own_group
page_up
window=$(main_window) || fail "no main window"
size 1100
mkdir -p "$temp_file/in-the-way"
add_event_today Golf
wait_for 20 eval '[[ "$(save_problem)" == notSaved:* ]]' || fail "the page did not say \"Not saved\": \"$(save_problem)\""

for theme in light dark; do
  echo "not saved in Persian journey: $theme theme"
  size 1100
  page_in_persian "$theme"
  says_it "1100 px, $theme"
  on_top "1100 px, $theme"
  screenshot "$shots/not_saved_fa_1100_$theme.png" "$window"
  size 400
  page_wait 30 main "return visible($today_cell)" || fail "the month page does not show today at 400 px"
  click_on "today" "$today_cell"
  page_wait 20 main 'const panel = document.querySelector("[data-testid=day-panel]");
    return visible(panel) && getComputedStyle(panel.parentElement).position === "fixed"' || fail "today's sheet did not open at 400 px"
  page_do_true main 'await painted(); return true' || fail "the page does not answer"
  says_it "400 px with the day sheet, $theme"
  on_top "400 px with the day sheet, $theme"
  screenshot "$shots/not_saved_fa_400_$theme.png" "$window"
done
kill_group
echo "not saved in Persian journey: all checks passed"
