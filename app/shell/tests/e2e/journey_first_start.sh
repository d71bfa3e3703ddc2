#!/usr/bin/env bash
# A new user's first start, in the real program over the built page under
# Xvfb: the first-run dialog comes up over the Today page; the user goes
# through its four steps (English, Jalali, the week, Iran) and starts; the
# month page then shows today, 22 Bahman 1405 (11 February 2027, fixed
# through NORVEL_E2E_LOCAL_TIME), as a day off with its holiday, dated by the
# page's WebAssembly engine (the page dates nothing itself). Killed and started again, the program keeps the
# choices and shows no first-run dialog; its Today page shows the quote of
# the day and the day's history, and does again after the history page.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "first start journey" "2027-02-11 10:00"
e2e_failure_details() { tail -n 40 "$log"; page_do main 'return document.body.innerText.slice(0, 600)' || true; }

e2e_start > "$log" 2>&1
echo "first start journey: the first-run dialog comes up"
page_wait 90 main 'return visible(document.querySelector("[role=dialog][aria-modal=true]"))' ||
  fail "no first-run dialog"
step() { page_wait 10 main "return document.querySelector('[role=dialog] p')?.textContent === 'Step $1 of 4'"; }
step 1 || fail "the dialog does not start at step 1"

echo "first start journey: English, Jalali, the week, Iran, Start"
page_do_true main 'click(document.querySelector("input[name=locale][value=en]"), "English");
  click(byText("[role=dialog] button", "Next"), "Next"); return true' || fail "step 1"
step 2 || fail "Next did not lead to step 2"
page_do_true main 'click(document.querySelectorAll("input[name=calendar]")[0], "Jalali");
  click(byText("[role=dialog] button", "Next"), "Next"); return true' || fail "step 2"
step 3 || fail "Next did not lead to step 3"
page_do_true main 'click(byText("[role=dialog] button", "Next"), "Next"); return true' || fail "step 3"
step 4 || fail "Next did not lead to step 4"
page_do_true main 'const country = document.querySelector("[role=dialog] select");
  country.value = "IR"; country.dispatchEvent(new Event("change", { bubbles: true }));
  await painted();
  click(byText("[role=dialog] button", "Start"), "Start"); return true' || fail "step 4"
page_wait 10 main 'return document.querySelector("[role=dialog][aria-modal=true]") === null' ||
  fail "Start did not close the first-run dialog"
page_do_true main 'const saved = JSON.parse(localStorage.getItem("nv-settings"));
  return saved.onboarded === true && saved.country === "IR" && saved.weekend === "fri"
    && saved.locale === "en" && saved.primaryCalendar === "jalali"' ||
  fail "the choices were not saved: $(page_do main 'return localStorage.getItem("nv-settings")')"

echo "first start journey: the month page shows today's holiday"
page_do_true main 'click(all("a[href=\"/month\"]")[0], "the month link"); return true' || fail "no month link"
today_cell='document.querySelector("[role=gridcell][aria-current=date] button")'
page_wait 20 main "return location.pathname.startsWith('/month') && visible($today_cell)" ||
  fail "the month page did not show a today cell"
label=$(page_do main "return $today_cell.getAttribute('aria-label')")
for part in 'Thursday, 22 Bahman' '1405' 'February 11, 2027' 'today' 'Holiday' 'Victory of the Islamic Revolution'; do
  [[ "$label" == *"$part"* ]] || fail "today's cell reads $label, without \"$part\""
done
page_do_true main 'return /^Bahman\b.* 1405$/.test(document.querySelector("h1")?.textContent.trim())' ||
  fail "the month's heading is $(page_do main 'return document.querySelector("h1")?.textContent')"
page_do_true main 'return byText("li *", "Victory of the Islamic Revolution") !== undefined
  || all("li").some((row) => row.textContent.includes("Victory of the Islamic Revolution"))' ||
  fail "the month's list does not hold the holiday"

echo "first start journey: killed and started again, the choices stay"
e2e_kill
e2e_start > "$log" 2>&1
page_wait 90 main 'return document.documentElement.hasAttribute("data-hydrated")
  && visible(document.querySelector("main, [role=main]") ?? document.body)' || fail "the page did not come back"
page_do_true main 'await painted(); return document.querySelector("[role=dialog][aria-modal=true]") === null
  && JSON.parse(localStorage.getItem("nv-settings")).country === "IR"' ||
  fail "the second start lost the choices or showed the first-run dialog again"

echo "first start journey: Today shows the quote of the day and what happened on 22 Bahman, also after the history page"
# What Today shows: [its date cards, quote cards, the day's history rows].
today_shown='return [all("[data-today]").length, all("article[data-quote]").map((card) => card.dataset.quote),
  all("[data-history]").map((row) => row.dataset.history)]'
today_shows='return all("[data-today]").length === 1 && all("article[data-quote]").length === 1
  && all("[data-history]").some((row) => row.dataset.history === "revolution-victory-1979")'
page_wait 20 main "$today_shows" || fail "Today shows $(page_do main "$today_shown")"
before=$(page_do main "$today_shown")
entries=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["entries"]))' "$(dirname "$0")/../../../web/static/data/history.json")
page_do_true main 'click(all("a[href=\"/history\"]")[0], "the history link"); return true' || fail "no history link"
page_wait 20 main "return document.querySelector('[data-count]')?.dataset.count === '$entries'" ||
  fail "the history page does not count $entries entries: $(page_do main 'return document.querySelector("[data-count]")?.dataset.count')"
page_do_true main 'click(all("a[href=\"/\"]")[0], "the Today link"); return true' || fail "no Today link"
page_wait 20 main "$today_shows" || fail "Today after the history page shows $(page_do main "$today_shown")"
after=$(page_do main "$today_shown")
[ "$after" = "$before" ] || fail "Today showed $before, after the history page $after"
e2e_kill
echo "first start journey: all checks passed"
