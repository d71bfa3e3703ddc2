#!/usr/bin/env bash
# The month step as a user sees it, for `make bench`: from a key press
# (XTEST) to the first changed pixels of the window on the X server, for
# the program's month page (Right: the next month) and, beside it in the
# same run, for a bare WebKitGTK window under the program's own settings
# whose page redraws a month-sized table on the same key
# (norvel-webkit-floor --with-month). The two windows stand side by side on
# one display, the same size, and take turns round after round (a few
# presses each), so that the machine's load falls on both alike: read the
# ratio. Also printed: the time to the window's last change (what a later
# frame brings, such as the list under the grid) and the page's own
# figure, a step started at the beginning of a frame up to the end of that
# frame's paint (as program.sh takes it), and where the program's presses
# spend their time: the way to the page, the page's script, style and
# layout, the paint, and the way from the painted frame to the screen (from
# marks the page takes of each press), and what a new shared-memory bitmap
# of the first change's area costs on this machine, as WebKitGTK draws each
# frame into one (norvel-fresh-bitmap), with the pages the web process
# touches for the first time a press. When GNOME Calendar is installed
# (it is no dependency of the project), its month view takes its turns
# beside them, stepped by Alt+Right, as a third window.
#
#   bash app/shell/bench/month_step.sh BUILD_DIR [ROUNDS [PRESSES]]
#
# ROUNDS (default 12) turns of PRESSES (default 3) presses in each window.
# BENCH_VERBOSE=1 also lists each press and the rectangles each change
# brought.
set -euo pipefail
build_dir=$1
rounds=${2:-12}
presses=${3:-3}
source "$(dirname "$0")/../tests/e2e/harness.bash"
source "$(dirname "$0")/page_month_step.bash"
e2e_in_own_display 900 3600x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
floor="$build_dir/norvel-webkit-floor"
timer="$build_dir/norvel-key-to-screen"
e2e_page_session "month step bench"
e2e_failure_details() { tail -n 20 "$log"; }

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
value_of() { sed -nE 's/^\{"ok":true,"value":([0-9.]+)\}$/\1/p'; }
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }

# The program: a first start that writes the settings of an onboarded user,
# then a start on its month page.
e2e_start > "$log" 2>&1
page_wait 90 main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "no page"
page_do main 'localStorage.setItem("nv-settings", JSON.stringify({ onboarded: true })); return true' >/dev/null
e2e_kill
sleep 0.5  # the web processes end with their parent
e2e_start >> "$log" 2>&1
page_wait 90 main 'return document.documentElement.hasAttribute("data-hydrated") && !!document.querySelector("a[href=\"/month\"]")' ||
  fail "no page on the second start"
page_do main 'all("a[href=\"/month\"]")[0].click(); return true' >/dev/null
page_wait 30 main 'return location.pathname.startsWith("/month") && !!document.querySelector("[role=grid] [aria-current=date]")' ||
  fail "the month page did not open"
wait_for 20 test -n "$(window_named '^Norvel$')" || fail "no main window"
ours=$(window_named '^Norvel$')
read -r width height < <(xwininfo -id "$ours" 2>/dev/null | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
xdotool windowmove "$ours" 0 0

# The bare window, as the program sets itself up (software_drawing.hpp,
# web_process_lean.hpp), the same size, beside it.
: > "$work/floor.out"
env JSC_useOMGJIT=false JSC_useDFGJIT=false WEBKIT_DISABLE_COMPOSITING_MODE=1 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
  WEBKIT_WEB_RENDER_DEVICE_FILE=/dev/dri/none GDK_GL=disable GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072 \
  "$floor" --with-month > "$work/floor.out" 2>/dev/null &
helpers+=($!)
wait_for 60 grep -q '^painted ' "$work/floor.out" || fail "the bare window never painted"
bare=$(window_named '^WebKit floor$')
[ -n "$bare" ] || fail "no bare window"
xdotool windowsize "$bare" "$width" "$height" windowmove "$bare" $((width + 40)) 0
sleep 1

# GNOME Calendar's month view, the same size, beside them, when it is installed.
gnome=()
if command -v gnome-calendar > /dev/null; then
  gnome-calendar > "$work/gnome-calendar.log" 2>&1 &
  helpers+=($!)
  gnome_shown() { [ -n "$(window_named '^Calendar$')" ]; }
  wait_for 60 gnome_shown || fail "GNOME Calendar showed no window"
  gnome_window=$(window_named '^Calendar$')
  xdotool windowsize "$gnome_window" "$width" "$height" windowmove "$gnome_window" $((2 * (width + 40))) 0
  sleep 2
  gnome=(gnome="$gnome_window",Alt_L+Right)
fi

# Where a press's time goes in the page: each keydown the program's page
# receives is marked (wall-clock ms) as its first listener runs, once the
# page's own listener and the updates it queued are done, as the frame's
# callbacks run (after the frame's layout: WebKitGTK lays out a changed page
# before them) and in the first task after that frame is painted. Set beside
# the time the key was sent, they split the wait into the way to the page,
# the page's script, its style and layout, the paint, and the way from the
# painted frame to the screen (the program's process and the X server).
page_do main 'const now = () => performance.timeOrigin + performance.now();
  window.nvStepMarks = [];
  addEventListener("keydown", () => {
    const mark = { handler: now() };
    nvStepMarks.push(mark);
    requestAnimationFrame(() => { mark.frame = now(); setTimeout(() => (mark.painted = now()), 0); });
  }, true);
  addEventListener("keydown", () => { const mark = nvStepMarks.at(-1); queueMicrotask(() => (mark.scripted = now())); });
  return true' >/dev/null

# The pages the program's web process touches for the first time (minor
# page faults) over its presses: nearly all of them the new bitmaps its
# frames are drawn into.
web=$(web_processes_of "$pid" | head -n1)
first_touches() { awk '{print $10}' "/proc/$web/stat" 2>/dev/null || echo 0; }

echo "month step bench: ${width}x${height} windows, $rounds rounds of $presses Right presses each, load $(cut -d' ' -f1-3 /proc/loadavg)"
touched_before=$(first_touches)
"$timer" --rounds "$rounds" --presses "$presses" --key Right --verbose norvel="$ours" bare="$bare" "${gnome[@]}" > "$work/presses"
touched_after=$(first_touches)
[ -z "${BENCH_VERBOSE:-}" ] || cat "$work/presses"
page_do main 'return nvStepMarks.map((m) => [m.handler, m.scripted, m.frame, m.painted].join(" ")).join(";")' |
  sed -nE 's/^\{"ok":true,"value":"(.*)"\}$/\1/p' | tr ';' '\n' > "$work/marks"
grep -v '^ ' "$work/presses" > "$work/timed" || true  # the presses alone, without the verbose lines
missed=$(awk '$2 == "-"' "$work/timed" | wc -l)
[ "$missed" -eq 0 ] || fail "$missed presses changed nothing on the screen"

# The page's own figure, as program.sh takes it: a step started at the
# beginning of a frame, up to the end of that frame's paint (the median of 24).
step=$(page_month_step main)

column() { awk -v who="$1" -v field="$2" '$1 == who {print $field}' "$work/timed" | median; }
# The ratio of each round's medians (norvel's to those of $1, by default the
# bare window), then their median: each round's pair ran under the same load.
round_ratio() {
  awk -v per="$presses" -v other="${1:-bare}" '
    function med(text,   a, k, i, j, v) {
      k = split(text, a, " ")
      for (i = 2; i <= k; i++) { v = a[i] + 0; for (j = i - 1; j > 0 && a[j] + 0 > v; j--) a[j + 1] = a[j]; a[j + 1] = v }
      return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { count = seen[$1]++; turn = int(count / per); times[$1, turn] = times[$1, turn] " " $2 }
    END { for (turn = 0; ("norvel", turn) in times && (other, turn) in times; turn++)
            printf "%.3f\n", med(times["norvel", turn]) / med(times[other, turn]) }' "$work/timed" | median
}
ours_first=$(column norvel 2) bare_first=$(column bare 2)
ours_last=$(column norvel 3) bare_last=$(column bare 3)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / b}'; }
echo "month step bench: medians of $((rounds * presses)) presses each (norvel, bare WebKitGTK window, ratio)"
printf '  %-40s %7s ms %7s ms %7s  %s\n' "key to the first change on the screen" "$ours_first" "$bare_first" \
  "$(ratio "$ours_first" "$bare_first")" "target 1.2x"
printf '  %-40s %7s\n' "  median of the rounds' ratios" "$(round_ratio)x"
printf '  %-40s %7s ms %7s ms %7s\n' "key to the last change on the screen" "$ours_last" "$bare_last" "$(ratio "$ours_last" "$bare_last")"
printf '  %-40s %7s ms %10s %7s  %s\n' "month step in the page (frame start to paint)" "$step" "" "" "target 16 ms"
# The phases of norvel's presses, in order: its "sent at" lines (the key's
# wall-clock time) and first changes, each beside the page's marks of that press.
awk '$1 == "norvel" && $2 == "sent" {print $4}' "$work/presses" > "$work/sent"
awk '$1 == "norvel" {print $2}' "$work/timed" > "$work/first"
paste -d' ' "$work/sent" "$work/first" "$work/marks" > "$work/phases"
phase() { awk -v from="$1" -v to="$2" 'NF == 6 {t[2] = $2; for (i = 3; i <= 6; i++) t[i] = $i - $1; t[1] = 0; printf "%.1f\n", t[to] - t[from]}' "$work/phases" | median; }
echo "month step bench: where norvel's presses spend their time (medians, ms; the page's clock has 1 ms steps)"
printf '  %-40s %7s ms\n' "key to the page's listener" "$(phase 1 3)" "the page's script" "$(phase 3 4)" \
  "style and layout, to the frame's callbacks" "$(phase 4 5)" "the frame's paint" "$(phase 5 6)" \
  "the painted frame to the screen" "$(phase 6 2)"

# The painted area of norvel's first change (the most frequent one), and
# what a new bitmap of that size costs on this machine: the paint above
# includes its first fill, the way to the screen its reading.
area=$(awk '$1 == "norvel" && $2 == "sent" {next_one = 1; next} next_one && $1 == "norvel" && $2 ~ /^[+]/ {split($3, a, "+"); print a[1]; next_one = 0}' \
  "$work/presses" | sort | uniq -c | sort -rn | awk 'NR == 1 {print $2}')
if [ -n "$area" ]; then
  read -r fill refill reread < <("$build_dir/norvel-fresh-bitmap" "${area%x*}" "${area#*x}") || fill=- refill=- reread=-
  echo "month step bench: the frame's new shared-memory bitmap on this machine (norvel's first change: ${area})"
  printf '  %-40s %7s ms\n' "its first fill (within the paint)" "$fill" "the same fill again" "$refill" \
    "its first read by a second process" "$reread"
  printf '  %-40s %7s\n' "web process pages touched first, a press" \
    "$(( (touched_after - touched_before) / (rounds * presses) ))"
fi

if [ ${#gnome[@]} -gt 0 ]; then
  gnome_first=$(column gnome 2) gnome_last=$(column gnome 3)
  echo "month step bench: the same presses in GNOME Calendar (Alt+Right), in turns with the two above (norvel, GNOME Calendar, ratio)"
  printf '  %-40s %7s ms %7s ms %7s  %s\n' "key to the first change on the screen" "$ours_first" "$gnome_first" \
    "$(ratio "$ours_first" "$gnome_first")" "target 1.0x"
  printf '  %-40s %7s\n' "  median of the rounds' ratios" "$(round_ratio gnome)x"
  printf '  %-40s %7s ms %7s ms %7s\n' "key to the last change on the screen" "$ours_last" "$gnome_last" "$(ratio "$ours_last" "$gnome_last")"
fi
