#!/usr/bin/env bash
# Persian, right to left, at the narrowest window (380 px): the user picks
# فارسی in the first-run dialog; the month page is laid out right to left
# in Vazirmatn, and nothing of it is cut off: no text runs past its box, no
# box (toasts and bars included) past the window, and the page does not
# scroll sideways. A screenshot is kept in the build folder
# (e2e-screenshots/) for review.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 200 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "right-to-left journey" "2027-02-11 10:00"
shots="$build_dir/e2e-screenshots"
mkdir -p "$shots"
e2e_failure_details() { tail -n 40 "$log"; screenshot "$shots/journey_rtl_failed.png" || true; }

e2e_start > "$log" 2>&1
page_wait 90 main 'return visible(document.querySelector("input[name=locale][value=fa]"))' || fail "no first-run dialog"
page_do_true main 'click(document.querySelector("input[name=locale][value=fa]"), "فارسی"); await painted();
  click(all("[role=dialog] button")[0], "Skip"); return true' || fail "could not choose Persian"

echo "right-to-left journey: the window at 380 px"
main_window=$(xdotool search --onlyvisible --name '^Norvel$' | head -n1)
xdotool windowsize "$main_window" 380 720
page_wait 20 main 'return document.documentElement.clientWidth === 380' ||
  fail "the page is $(page_do main 'return document.documentElement.clientWidth') px wide, not 380"
page_do_true main 'click(all("a[href=\"/month\"]")[0], "the month link"); return true' || fail "no month link"
page_wait 20 main 'return location.pathname.startsWith("/month") && all("[role=gridcell] button").length >= 28' ||
  fail "the month page did not show its grid"

echo "right-to-left journey: right to left, in Vazirmatn"
page_do_true main 'const root = document.documentElement;
  return root.dir === "rtl" && root.lang === "fa" && document.querySelector("h1").textContent.trim() === "بهمن ۱۴۰۵"' ||
  fail "the page is not Persian and right to left: $(page_do main 'return [document.documentElement.dir, document.documentElement.lang, document.querySelector("h1")?.textContent]')"
page_do_true main 'await document.fonts.ready;
  const family = getComputedStyle(document.querySelector("h1")).fontFamily;
  const face = family.split(",")[0].replaceAll("\"", "").trim();
  return face.startsWith("Vazirmatn") && document.fonts.check(`16px "${face}"`, "بهمن")
    && [...document.fonts].some((font) => font.family.replaceAll("\"", "") === face && font.status === "loaded")' ||
  fail "Vazirmatn is not in use: $(page_do main 'return getComputedStyle(document.querySelector("h1")).fontFamily')"
# The rightmost column is the week's first day in a right-to-left grid.
page_do_true main 'const headers = all("[role=columnheader]");
  return headers[0].getBoundingClientRect().left > headers[6].getBoundingClientRect().left' ||
  fail "the weekday columns do not run right to left"

echo "right-to-left journey: nothing is cut off"
clipped=$(page_do main 'await painted();
  const width = document.documentElement.clientWidth, found = [];
  if (document.documentElement.scrollWidth > width) found.push("the page scrolls sideways: " + document.documentElement.scrollWidth);
  for (const el of all("body *")) {
    const box = el.getBoundingClientRect();
    if (box.width <= 1 || box.height <= 1) continue;  // nothing to see, or visually hidden
    if (box.left < -0.5 || box.right > width + 0.5) found.push("outside the window: " + el.tagName + " " + el.textContent.trim().slice(0, 30));
    const style = getComputedStyle(el);
    const cuts = /(hidden|clip)/.test(style.overflowX) && style.textOverflow !== "ellipsis";
    if (cuts && el.scrollWidth > el.clientWidth + 1) found.push("text cut: " + el.tagName + " " + el.textContent.trim().slice(0, 30));
  }
  for (const cell of all("[role=gridcell] button")) {
    const box = cell.getBoundingClientRect();
    for (const part of cell.querySelectorAll("span")) {
      const inner = part.getBoundingClientRect();
      if (inner.width && (inner.left < box.left - 0.5 || inner.right > box.right + 0.5)) found.push("a day cell spills: " + cell.getAttribute("aria-label").slice(0, 40));
    }
  }
  return [...new Set(found)]')
[ "$clipped" = '{"ok":true,"value":[]}' ] || fail "cut off at 380 px: $clipped"
screenshot "$shots/journey_rtl_380.png" "$main_window" || fail "no screenshot"
echo "right-to-left journey: screenshot in $shots/journey_rtl_380.png"
e2e_kill
echo "right-to-left journey: all checks passed"
