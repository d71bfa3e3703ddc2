#!/usr/bin/env bash
# A Persian reader's first start, with real clicks and keys (xdotool) in the
# program's own first window (1100 x 720) under Xvfb. The system names no
# language the page knows and no region, so the page starts in Persian with
# no country known:
#   1. Skip at once: the calendar follows Iran (its holidays and a Friday
#      weekend), in the month grid, on the settings page and in what the
#      shell keeps;
#   2. started afresh, through every step: Thursday and Friday chosen on the
#      week step, then Iran on the country step (first in the list): the
#      weekend stays as chosen (Back shows it), and the grid and settings
#      show it after Start;
#   3. then a day clicked in the month: its panel, with its "+ Add a
#      personal event", is in view, and a click there opens the form.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 230 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "first weekend journey" "2027-02-11 10:00"
# A system language that the page does not know, and no region in it.
export LANG=C.UTF-8
e2e_failure_details() { tail -n 40 "$log"; norvel_windows; page_do main 'return document.body.innerText.slice(0, 400)' || true; }

button() { echo "byText('[role=dialog] button', '$1')"; }
persian_digits=(۰ ۱ ۲ ۳ ۴)
step_is() { page_true main "return document.querySelector('[role=dialog] p')?.textContent === 'گام ${persian_digits[$1]} از ۴'"; }
# The drop-down list pops up in a window of its own: one the program did
# not show before the click (`windows_before`).
list_popped_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ "$windows_before" == *" $id "* ]] || return 0
  done
  return 1
}
# choose_option WHAT SELECT VALUE: a click opens the drop-down list, arrow
# keys walk from the shown entry to VALUE's, Return takes it.
choose_option() {
  local from to key
  from=$(page_value main "return String($2.selectedIndex)")
  to=$(page_value main "return String([...$2.options].findIndex((option) => option.value === '$3'))")
  [ "$to" -ge 0 ] || fail "$1 offers no $3"
  windows_before=" $(echo $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)) "
  click_on "$1" "$2"
  wait_for 10 list_popped_up || fail "a click on $1 showed no list"
  key=Down
  [ "$to" -lt "$from" ] && key=Up
  for _ in $(seq $(( to > from ? to - from : from - to ))); do xdotool key "$key"; done
  xdotool key Return
  page_wait 10 main "return $2.value === '$3'" || fail "$1 shows $(page_value main "return $2.value") instead of $3"
}
saved() { page_value main 'const s = JSON.parse(localStorage.getItem("nv-settings") ?? "{}"); return [s.country, s.weekend, s.onboarded].join(" ")'; }
# The weekdays (0 = Saturday .. 6 = Friday) coloured as the weekend in the month grid.
weekend_columns() {
  page_value main 'return [...new Set(all("[role=grid] button[data-jdn]").filter((b) => b.querySelector(".text-weekend"))
    .map((b) => (Number(b.dataset.jdn) + 2) % 7))].sort().join(" ")'
}
shell_weekend() { grep -o '"weekend":\[[0-9,]*\]' "$XDG_DATA_HOME/com.norvel.app/shell-state.json" 2>/dev/null; }
# shows_weekend DAYS WEEKEND: the month grid colours DAYS ("5 6"), the
# settings page shows the weekend named WEEKEND and Iran, and the shell keeps DAYS.
shows_weekend() {
  click_on "the month link" 'all("a[href=\"/month\"]")[0]'
  page_wait 30 main 'return location.pathname.startsWith("/month") && all("[role=grid] button[data-jdn]").length >= 28' ||
    fail "the month page did not come up"
  [ "$(weekend_columns)" = "$1" ] || fail "the grid colours the weekdays $(weekend_columns) as the weekend, not $1"
  click_on "the settings link" 'all("a[href=\"/settings\"]")[0]'
  page_wait 30 main "return document.querySelector('input[name=weekend]:checked')?.closest('label')?.textContent.trim() === '$2'
    && all('select').some((list) => list.value === 'IR')" ||
    fail "the settings show $(page_value main 'return [document.querySelector("input[name=weekend]:checked")?.closest("label")?.textContent.trim(), all("select").map((s) => s.value)].join(" ")')"
  local days=${1// /,}
  wait_for 10 bash -c "grep -q '\"weekend\":\[$days\]' '$XDG_DATA_HOME/com.norvel.app/shell-state.json'" ||
    fail "the shell keeps $(shell_weekend)"
}
first_dialog() {
  e2e_start > "$log" 2>&1
  page_wait 90 main "return visible($(button 'رد شدن'))" || fail "no first-run dialog in Persian"
  step_is 1 || fail "the dialog does not start at step 1"
  main_window >/dev/null || fail "no main window"
  xdotool windowactivate --sync "$(main_window)" 2>/dev/null || xdotool windowfocus --sync "$(main_window)"
}

echo "first weekend journey: Skip at once leaves Iran's Friday weekend"
first_dialog
read -r _ _ width height <<<"$(norvel_windows | head -n1)"
[ "$width x $height" = "1100 x 720" ] || fail "the first window is $width x $height"
click_on "Skip" "$(button 'رد شدن')"
page_wait 10 main 'return document.querySelector("[role=dialog]") === null' || fail "Skip did not close the dialog"
[ "$(saved)" = "IR fri true" ] || fail "Skip left $(saved)"
shows_weekend 6 "جمعه"
e2e_kill
rm -rf "$XDG_DATA_HOME"

echo "first weekend journey: every step, Thursday and Friday, then Iran"
first_dialog
click_on "Next" "$(button 'بعدی')"
wait_for 10 step_is 2 || fail "Next did not lead to step 2"
click_on "Next" "$(button 'بعدی')"
wait_for 10 step_is 3 || fail "Next did not lead to step 3"
weekend_list='document.querySelectorAll("[role=dialog] select")[1]'
[ "$(page_value main "return $weekend_list.value")" = fri ] || fail "the week step offers the weekend $(page_value main "return $weekend_list.value")"
choose_option "the weekend list" "$weekend_list" thu-fri
click_on "Next" "$(button 'بعدی')"
wait_for 10 step_is 4 || fail "Next did not lead to step 4"
country_list='document.querySelector("[role=dialog] select")'
[ "$(page_value main "return $country_list.options[1].value")" = IR ] || fail "Iran is not first in the list of countries"
choose_option "the country list" "$country_list" US
choose_option "the country list" "$country_list" IR
[ "$(saved)" = "IR thu-fri false" ] || fail "naming a country left $(saved)"
page_do_true main 'return visible(document.querySelector("[data-testid=weekend-kept]"))' || fail "the country step does not say the weekend stays"
click_on "Back" "$(button 'قبلی')"
wait_for 10 step_is 3 || fail "Back did not lead to step 3"
[ "$(page_value main "return $weekend_list.value")" = thu-fri ] || fail "Back shows the weekend $(page_value main "return $weekend_list.value")"
click_on "Next" "$(button 'بعدی')"
wait_for 10 step_is 4 || fail "Next did not lead to step 4 again"
click_on "Start" "$(button 'شروع')"
page_wait 10 main 'return document.querySelector("[role=dialog]") === null' || fail "Start did not close the dialog"
[ "$(saved)" = "IR thu-fri true" ] || fail "Start left $(saved)"
shows_weekend "5 6" "پنجشنبه و جمعه"

echo "first weekend journey: a day clicked in the month shows its panel in view"
click_on "the month link" 'all("a[href=\"/month\"]")[0]'
page_wait 30 main 'return all("[role=grid] button[data-jdn]").length >= 28' || fail "the month page did not come up"
panel='document.querySelector("[data-testid=day-panel]")'
add_button="byText('[data-testid=day-panel] button', '+ افزودن رویداد شخصی')"
# 22 Bahman 1405 (a holiday, with its summary) and the 9th, on the grid's second row.
for day in 2461448 2461435; do
  click_on "day $day" "document.querySelector('[role=grid] button[data-jdn=\"$day\"]')"
  page_wait 10 main "return $panel?.dataset.jdn === '$day'" || fail "a click on day $day opened no panel"
  page_wait 10 main "const box = $panel.querySelector('h2, h3, [role=heading]').getBoundingClientRect(), add = $add_button.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= innerHeight && add.top >= 0 && add.bottom <= innerHeight" ||
    fail "day $day's panel is out of sight: $(page_do main "return [$panel.getBoundingClientRect().top, $add_button.getBoundingClientRect().top, innerHeight]")"
done
click_on "the add button" "$add_button"
page_wait 10 main 'return visible(document.querySelector("[data-testid=personal-form]"))' || fail "a click on the add button opened no form"
e2e_kill
echo "first weekend journey: all checks passed"
