#!/usr/bin/env bash
# The program's figures in its real host (WebKitGTK under Xvfb), for
# `make bench`: cold start to the first painted page and to the month page,
# a month step, and the memory of all the program's processes after 10 s
# idle. Runs the test build norvel-page-e2e (the shipped program plus the
# page driver) with a fresh private profile each time.
#
#   bash app/shell/bench/program.sh BUILD_DIR [RUNS]
#
# Cold start: from the exec to the page's "nv-hydrated" mark and to the
# first frame painted with the month grid. Month step: a step to the next
# month started at the beginning of a frame, up to the end of that frame's
# paint (the median of 24). Idle memory: PSS summed over norvel and every
# process it started (web, network), read from /proc after 10 s idle.
set -euo pipefail
build_dir=$1
runs=${2:-5}
source "$(dirname "$0")/../tests/e2e/harness.bash"
e2e_in_own_display 600 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_name="program bench"

now_ms() { date +%s%3N; }
# The PSS in kB of a process and all its descendants.
tree_pss() {
  local total=0 p kb
  for p in $1 $(descendants "$1"); do
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    total=$((total + ${kb:-0}))
  done
  echo "$total"
}
pss_by_name() {
  local p
  for p in $1 $(descendants "$1"); do
    printf '%s=%s ' "$(cat "/proc/$p/comm" 2>/dev/null)" "$(awk '/^Pss:/ {print int($2/1024) "MB"}' "/proc/$p/smaps_rollup" 2>/dev/null)"
  done
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

starts=() months=() steps=() idle=()
for run in $(seq "$runs"); do
  e2e_page_session "program bench"
  # An onboarded user on the month page's first screen: the settings are
  # written by a first start, then the program starts cold.
  e2e_start >/dev/null 2>&1
  page_wait 90 main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "no page"
  page_do main 'localStorage.setItem("nv-settings", JSON.stringify({ onboarded: true })); return true' >/dev/null
  e2e_kill
  sleep 0.5  # the web processes end with their parent
  started=$(now_ms)
  e2e_start >/dev/null 2>&1
  page_wait 60 main 'return document.documentElement.hasAttribute("data-hydrated")' || fail "no page on the cold start"
  # The hydration mark is taken by the page itself, so the driver's polling
  # does not count.
  hydrated=$(page_do main 'const mark = performance.getEntriesByName("nv-hydrated")[0];
    return Math.round(performance.timeOrigin + (mark ? mark.startTime : performance.now()))' |
    sed -E 's/.*"value":([0-9]+).*/\1/')
  month=$(page_do main 'const start = performance.now();
    all("a[href=\"/month\"]")[0].click();
    while (!location.pathname.startsWith("/month") || !document.querySelector("[role=grid] [aria-current=date]")) await new Promise((r) => setTimeout(r, 1));
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    return Math.round(performance.now() - start)' | sed -E 's/.*"value":([0-9]+).*/\1/')
  step=$(page_do main 'const times = [];
    for (let i = 0; i < 24; i++) {
      times.push(await new Promise((done) => requestAnimationFrame(() => {
        const start = performance.now();
        window.dispatchEvent(new KeyboardEvent("keydown", { key: i % 2 ? "ArrowLeft" : "ArrowRight" }));
        setTimeout(() => done(performance.now() - start), 0);
      })));
    }
    times.sort((a, b) => a - b);
    return Math.round(times[12] * 10) / 10' | sed -E 's/.*"value":([0-9.]+).*/\1/')
  sleep 10
  kb=$(tree_pss "$pid")
  echo "run $run: hydrated $((hydrated - started)) ms, + month page $month ms, month step $step ms, idle PSS $((kb / 1024)) MB ($(pss_by_name "$pid"))"
  starts+=($((hydrated - started))) months+=($((hydrated - started + month))) steps+=("$step") idle+=($((kb / 1024)))
  e2e_kill
  e2e_cleanup
  trap - EXIT
done
echo "program bench: median of $runs runs"
echo "  cold start to the first painted page (Today): $(printf '%s\n' "${starts[@]}" | median) ms"
echo "  cold start to the painted month page:         $(printf '%s\n' "${months[@]}" | median) ms (target 500)"
echo "  month step in WebKitGTK:                      $(printf '%s\n' "${steps[@]}" | median) ms (target 16)"
echo "  idle PSS of all the program's processes:      $(printf '%s\n' "${idle[@]}" | median) MB (target 150)"
