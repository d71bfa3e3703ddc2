#!/usr/bin/env bash
# Quit with something not saved is said, in the page's language, and the
# user chooses. The program runs with its icon in the tray (trayer) and its
# page in Persian; it cannot write its file (a folder stands where it
# writes first) and "Golf" is added ("Not saved" shows). A real click on
# the tray menu's Quit brings up a question in Persian, right to left:
# what is not saved (Golf) and why, in the page's words, with the buttons
# "نورول باز بماند" and "با این حال خارج شو". A real click on the first
# keeps the program running with Golf and "Not saved" still shown; closing
# the main window only hides it, as ever. Quit again, with no window
# showing (the question stands on its own), and "با این حال خارج شو":
# the program ends as a stop ends, with exit code 1, naming Golf on stderr
# and keeping it for the next start, which has it (listed, or offered back).
# There, with everything saved, Quit ends the program at once with code 0.
# The question's texts and buttons are read through the desktop's
# accessibility bus, as a screen reader reads them; a screenshot of it is
# kept in e2e-screenshots/quit_question_fa.png for a person to look at.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 150 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "quit unsaved journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 30 "$log"; norvel_windows; question || true; }
trap e2e_cleanup_group EXIT

source "$(dirname "$0")/quit_question.bash"
# The personal list as the program gives it: its events and those offered back.
shell_has() {
  page_do_true main 'const list = await window.__NORVEL__.invoke("get_personal_events");
    return [...list.events, ...(list.rescued || [])].some((event) => event.title === "'"$1"'")'
}

mkdir -p "$(dirname "$state_file")"
printf '{"personal":[%s]}' "$(event kept Kept)" >"$state_file"
start_tray_host
start_in_own_group
page_up
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"

echo "quit unsaved journey: the page in Persian, saved"
page_in_persian
wait_for 20 grep -q '"locale":"fa"' "$state_file" || fail "the program did not save the page's language"

echo "quit unsaved journey: Golf is added while the program cannot write its file"
mkdir -p "$temp_file/in-the-way"
open_today
page_do_true main "click($add_button, 'add'); await painted();
  const form = document.querySelector('[data-testid=personal-form]');
  const title = form.querySelector('input:not([type])');
  title.value = 'Golf'; title.dispatchEvent(new Event('input', { bubbles: true }));
  await painted(); return click(form.querySelector('button[type=submit]'), 'save')" || fail "Golf could not be added"
wait_for 20 eval '[[ "$(save_problem)" == notSaved:* ]]' || fail "the page did not say \"Not saved\": \"$(save_problem)\""

echo "quit unsaved journey: the tray's Quit asks, in Persian"
click_tray_quit
wait_for 20 question_shown || fail "Quit with Golf not saved asked nothing$(running && echo ' (the program still runs)' || echo ': the program ended')"
echo "quit unsaved journey: asked: $(question)"
screenshot "$shots/quit_question_fa.png"
[ "$(asked_part heading)" = "برخی از تغییرها ذخیره نشده‌اند" ] || fail "the question's heading is not Persian: $(asked_part heading)"
detail=$(asked_part detail)
[[ "$detail" == "رویداد «"$'\u2068'"Golf"$'\u2069'"» ذخیره نشده است، زیرا چیزی جز پروندهٔ نورول در جایی است که نورول در آن ذخیره می‌کند "$'\u2066'"(Is a directory"* ]] ||
  fail "the question does not say in Persian what is not saved and why: $detail"
[[ "$detail" != *[0-9]* ]] || fail "the Persian question holds Latin digits: $detail"
# Right to left: the first answer, the one that changes nothing, stands on the right.
[ "$(button_order)" = "با این حال خارج شو | نورول باز بماند" ] || fail "the buttons do not run right to left: $(button_order)"

echo "quit unsaved journey: \"Keep Norvel open\" keeps it running, with Golf"
answer "نورول باز بماند"
wait_for 20 question_gone || fail "the question stayed after its answer"
running || fail "keeping Norvel open ended it"
page_do_true main 'return all("[data-testid=personal-occurrence]").some((row) => row.textContent.includes("Golf"))' ||
  fail "Golf is no longer shown: $(page_listed)"
[[ "$(save_problem)" == notSaved:* ]] || fail "the page no longer says \"Not saved\": \"$(save_problem)\""

echo "quit unsaved journey: closing the main window hides it, and asks nothing"
close_window "$(main_window)" || fail "the close request was not sent"
wait_for 10 eval '! main_window >/dev/null' || fail "closing the main window did not hide it"
running || fail "closing the main window ended the program"
question_gone || fail "closing the main window asked: $(question)"

echo "quit unsaved journey: Quit anyway ends as a stop does, keeping Golf"
click_tray_quit
wait_for 20 question_shown || fail "the second Quit asked nothing"
answer "با این حال خارج شو"
timeout 60 tail --pid="$pid" -f /dev/null || fail "Quit anyway did not end the program"
code=0
wait "$pid" || code=$?
pid=
echo "quit unsaved journey: Quit anyway: exit code $code; stderr: $(grep 'not saved' "$log" | tail -n 1)"
[ "$code" -eq 1 ] || fail "Quit anyway with Golf unsaved ended the program with exit code $code"
grep -q '"Golf"' "$log" || fail "stderr did not name Golf"
! file_holds Golf || fail "the file was written with a folder in the way"

echo "quit unsaved journey: the next start has Golf; Quit with everything saved ends at once with 0"
rm -rf "$temp_file"
start_in_own_group
page_up
page_wait 30 main 'return document.documentElement.lang === "fa"' || fail "the next start's page is not in Persian"
wait_for 30 shell_has Golf || fail "the next start does not have Golf: $(page_script main 'return JSON.stringify(await window.__NORVEL__.invoke("get_personal_events"))')"
wait_for 30 tray_icon_embedded || fail "the icon was not embedded in the tray"
click_tray_quit
e2e_expect_exit 0 "Quit with everything saved"
question_gone || fail "Quit with everything saved asked"
echo "quit unsaved journey: all checks passed"
