#!/usr/bin/env bash
# The tray pop-over says "not saved yet" while it is open, not only when it
# loads. The program runs with its main window and its icon in the tray
# (trayer); a real click on the icon shows the pop-over, whose page is then
# loaded and says nothing of saving. The program is then made unable to
# write its file (a folder stands where it writes first) and the main
# window adds "Golf": the pop-over, loaded before, says its line with the
# cause in the page's words and lists nothing stale. Once the folder goes,
# the program writes Golf and the line goes from the same pop-over.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 120 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "tray unsaved journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
e2e_failure_details() { tail -n 30 "$log"; norvel_windows; echo "state:"; cat "$state_file"; echo; }
trap e2e_cleanup_group EXIT

tray_line='document.querySelector("[data-testid=tray] [data-testid=save-problem]")'
tray_says() { page_value tray "const line = $tray_line; return visible(line) ? said(line) : ''"; }
# tray_shows TEST: TEST (a condition over the pop-over's page) holds within
# a minute, waited for inside the page: one script, however slow the round
# trips of a loaded machine.
tray_shows() {
  page_do_true tray "for (const end = Date.now() + 60000; Date.now() < end; await new Promise((next) => setTimeout(next, 100))) {
    if ($1) return true; } return false"
}

mkdir -p "$(dirname "$state_file")"
printf '{"personal":[%s]}' "$(event kept Kept)" >"$state_file"
start_tray_host
start_in_own_group
page_up
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"

echo "tray unsaved journey: the pop-over opened and loaded while all is saved"
click_tray_icon 1
wait_for 20 popover_shown || fail "a click on the icon did not show the pop-over"
page_wait 60 tray 'return document.documentElement.hasAttribute("data-hydrated") && !!document.querySelector("[data-testid=tray]")' ||
  fail "the pop-over's page did not come up"
page_do_true tray "window.loadedBefore = true; return !$tray_line" || fail "the pop-over speaks of saving while all is saved"

echo "tray unsaved journey: a save fails while the pop-over is open"
mkdir -p "$temp_file/in-the-way"
add_event_today Golf
wait_for 20 eval '[[ "$(save_problem)" == notSaved:* ]]' || fail "the main window did not say \"Not saved\": \"$(save_problem)\""
tray_shows "visible($tray_line)" || fail "the pop-over loaded before the save failed does not say it"
page_do_true tray 'return window.loadedBefore === true' || fail "the pop-over's page was loaded again"
popover_shown || fail "the pop-over hid"
echo "tray unsaved journey: the pop-over says: $(tray_says)"
[[ "$(tray_says)" == "Your events are not saved yet: something that is not Norvel’s file stands where Norvel saves it ("* ]] ||
  fail "the pop-over does not give the cause in the page's words: $(tray_says)"
page_do_true tray 'const line = document.querySelector("[data-testid=tray] [data-testid=save-problem]");
  return line.getAttribute("role") === "alert" && !!line.querySelector(".nv-icon")' || fail "the pop-over's line is not an alert with its mark"

echo "tray unsaved journey: the program can write again"
rm -rf "$temp_file"
wait_for 30 file_holds Kept Golf || fail "Golf was not written once the folder went"
tray_shows "!$tray_line" || fail "the pop-over still says: $(tray_says)"
page_do_true tray 'return window.loadedBefore === true' || fail "the pop-over's page was loaded again"
kill_group
echo "tray unsaved journey: all checks passed"
